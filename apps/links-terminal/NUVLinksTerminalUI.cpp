// The interactive browser: a curses screen drawn from the dialog's state, and
// the keys and clicks that act on it.
#include "NUVLinksTerminalUI.h"

#include <curses.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "NUVDisplayWidth.h"
#include "NUVFecCombo.h"
#include "NUVFecMultiList.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksBusyIndicator.h"
#include "NUVLinksDetails.h"
#include "NUVLinksOutput.h"
#include "NUVLinksQuote.h"
#include "NUVLinksScreenLayout.h"
#include "NUVLinksTable.h"
#include "NUVLinksTerminal.h"
#include "NUVLinksTerminalCheck.h"

namespace {

constexpr int kCtrlC = 3;
constexpr int kEscape = 27;
// Wider than any status: its colour is read from the whole of a known one,
// however narrow its column is drawn, and only the start of a long text.
constexpr int kStatusColumns = 12;
constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026, after a busy message

// Colour pairs of the status cells.
enum Pair : short { Broken = 1, OutOfDate = 2, NotLoaded = 3, Fine = 4 };

// The help line: every key, item by item.
const std::vector<std::string> kHelp = {
    "\xE2\x86\x91/\xE2\x86\x93 j/k PgUp/PgDn Home/End: move",
    "Enter/Space: select",
    "Esc: unselect",
    "1-5: sort by column (again: reverse)",
    "f then 1-5, or F1-F5: filter",
    "mouse: click a header, combo or row",
    "q/Ctrl-C: quit",
};
const std::vector<std::string> kPopupHelp = {"\xE2\x86\x91/\xE2\x86\x93 PgUp/PgDn Home/End: choose",
                                             "Enter or click: pick",
                                             "Esc or a click elsewhere: close"};

// Draws iText at (iY, iX) in exactly iWidth columns: cut with an ellipsis
// when wider (only the start of a long text is read), padded with blanks
// when narrower. Control characters show as U+FFFD.
void Put(int iY, int iX, const NUVUnicodeString& iText, int iWidth) {
  if (iWidth <= 0) return;
  NUVDisplayWidth::Fitted fitted = NUVDisplayWidth::Fit(iText, iWidth);
  fitted.Text.append(static_cast<std::size_t>(iWidth - fitted.Width), ' ');
  mvaddstr(iY, iX, fitted.Text.c_str());
}

// The UTF-8 forms make no platform text: the busy indicator draws with them
// from its own thread.
void Put(int iY, int iX, const std::string& iText, int iWidth) {
  if (iWidth <= 0) return;
  NUVDisplayWidth::Fitted fitted = NUVDisplayWidth::FitUTF8(iText, iWidth);
  fitted.Text.append(static_cast<std::size_t>(iWidth - fitted.Width), ' ');
  mvaddstr(iY, iX, fitted.Text.c_str());
}

void Put(int iY, int iX, const char* iText, int iWidth) {
  Put(iY, iX, std::string(iText), iWidth);
}

std::string Utf8(const NUVUnicodeString& iText) {
  return iText.ConvertToUTF8();
}

short PairOfStatus(const std::string& iStatus) {
  if (iStatus == "Broken") return Broken;
  if (iStatus == "Out of date") return OutOfDate;
  if (iStatus == "Not loaded") return NotLoaded;
  if (iStatus == "OK") return Fine;
  return 0;
}

}  // namespace

NUVLinksTerminalUI::NUVLinksTerminalUI(NUVLinksBrowserDialog& iDialog, const NUVLinksTable& iTable)
    : _Dialog(iDialog), _Table(iTable) {}

NUVLinksTerminalUI::~NUVLinksTerminalUI() {
  if (_Screen) {
    endwin();
    delscreen(static_cast<SCREEN*>(_Screen));
  }
}

int NUVLinksTerminalUI::Run() {
  // A UTF-8 character type, so that the texts show as characters.
  NUVLinksTerminal::UseUtf8Characters();
  const NUVLinksTerminalCheck::Answer answer = NUVLinksTerminalCheck::Ask(fileno(stdout));
  SCREEN* screen =
      answer == NUVLinksTerminalCheck::Answer::Drivable ? newterm(nullptr, stdout, stdin) : nullptr;
  if (!screen) {
    const char* term = std::getenv("TERM");
    const std::string which =
        term && *term ? "TERM=" + NUVLinksExcerpt(term) : std::string("TERM is not set");
    NUVLinksOutput errors(stderr);
    errors.Line("nuv-links-browser: cannot drive this terminal (" + which + ")" +
                (answer == NUVLinksTerminalCheck::Answer::CannotMoveItsCursor
                     ? ": it cannot move its cursor"
                     : ""));
    errors.Flush();
    return 1;
  }
  _Screen = screen;
  set_term(screen);
  raw();  // Ctrl-C arrives as a key, so that quitting always restores the terminal
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  set_escdelay(25);
  mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
  mouseinterval(0);
  // A new size arrives as a signal that curses turns into KEY_RESIZE at its
  // next read; one that lands just before a read that waits would otherwise
  // wait for the next key. Waiting at most this long, the loop sees it soon.
  timeout(100);
  if (has_colors()) {
    start_color();
    use_default_colors();
    init_pair(Broken, COLOR_RED, -1);
    init_pair(OutOfDate, COLOR_YELLOW, -1);
    init_pair(NotLoaded, COLOR_MAGENTA, -1);
    init_pair(Fine, COLOR_GREEN, -1);
    _Colors = true;
  }

  FollowSelection();
  for (;;) {
    Draw();
    const int key = getch();
    if (key == ERR) continue;
    if (!OnKey(key)) break;
  }
  endwin();
  delscreen(screen);
  _Screen = nullptr;
  return 0;
}

// --- drawing ---

std::array<int, 5> NUVLinksTerminalUI::WantedWidths() const {
  std::array<int, 5> wanted{};
  for (int c = 1; c <= 5; ++c) {
    // The header adds the key ("1 ") and the ordering arrow (" ▲").
    const int header = NUVDisplayWidth::Of(_Dialog.GetTitleOf(c)) + 4;
    wanted[static_cast<std::size_t>(c - 1)] =
        _Dialog.IsColumnShown(c) ? std::max(_Table.GetWidth(c), header) : 0;
  }
  return wanted;
}

void NUVLinksTerminalUI::Draw() {
  int height = 0;
  int width = 0;
  getmaxyx(stdscr, height, width);
  erase();
  const NUVLinksScreenLayout layout(width, height, WantedWidths(),
                                    _PopupColumn ? kPopupHelp : kHelp);
  if (!layout.Fits()) {
    DrawTooSmall(width, height);
    refresh();
    return;
  }
  _RowsHeight = layout.RowsHeight();
  KeepCursorVisible();

  attron(A_REVERSE);
  Put(layout.TitleY(), 0, _Dialog.GetTitle(), width);
  attroff(A_REVERSE);
  DrawCombos(layout);
  DrawHeader(layout);
  DrawRows(layout);
  DrawBottom(layout);
  if (_PopupColumn) DrawPopup(layout);
  refresh();
}

void NUVLinksTerminalUI::DrawTooSmall(int iWidth, int iHeight) {
  const std::string lines[] = {
      "The terminal is too small (" + std::to_string(iWidth) + "x" + std::to_string(iHeight) + ").",
      "The links browser needs " + std::to_string(NUVLinksScreenLayout::kMinWidth) + "x" +
          std::to_string(NUVLinksScreenLayout::kMinHeight) + " at least.",
      "Enlarge the window, or press q to quit.",
  };
  const int top = std::max(0, iHeight / 2 - 1);
  for (int i = 0; i < 3 && top + i < iHeight; ++i) {
    const int x = std::max(0, (iWidth - NUVDisplayWidth::OfUTF8(lines[i])) / 2);
    Put(top + i, x, lines[i], iWidth - x);
  }
}

void NUVLinksTerminalUI::DrawCombos(const NUVLinksScreenLayout& iLayout) {
  for (const NUVLinksScreenLayout::Column& column : iLayout.Columns()) {
    // The picked entry only: the choices are made when the combo opens.
    const NUVUnicodeString picked = _Dialog.GetPickedText(column.Number);
    attron(A_UNDERLINE);
    if (column.Number == _PopupColumn) attron(A_REVERSE);
    // ▾: the combo opens on a click or its key.
    Put(iLayout.ComboY(), column.X, "\xE2\x96\xBE ", column.Width);
    if (!picked.IsNull()) Put(iLayout.ComboY(), column.X + 2, picked, column.Width - 2);
    attroff(A_UNDERLINE | A_REVERSE);
  }
}

void NUVLinksTerminalUI::DrawHeader(const NUVLinksScreenLayout& iLayout) {
  const int ordering = _Dialog.GetOrderingColumn();
  attron(A_BOLD);
  for (const NUVLinksScreenLayout::Column& column : iLayout.Columns()) {
    // The key, the title, and the direction of the order, which a cut title
    // leaves in place: "4 Status ▲".
    const std::string key = std::to_string(column.Number) + " ";
    std::string arrow;
    if (std::abs(ordering) == column.Number) {
      arrow = ordering > 0 ? " \xE2\x96\xB2" : " \xE2\x96\xBC";  // ▲ ascending, ▼ descending
    }
    const int titleWidth =
        std::max(1, column.Width - NUVDisplayWidth::OfUTF8(key) - NUVDisplayWidth::OfUTF8(arrow));
    const std::string title =
        NUVDisplayWidth::Fit(_Dialog.GetTitleOf(column.Number), titleWidth).Text;
    Put(iLayout.HeaderY(), column.X, key + title + arrow, column.Width);
  }
  attroff(A_BOLD);
}

void NUVLinksTerminalUI::DrawRows(const NUVLinksScreenLayout& iLayout) {
  const NUVFecMultiList& list = _Dialog.GetList();
  const int shown = list.GetLineCount();
  const int selected = _Dialog.GetSelectedRow();
  if (shown == 0) {
    Put(iLayout.RowsY(), NUVLinksScreenLayout::kMarkWidth,
        _Dialog.GetLinkCount() == 0 ? "(no links)" : "(no link matches the filters)",
        iLayout.Width() - NUVLinksScreenLayout::kMarkWidth);
  }
  for (int i = 0; i < iLayout.RowsHeight() && _Top + i < shown; ++i) {
    const int row = _Top + i;
    const int y = iLayout.RowsY() + i;
    if (row == _Cursor) attron(A_REVERSE);
    Put(y, 0, row == selected ? ">" : " ", iLayout.Width());
    for (const NUVLinksScreenLayout::Column& column : iLayout.Columns()) {
      const NUVUnicodeString text = list.GetColumnItem(column.Number - 1, row);
      const short pair = column.Number == NUVLinksTable::Status
                             ? PairOfStatus(NUVDisplayWidth::Fit(text, kStatusColumns).Text)
                             : short{0};
      if (_Colors && pair) attron(COLOR_PAIR(pair));
      Put(y, column.X, text, column.Width);
      if (_Colors && pair) attroff(COLOR_PAIR(pair));
    }
    if (row == _Cursor) attroff(A_REVERSE);
  }
}

void NUVLinksTerminalUI::DrawBottom(const NUVLinksScreenLayout& iLayout) {
  const int width = iLayout.Width();
  const int shown = _Dialog.GetList().GetLineCount();
  std::string separator = "Details";
  if (shown > 0) {
    separator +=
        " (cursor on row " + std::to_string(_Cursor + 1) + " of " + std::to_string(shown) + ")";
  }
  attron(A_REVERSE);
  Put(iLayout.SeparatorY(), 0, separator, width);
  attroff(A_REVERSE);
  const std::vector<std::string> details = NUVLinksDetails::Describe(_Dialog);
  for (int i = 0; i < NUVLinksScreenLayout::kDetailsHeight && i < static_cast<int>(details.size());
       ++i) {
    Put(iLayout.DetailsY() + i, 0, details[static_cast<std::size_t>(i)], width);
  }
  attron(A_BOLD);
  Put(iLayout.MessageY(), 0, _Message, width);
  attroff(A_BOLD);
  const std::vector<std::string>& help = iLayout.HelpLines();
  attron(A_DIM);
  for (std::size_t i = 0; i < help.size(); ++i) {
    Put(iLayout.HelpY() + static_cast<int>(i), 0, help[i], width);
  }
  attroff(A_DIM);
}

void NUVLinksTerminalUI::DrawPopup(const NUVLinksScreenLayout& iLayout) {
  NUVFecCombo& combo = _Dialog.GetCombo(_PopupColumn);
  const int rows = combo.GetLineCount();
  int x = 0;
  for (const NUVLinksScreenLayout::Column& column : iLayout.Columns()) {
    if (column.Number == _PopupColumn) x = column.X;
  }
  // As wide as the column's widest value (known from the file, so that a
  // combo of a million values costs nothing to measure) or the "All" label
  // of its first row.
  int width = _Table.GetWidth(_PopupColumn);
  if (rows > 0) width = std::max(width, NUVDisplayWidth::Of(combo.GetLine(0)));
  // "> " and the left border before, a blank and the right border after.
  width = std::min(width + 5, iLayout.Width());
  x = std::min(x, iLayout.Width() - width);
  const int y = iLayout.ComboY() + 1;
  // The box stays above the message line; the combo's own height is the
  // most it asks for.
  const int room = iLayout.MessageY() - y - 2;
  _PopupHeight = std::max(1, std::min({rows, room, std::max(1, combo.GetVisibleTextHeight())}));
  if (_PopupCursor < _PopupTop) _PopupTop = _PopupCursor;
  if (_PopupCursor >= _PopupTop + _PopupHeight) _PopupTop = _PopupCursor - _PopupHeight + 1;

  WINDOW* box = newwin(_PopupHeight + 2, width, y, x);
  if (!box) return;
  ::box(box, 0, 0);
  if (width > 6) {
    const std::string title =
        " " + NUVDisplayWidth::Fit(_Dialog.GetTitleOf(_PopupColumn), width - 6).Text + " ";
    mvwaddstr(box, 0, 2, title.c_str());
  }
  const int selected = combo.GetSelect();
  for (int i = 0; i < _PopupHeight && _PopupTop + i < rows; ++i) {
    const int row = _PopupTop + i;
    const int inner = width - 2;
    // A blank before the right border, however wide the value.
    NUVDisplayWidth::Fitted text = NUVDisplayWidth::Fit(combo.GetLine(row), std::max(1, inner - 3));
    text.Text.append(static_cast<std::size_t>(std::max(0, inner - 2 - text.Width)), ' ');
    if (row == _PopupCursor) wattron(box, A_REVERSE);
    mvwaddstr(box, i + 1, 1, ((row == selected ? "> " : "  ") + text.Text).c_str());
    if (row == _PopupCursor) wattroff(box, A_REVERSE);
  }
  wnoutrefresh(stdscr);
  wnoutrefresh(box);
  delwin(box);
  _PopupX = x + 1;
  _PopupY = y + 1;
  _PopupWidth = width - 2;
}

// --- keys and clicks ---

bool NUVLinksTerminalUI::OnKey(int iKey) {
  if (iKey == kCtrlC) return false;
  if (iKey == KEY_RESIZE) return true;  // the next Draw lays the screen out anew
  if (iKey == KEY_MOUSE) {
    OnMouse();
    return true;
  }
  if (_PopupColumn) return OnPopupKey(iKey);
  if (_AwaitingColumn) {
    _AwaitingColumn = false;
    _Message.clear();
    if (iKey >= '1' && iKey <= '5') OpenCombo(iKey - '0');
    return true;
  }
  _Message.clear();
  switch (iKey) {
    case 'q':
      return false;
    case KEY_UP:
    case 'k':
      MoveCursor(-1);
      break;
    case KEY_DOWN:
    case 'j':
      MoveCursor(1);
      break;
    case KEY_PPAGE:
      MoveCursor(-std::max(1, _RowsHeight - 1));
      break;
    case KEY_NPAGE:
      MoveCursor(std::max(1, _RowsHeight - 1));
      break;
    case KEY_HOME:
      MoveCursor(-_Cursor);
      break;
    case KEY_END:
      MoveCursor(_Dialog.GetList().GetLineCount());
      break;
    case '\n':
    case '\r':
    case KEY_ENTER:
    case ' ':
      SelectAtCursor();
      break;
    case kEscape:
      _Dialog.SelectRow(-1);
      break;
    case 'f':
      _AwaitingColumn = true;
      _Message = "Filter which column? Press 1 to 5 (any other key: none).";
      break;
    default:
      if (iKey >= '1' && iKey <= '5') {
        Sort(iKey - '0');
      } else if (iKey >= KEY_F(1) && iKey <= KEY_F(5)) {
        OpenCombo(iKey - KEY_F(1) + 1);
      }
      break;
  }
  return true;
}

bool NUVLinksTerminalUI::OnPopupKey(int iKey) {
  const int rows = _Dialog.GetCombo(_PopupColumn).GetLineCount();
  switch (iKey) {
    case kEscape:
      _PopupColumn = 0;
      break;
    case KEY_UP:
      _PopupCursor = std::max(0, _PopupCursor - 1);
      break;
    case KEY_DOWN:
      _PopupCursor = std::min(rows - 1, _PopupCursor + 1);
      break;
    case KEY_PPAGE:
      _PopupCursor = std::max(0, _PopupCursor - _PopupHeight);
      break;
    case KEY_NPAGE:
      _PopupCursor = std::min(rows - 1, _PopupCursor + _PopupHeight);
      break;
    case KEY_HOME:
      _PopupCursor = 0;
      break;
    case KEY_END:
      _PopupCursor = rows - 1;
      break;
    case '\n':
    case '\r':
    case KEY_ENTER:
      PickInPopup(_PopupCursor);
      break;
    default:
      break;
  }
  return true;
}

void NUVLinksTerminalUI::OnMouse() {
  MEVENT event;
  if (getmouse(&event) != OK) return;
  int height = 0;
  int width = 0;
  getmaxyx(stdscr, height, width);
  const NUVLinksScreenLayout layout(width, height, WantedWidths(),
                                    _PopupColumn ? kPopupHelp : kHelp);
  if (!layout.Fits()) return;
  const bool wheelUp = (event.bstate & BUTTON4_PRESSED) != 0;
  const bool wheelDown = (event.bstate & BUTTON5_PRESSED) != 0;
  const bool click = (event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0;

  if (_PopupColumn) {
    const int rows = _Dialog.GetCombo(_PopupColumn).GetLineCount();
    if (wheelUp) _PopupCursor = std::max(0, _PopupCursor - 1);
    if (wheelDown) _PopupCursor = std::min(rows - 1, _PopupCursor + 1);
    if (!click) return;
    const int row = _PopupTop + event.y - _PopupY;
    const bool inside = event.x >= _PopupX && event.x < _PopupX + _PopupWidth &&
                        event.y >= _PopupY && event.y < _PopupY + _PopupHeight && row < rows;
    if (inside) {
      PickInPopup(row);
    } else {
      _PopupColumn = 0;  // a click elsewhere closes the combo
    }
    return;
  }
  if (wheelUp) MoveCursor(-3);
  if (wheelDown) MoveCursor(3);
  if (!click) return;
  _Message.clear();
  const int column = layout.ColumnAt(event.x);
  if (event.y == layout.ComboY() && column) {
    OpenCombo(column);
  } else if (event.y == layout.HeaderY() && column) {
    Sort(column);
  } else if (event.y >= layout.RowsY() && event.y < layout.RowsY() + layout.RowsHeight()) {
    const int row = _Top + event.y - layout.RowsY();
    if (row < _Dialog.GetList().GetLineCount()) {
      _Cursor = row;
      SelectAtCursor();
    }
  }
}

void NUVLinksTerminalUI::MoveCursor(int iDelta) {
  const int shown = _Dialog.GetList().GetLineCount();
  _Cursor = std::clamp(_Cursor + iDelta, 0, std::max(0, shown - 1));
  KeepCursorVisible();
}

void NUVLinksTerminalUI::SelectAtCursor() {
  if (_Cursor >= _Dialog.GetList().GetLineCount()) return;
  _Dialog.SelectRow(_Cursor);
}

void NUVLinksTerminalUI::Sort(int iColumn) {
  if (!_Dialog.IsColumnShown(iColumn)) {
    _Message = "Column " + std::to_string(iColumn) + " (" + Utf8(_Dialog.GetTitleOf(iColumn)) +
               ") is hidden: no link has a value in it.";
    return;
  }
  RunBusy("Sorting " + std::to_string(_Dialog.GetShownCount()) + " links by " +
              Utf8(_Dialog.GetTitleOf(iColumn)) + kEllipsis,
          [this, iColumn] { _Dialog.ActivateHeader(iColumn); });
  FollowSelection();
}

void NUVLinksTerminalUI::OpenCombo(int iColumn) {
  if (!_Dialog.IsColumnShown(iColumn)) {
    _Message = "Column " + std::to_string(iColumn) + " (" + Utf8(_Dialog.GetTitleOf(iColumn)) +
               ") is hidden: there is nothing to filter.";
    return;
  }
  _PopupColumn = iColumn;
  _PopupCursor = std::max(0, _Dialog.GetCombo(iColumn).GetSelect());
  _PopupTop = 0;
}

void NUVLinksTerminalUI::PickInPopup(int iRow) {
  const int column = _PopupColumn;
  HRESULT result = S_OK;
  // While the popup is still open, so that the message line is where the
  // screen shows it.
  RunBusy("Filtering " + std::to_string(_Dialog.GetLinkCount()) + " links" + kEllipsis,
          [this, column, iRow, &result] { result = _Dialog.PickFilterRow(column, iRow); });
  _PopupColumn = 0;
  if (FAILED(result)) return;
  FollowSelection();
  _Message = std::to_string(_Dialog.GetShownCount()) + " of " +
             std::to_string(_Dialog.GetLinkCount()) + " links shown.";
}

void NUVLinksTerminalUI::RunBusy(const std::string& iWhat, const std::function<void()>& iStep) {
  int height = 0;
  int width = 0;
  getmaxyx(stdscr, height, width);
  const NUVLinksScreenLayout layout(width, height, WantedWidths(),
                                    _PopupColumn ? kPopupHelp : kHelp);
  if (!layout.Fits()) {
    iStep();
    return;
  }
  // Drawn by the indicator's thread while this one is in iStep, which leaves
  // the screen alone: the next Draw writes over it.
  const int y = layout.MessageY();
  NUVLinksBusyIndicator busy(
      [y, width, iWhat] {
        attron(A_BOLD);
        Put(y, 0, iWhat, width);
        attroff(A_BOLD);
        refresh();
      },
      NUVLinksBusyIndicator::ConfiguredDelay());
  iStep();
}

void NUVLinksTerminalUI::FollowSelection() {
  const int selected = _Dialog.GetSelectedRow();
  if (selected >= 0) _Cursor = selected;
  MoveCursor(0);
}

void NUVLinksTerminalUI::KeepCursorVisible() {
  const int shown = _Dialog.GetList().GetLineCount();
  if (_Cursor < _Top) _Top = _Cursor;
  if (_Cursor >= _Top + _RowsHeight) _Top = _Cursor - _RowsHeight + 1;
  _Top = std::clamp(_Top, 0, std::max(0, shown - _RowsHeight));
}
