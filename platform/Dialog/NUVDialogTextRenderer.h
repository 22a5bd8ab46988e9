// NUVDialogTextRenderer: draws a dialog and its lists and combos as plain
// UTF-8 text, the way a person would see them, for host programs and for
// snapshot tests. The drawing depends on the dialog's state alone.
//
// Layout, one block per dialog object, children after their parent, in
// order, each level indented by two more spaces:
//   - any dialog: its title, or its identifier when it has no title;
//   - a multi-list: that caption, followed by "  (last header clicked: T)"
//     once a header was activated, then a table of the shown columns:
//         | Pointing document | Status |
//         |-------------------+--------|
//       > | Engine.product    | OK     |
//     Hidden columns are left out. Cells are padded to the widest text of
//     their column (title included) in display columns (NUVDisplayWidth: an
//     East Asian wide character takes two, a combining mark none); an empty
//     cell stays empty. A selected row starts with "> ". A list without a shown column
//     draws "(no column shown)" instead of the table, one without rows
//     "(no rows)" under its header;
//   - a combo: "caption: text of the selected row" (just "caption:" with
//     nothing selected), then its rows, the selected one starting with "> ",
//     then "(shows n rows at once)".
// Row window: rows before the first shown row are summed up in "(n rows
// before)", rows after the last in "(n more rows)", with ", k selected"
// when some of them are. Column widths are those of the shown rows. Texts
// wider than the maximum cell width keep what fits in width-1 columns and
// end with an ellipsis (U+2026), cut between characters; only that start of
// a long text is read. Characters that would act on a terminal (control and
// bidirectional control characters) are drawn as U+FFFD. No line ends with a
// space.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "NUVPlatformExport.h"

class NUVDialog;
class NUVDlgCombo;
class NUVDlgMultiList;

class NUVPLATFORM_API NUVDialogTextRenderer {
 public:
  NUVDialogTextRenderer() = default;

  // Shows, in every list and combo, rows iFirstRow (from 0) onwards, at most
  // iMaxRows of them; iMaxRows 0 shows all. Values below 0 count as 0.
  NUVDialogTextRenderer& SetRowWindow(int iFirstRow, int iMaxRows);
  // Cuts texts wider than iWidth display columns (titles, cells, combo
  // rows); 0, or a value below 0, cuts none.
  NUVDialogTextRenderer& SetMaxCellWidth(int iWidth);

  // Hands the drawing to iSink in pieces of whole lines, each of about
  // kPieceBytes, as it is made, so that a list of a million rows is never
  // held whole; Render then returns what follows the last piece. An empty
  // function keeps the whole drawing for Render's result. The sink writes
  // the pieces out: the destruction of a dialog object being drawn, from the
  // sink, stops the process with a message that names it; rows that it
  // changes show as they are when their lines are drawn, within the rows and
  // columns taken when the list's drawing began. What the sink throws passes
  // through Render.
  NUVDialogTextRenderer& SetSink(std::function<void(std::string_view)> iSink);
  static const std::size_t kPieceBytes;  // 64 KiB, defined in the library

  // The drawing of iDialog (borrowed) and all its descendants; every line
  // ends with '\n'.
  std::string Render(const NUVDialog& iDialog) const;

 private:
  void RenderDialog(const NUVDialog& iDialog, int iDepth, std::string& ioOut) const;
  void RenderMultiList(const NUVDlgMultiList& iList, int iDepth, std::string& ioOut) const;
  void RenderCombo(const NUVDlgCombo& iCombo, int iDepth, std::string& ioOut) const;
  // Gives ioOut to the sink, when there is one and ioOut holds a piece.
  void Flush(std::string& ioOut) const;

  int _FirstRow = 0;
  int _MaxRows = 0;       // 0: no limit
  int _MaxCellWidth = 0;  // 0: no limit
  std::function<void(std::string_view)> _Sink;
};
