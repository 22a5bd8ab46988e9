// Text drawing of a dialog tree: captions, tables of multi-lists, combos.
#include "NUVDialogTextRenderer.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "NUVDialog.h"
#include "NUVDialogHostCall.h"
#include "NUVDisplayWidth.h"
#include "NUVDlgCombo.h"
#include "NUVDlgMultiList.h"

const std::size_t NUVDialogTextRenderer::kPieceBytes = std::size_t{64} * 1024;

namespace {

// A text ready to draw and its width in display columns.
struct Cell {
  std::string text;
  int width;
};

// iText as drawn: cut to iMaxWidth columns (the last one an ellipsis) when
// wider and iMaxWidth is above 0, control characters as U+FFFD. Only what
// shows of a long text is read.
Cell Fit(const NUVUnicodeString& iText, int iMaxWidth) {
  NUVDisplayWidth::Fitted fitted = NUVDisplayWidth::Fit(iText, iMaxWidth);
  return Cell{std::move(fitted.Text), fitted.Width};
}

// Non-zero when every code unit of iText is printable ASCII (U+0020 to
// U+007E): such a text draws as its own bytes, one column each, and is cut
// after any of them. Most cells of a list are such texts.
bool IsPlainAscii(const NUVUnicodeString& iText) noexcept {
  const char16_t* units = iText.Data();
  const int length = iText.GetLengthInChar();
  for (int i = 0; i < length; ++i) {
    if (units[i] < 0x20 || units[i] > 0x7E) return false;
  }
  return true;
}

// The width of iText as Fit draws it, without making the drawing.
int FittedWidth(const NUVUnicodeString& iText, int iMaxWidth) {
  if (!IsPlainAscii(iText)) return NUVDisplayWidth::Fit(iText, iMaxWidth).Width;
  const int length = iText.GetLengthInChar();
  return iMaxWidth > 0 && length > iMaxWidth ? iMaxWidth : length;
}

// Appends iText as Fit draws it, padded with spaces to iWidth columns.
void AppendFitted(std::string& ioOut, const NUVUnicodeString& iText, int iMaxWidth, int iWidth) {
  int width = 0;
  if (IsPlainAscii(iText)) {
    const int length = iText.GetLengthInChar();
    const bool cut = iMaxWidth > 0 && length > iMaxWidth;
    const int kept = cut ? iMaxWidth - 1 : length;
    const char16_t* units = iText.Data();
    for (int i = 0; i < kept; ++i) ioOut += static_cast<char>(units[i]);
    if (cut) ioOut += "\xE2\x80\xA6";  // the ellipsis (U+2026) of a cut text
    width = cut ? iMaxWidth : length;
  } else {
    NUVDisplayWidth::Fitted fitted = NUVDisplayWidth::Fit(iText, iMaxWidth);
    ioOut += fitted.Text;
    width = fitted.Width;
  }
  ioOut.append(static_cast<std::size_t>(std::max(0, iWidth - width)), ' ');
}

// Ends the line that began at iLineStart of ioOut: its trailing spaces go.
void EndLine(std::string& ioOut, std::size_t iLineStart) {
  while (ioOut.size() > iLineStart && ioOut.back() == ' ') ioOut.pop_back();
  ioOut += '\n';
}

// Appends one line: iIndent spaces, then iText, without trailing spaces.
void AppendLine(std::string& ioOut, int iIndent, std::string_view iText) {
  std::string line(static_cast<std::size_t>(iIndent), ' ');
  line += iText;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  ioOut += line;
  ioOut += '\n';
}

// " row" or " rows", after a count of iCount.
const char* RowWord(int iCount) {
  return iCount == 1 ? " row" : " rows";
}

// "(1 row before)", "(3 more rows, 1 selected)".
std::string RowsNote(int iCount, bool iBefore, int iSelected) {
  // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on
  // "literal" + std::string.
  std::string note = "(";
  note += std::to_string(iCount);
  if (iBefore) {
    note += RowWord(iCount);
    note += " before";
  } else {
    note += " more";
    note += RowWord(iCount);
  }
  if (iSelected > 0) {
    note += ", ";
    note += std::to_string(iSelected);
    note += " selected";
  }
  note += ")";
  return note;
}

std::string CaptionOf(const NUVDialog& iDialog) {
  if (!iDialog.GetTitle().IsNull()) return Fit(iDialog.GetTitle(), 0).text;
  return NUVDisplayWidth::FitUTF8(iDialog.GetIdentifier().Std(), 0).Text;
}

// The rows [first, end) of a list or combo of iCount rows that a window
// starting at iFirstRow with at most iMaxRows rows (0: all) shows.
struct RowWindow {
  int first;
  int end;
};

RowWindow WindowOf(int iCount, int iFirstRow, int iMaxRows) {
  const int first = std::min(iFirstRow, iCount);
  // Compared with the rows left, never added to first: a window of up to
  // INT_MAX rows from any row.
  const int end = iMaxRows > 0 && iMaxRows < iCount - first ? first + iMaxRows : iCount;
  return RowWindow{first, end};
}

int CountIn(const std::vector<bool>& iSelected, int iFrom, int iTo) {
  return static_cast<int>(std::count(iSelected.begin() + iFrom, iSelected.begin() + iTo, true));
}

}  // namespace

NUVDialogTextRenderer& NUVDialogTextRenderer::SetRowWindow(int iFirstRow, int iMaxRows) {
  _FirstRow = std::max(0, iFirstRow);
  _MaxRows = std::max(0, iMaxRows);
  return *this;
}

NUVDialogTextRenderer& NUVDialogTextRenderer::SetMaxCellWidth(int iWidth) {
  _MaxCellWidth = std::max(0, iWidth);
  return *this;
}

NUVDialogTextRenderer& NUVDialogTextRenderer::SetSink(std::function<void(std::string_view)> iSink) {
  _Sink = std::move(iSink);
  return *this;
}

void NUVDialogTextRenderer::Flush(std::string& ioOut) const {
  if (!_Sink || ioOut.size() < kPieceBytes) return;
  // Called through a copy: the sink (host code) may give this renderer
  // another sink, or none, while it runs, and then finishes as it was.
  const std::function<void(std::string_view)> sink = _Sink;
  sink(ioOut);
  ioOut.clear();
}

std::string NUVDialogTextRenderer::Render(const NUVDialog& iDialog) const {
  std::string out;
  RenderDialog(iDialog, 0, out);
  return out;
}

void NUVDialogTextRenderer::RenderDialog(const NUVDialog& iDialog, int iDepth,
                                         std::string& ioOut) const {
  // The sink, which may run while iDialog or a descendant is drawn, must
  // not destroy the dialog objects being drawn.
  const NUVDialogHostCall drawing(&iDialog, NUVDialogHostCall::Sink);
  if (const auto* list = dynamic_cast<const NUVDlgMultiList*>(&iDialog)) {
    RenderMultiList(*list, iDepth, ioOut);
  } else if (const auto* combo = dynamic_cast<const NUVDlgCombo*>(&iDialog)) {
    RenderCombo(*combo, iDepth, ioOut);
  } else {
    AppendLine(ioOut, 2 * iDepth, CaptionOf(iDialog));
  }
  for (int i = 0; i < iDialog.GetChildCount(); ++i) {
    RenderDialog(*iDialog.GetChild(i), iDepth + 1, ioOut);
  }
}

void NUVDialogTextRenderer::RenderMultiList(const NUVDlgMultiList& iList, int iDepth,
                                            std::string& ioOut) const {
  const int indent = 2 * iDepth;
  const int noteIndent = indent + 4;  // under the table's first '|'
  std::string caption = CaptionOf(iList);
  const int clicked = iList.GetSelectedColumn();
  if (clicked >= 0 && clicked < iList.GetColumnCount()) {
    caption += "  (last header clicked: ";
    caption += Fit(iList.GetColumnTitle(clicked), 0).text;
    caption += ")";
  }
  AppendLine(ioOut, indent, caption);

  std::vector<int> columns;
  for (int c = 0; c < iList.GetColumnCount(); ++c) {
    if (iList.GetColumnVisibility(c) == NUVDlgMultiList::ColumnShown) columns.push_back(c);
  }
  if (columns.empty()) {
    AppendLine(ioOut, noteIndent, "(no column shown)");
    return;
  }

  const int rowCount = iList.GetLineCount();
  std::vector<bool> selected(static_cast<std::size_t>(rowCount), false);
  std::vector<int> selection(static_cast<std::size_t>(iList.GetSelectCount()));
  iList.GetSelect(selection.data(), static_cast<int>(selection.size()));
  for (int row : selection) selected[static_cast<std::size_t>(row)] = true;

  const RowWindow window = WindowOf(rowCount, _FirstRow, _MaxRows);
  std::vector<int> widths;
  widths.reserve(columns.size());
  for (int c : columns) widths.push_back(FittedWidth(iList.GetColumnTitle(c), _MaxCellWidth));
  // Two passes over the shown rows: their widths, then their lines, drawn
  // straight into ioOut; no row is kept in between.
  for (int r = window.first; r < window.end; ++r) {
    for (std::size_t k = 0; k < columns.size(); ++k) {
      widths[k] =
          std::max(widths[k], FittedWidth(iList.GetColumnItem(columns[k], r), _MaxCellWidth));
    }
  }

  // Room for the table at once (the bytes of its plain ASCII lines).
  std::size_t lineBytes = static_cast<std::size_t>(indent) + 6;
  for (int width : widths) lineBytes += static_cast<std::size_t>(width) + 3;
  const std::size_t tableBytes =
      lineBytes * static_cast<std::size_t>(window.end - window.first + 4);
  ioOut.reserve(ioOut.size() +
                (_Sink ? std::min(tableBytes, kPieceBytes + lineBytes) : tableBytes));

  // One row of the table: iMark, then each text padded to its column.
  auto tableLine = [&](const char* iMark, auto&& iTextOf) {
    const std::size_t start = ioOut.size();
    ioOut.append(static_cast<std::size_t>(indent) + 2, ' ');
    ioOut += iMark;
    ioOut += '|';
    for (std::size_t k = 0; k < columns.size(); ++k) {
      ioOut += ' ';
      AppendFitted(ioOut, iTextOf(columns[k]), _MaxCellWidth, widths[k]);
      ioOut += " |";
    }
    EndLine(ioOut, start);
  };
  tableLine("  ", [&](int iColumn) { return iList.GetColumnTitle(iColumn); });
  std::string rule = "  |";
  for (std::size_t k = 0; k < widths.size(); ++k) {
    rule += std::string(static_cast<std::size_t>(widths[k]) + 2, '-');
    rule += k + 1 < widths.size() ? "+" : "|";
  }
  AppendLine(ioOut, indent + 2, rule);

  if (rowCount == 0) AppendLine(ioOut, noteIndent, "(no rows)");
  if (window.first > 0) {
    AppendLine(ioOut, noteIndent, RowsNote(window.first, true, CountIn(selected, 0, window.first)));
  }
  for (int r = window.first; r < window.end; ++r) {
    tableLine(selected[static_cast<std::size_t>(r)] ? "> " : "  ",
              [&](int iColumn) { return iList.GetColumnItem(iColumn, r); });
    Flush(ioOut);
  }
  if (window.end < rowCount) {
    AppendLine(ioOut, noteIndent,
               RowsNote(rowCount - window.end, false, CountIn(selected, window.end, rowCount)));
  }
}

void NUVDialogTextRenderer::RenderCombo(const NUVDlgCombo& iCombo, int iDepth,
                                        std::string& ioOut) const {
  const int indent = 2 * iDepth;
  const int noteIndent = indent + 4;  // under the rows' texts
  const int chosen = iCombo.GetSelect();
  std::string caption = CaptionOf(iCombo);
  caption += ":";
  if (chosen >= 0) {
    caption += " ";
    caption += Fit(iCombo.GetLine(chosen), _MaxCellWidth).text;
  }
  AppendLine(ioOut, indent, caption);

  const int rowCount = iCombo.GetLineCount();
  const RowWindow window = WindowOf(rowCount, _FirstRow, _MaxRows);
  const auto selectedIn = [&](int iFrom, int iTo) {
    return chosen >= iFrom && chosen < iTo ? 1 : 0;
  };
  if (rowCount == 0) AppendLine(ioOut, noteIndent, "(no rows)");
  if (window.first > 0) {
    AppendLine(ioOut, noteIndent, RowsNote(window.first, true, selectedIn(0, window.first)));
  }
  for (int r = window.first; r < window.end; ++r) {
    std::string line = r == chosen ? "> " : "  ";
    line += Fit(iCombo.GetLine(r), _MaxCellWidth).text;
    AppendLine(ioOut, indent + 2, line);
    Flush(ioOut);
  }
  if (window.end < rowCount) {
    AppendLine(ioOut, noteIndent,
               RowsNote(rowCount - window.end, false, selectedIn(window.end, rowCount)));
  }
  std::string shows = "(shows ";
  shows += std::to_string(iCombo.GetVisibleTextHeight());
  shows += RowWord(iCombo.GetVisibleTextHeight());
  shows += " at once)";
  AppendLine(ioOut, noteIndent, shows);
}
