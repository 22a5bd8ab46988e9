// Snapshot tests of the text drawing of dialogs: each expected text is what
// a person should see for the state that the test builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "NUVCaseName.h"
#include "NUVDialogTextRenderer.h"
#include "NUVDlgCombo.h"
#include "NUVDlgMultiList.h"

namespace {

using Rows = std::vector<std::vector<const char*>>;

// The strings are built in a local vector so that they lie in one array for the call. A failed
// ASSERT leaves only this helper, not the test that called it.
void SetColumns(NUVDlgMultiList& iList, const std::vector<const char*>& iTitles) {
  std::vector<NUVUnicodeString> titles(iTitles.begin(), iTitles.end());
  ASSERT_EQ(iList.SetColumnTitles(static_cast<int>(titles.size()), titles.data()), S_OK);
}

// Fills the rows line after line, as the library does.
void Fill(NUVDlgMultiList& iList, const Rows& iRows) {
  // Clearing first keeps rows of an earlier, longer filling from staying below the new ones.
  iList.ClearLine();
  for (std::size_t r = 0; r < iRows.size(); ++r) {
    for (std::size_t c = 0; c < iRows[r].size(); ++c) {
      ASSERT_EQ(iList.SetColumnItem(static_cast<int>(c), iRows[r][c], static_cast<int>(r) + 1),
                S_OK);
    }
  }
}

// Rows are given from 0 and in any order. The vector is taken by value, so data() gives a pointer
// to ints that are not const.
void Select(NUVDlgMultiList& iList, std::vector<int> iRows) {
  ASSERT_EQ(iList.SetSelect(iRows.data(), static_cast<int>(iRows.size()), 1), S_OK);
}

void AddRows(NUVDlgCombo& iCombo, const std::vector<const char*>& iTexts) {
  // Each call without a position adds one row at the end, so the combo lists the texts in the
  // order given.
  for (const char* text : iTexts) ASSERT_EQ(iCombo.SetLine(text), S_OK);
}

// A links window: a list of three links and a status combo.
class NUVDialogTextRendererLinks : public ::testing::Test {
 protected:
  // The list gets no title and is therefore drawn under its identifier, LinkList, while the combo
  // is drawn under its title, Status, and not as StatusFilter.
  void SetUp() override {
    _Window.SetTitle("Links of Engine.product");
    SetColumns(_List, {"Pointing document", "Pointed document", "Status"});
    Fill(_List, {{"Engine.product", "Bolt.part", "OK"},
                 {"Engine.product", "Nut.part", "Broken"},
                 {"Gearbox.product", "-", "Missing"}});
    _Combo.SetTitle("Status");
    AddRows(_Combo, {"All", "Broken", "Missing", "OK"});
    // This height only feeds the closing line of the combo's drawing. It does not limit the rows
    // drawn, which is the task of the row window.
    _Combo.SetVisibleTextHeight(4);
  }

  // Drawing from the window puts the list and the combo one level down, two spaces further in than
  // when a test renders the list alone.
  std::string Draw() const { return _Renderer.Render(_Window); }

  // The window is declared first because the list and the combo take its address as their parent.
  // Members are destroyed in reverse order, so the window also goes last. The drawing follows the
  // order of the children: list, then combo.
  NUVDialog _Window{nullptr, "LinksWindow"};
  NUVDlgMultiList _List{&_Window, "LinkList"};
  NUVDlgCombo _Combo{&_Window, "StatusFilter"};
  NUVDialogTextRenderer _Renderer;
};

TEST_F(NUVDialogTextRendererLinks, DrawsTitleTableAndCombo) {
  // A column is as wide as its widest text, the title included: "Pointing document" gives 17, and
  // "Missing" widens the status column to 7 although its title has only 6. The rule adds the space
  // on either side of the cell, hence 19 and 9 dashes.
  EXPECT_EQ(Draw(),
            "Links of Engine.product\n"
            "  LinkList\n"
            "      | Pointing document | Pointed document | Status  |\n"
            "      |-------------------+------------------+---------|\n"
            "      | Engine.product    | Bolt.part        | OK      |\n"
            "      | Engine.product    | Nut.part         | Broken  |\n"
            "      | Gearbox.product   | -                | Missing |\n"
            "  Status:\n"
            "      All\n"
            "      Broken\n"
            "      Missing\n"
            "      OK\n"
            "      (shows 4 rows at once)\n");
}

TEST_F(NUVDialogTextRendererLinks, MarksSelectedRowsAndTheLastClickedHeader) {
  // The rows are given out of order, yet the marks appear in row order on the first and third
  // line.
  Select(_List, {2, 0});
  // Column 1 is the second one, and its title is what the note after the list's name shows.
  _List.UserActivateColumnHeader(1);
  // A selected combo row shows twice: its text follows the combo's name, and the row itself gets
  // the mark.
  _Combo.UserSelectRow(1);

  EXPECT_EQ(Draw(),
            "Links of Engine.product\n"
            "  LinkList  (last header clicked: Pointed document)\n"
            "      | Pointing document | Pointed document | Status  |\n"
            "      |-------------------+------------------+---------|\n"
            "    > | Engine.product    | Bolt.part        | OK      |\n"
            "      | Engine.product    | Nut.part         | Broken  |\n"
            "    > | Gearbox.product   | -                | Missing |\n"
            "  Status: Broken\n"
            "      All\n"
            "    > Broken\n"
            "      Missing\n"
            "      OK\n"
            "      (shows 4 rows at once)\n");
}

TEST_F(NUVDialogTextRendererLinks, LeavesAHiddenColumnOutAndShowsItAgainWithItsTexts) {
  const std::string shown = Draw();
  // The rows are filled again while column 1 is hidden, with texts for all three columns. The
  // later comparison with the first drawing thus proves that writes to a hidden column are kept,
  // and that its index does not shift to the next shown column.
  _List.SetColumnVisibility(1, NUVDlgMultiList::ColumnHidden);
  Fill(_List, {{"Engine.product", "Bolt.part", "OK"},
               {"Engine.product", "Nut.part", "Broken"},
               {"Gearbox.product", "-", "Missing"}});

  // Rendering the list itself makes it the top of the drawing, so its name starts at the margin
  // and its table four spaces in.
  EXPECT_EQ(_Renderer.Render(_List),
            "LinkList\n"
            "    | Pointing document | Status  |\n"
            "    |-------------------+---------|\n"
            "    | Engine.product    | OK      |\n"
            "    | Engine.product    | Broken  |\n"
            "    | Gearbox.product   | Missing |\n");

  _List.SetColumnVisibility(1, NUVDlgMultiList::ColumnShown);
  EXPECT_EQ(Draw(), shown);
}

TEST_F(NUVDialogTextRendererLinks, RowWindowSumsUpTheRowsAroundIt) {
  Fill(_List, {{"A.product", "1.part", "OK"},
               {"B.product", "2.part", "OK"},
               {"C.product", "3.part", "Broken"},
               {"D.product", "4.part", "OK"},
               {"E.product", "5.part", "OK"},
               {"F.product", "6.part", "Missing"}});
  // Row 0 lies before the window of rows 1 and 2, rows 4 and 5 after it. The summaries therefore
  // count 1 selected of 1 row before and 2 selected of 3 rows after.
  Select(_List, {0, 4, 5});
  // Row 3, "OK", falls outside the row window, but the combo's first line still names it, so the
  // choice can be read even when its row is left out.
  _Combo.SetSelect(3);
  // The first row counts from 0 and the second number is how many rows to show. Widths come from
  // the shown rows only: "Missing" is in row 5, so the status column is 6 wide here and not 7. The
  // same window applies to the list and the combo.
  _Renderer.SetRowWindow(1, 2);

  EXPECT_EQ(Draw(),
            "Links of Engine.product\n"
            "  LinkList\n"
            "      | Pointing document | Pointed document | Status |\n"
            "      |-------------------+------------------+--------|\n"
            "      (1 row before, 1 selected)\n"
            "      | B.product         | 2.part           | OK     |\n"
            "      | C.product         | 3.part           | Broken |\n"
            "      (3 more rows, 2 selected)\n"
            "  Status: OK\n"
            "      (1 row before)\n"
            "      Broken\n"
            "      Missing\n"
            "      (1 more row, 1 selected)\n"
            "      (shows 4 rows at once)\n");
}

TEST_F(NUVDialogTextRendererLinks, RowWindowPastTheLastRowShowsNone) {
  // The first row lies past all three rows, so they are summed up as rows before. That is a
  // different text from "(no rows)", which stands for a list that is really empty. With no cell
  // drawn, the titles alone set the widths.
  _Renderer.SetRowWindow(5, 2);
  EXPECT_EQ(_Renderer.Render(_List),
            "LinkList\n"
            "    | Pointing document | Pointed document | Status |\n"
            "    |-------------------+------------------+--------|\n"
            "    (3 rows before)\n");
}

TEST_F(NUVDialogTextRendererLinks, RowWindowBelowZeroShowsEveryRow) {
  const std::string all = Draw();
  // A negative first row counts as 0, and a negative number of rows as no limit.
  _Renderer.SetRowWindow(-3, -1);
  EXPECT_EQ(Draw(), all);
}

TEST_F(NUVDialogTextRendererLinks, RowWindowOfTheLargestCounts_ShowsTheRowsFromItsFirstOn) {
  const std::string all = Draw();
  // The largest int as a count must act as "all the rest". With a first row of 1, adding first and
  // count in an int would overflow, so the end has to be found without that sum.
  _Renderer.SetRowWindow(0, INT_MAX);
  EXPECT_EQ(Draw(), all);
  _Renderer.SetRowWindow(1, INT_MAX);
  EXPECT_EQ(_Renderer.Render(_List),
            "LinkList\n"
            "    | Pointing document | Pointed document | Status  |\n"
            "    |-------------------+------------------+---------|\n"
            "    (1 row before)\n"
            "    | Engine.product    | Nut.part         | Broken  |\n"
            "    | Gearbox.product   | -                | Missing |\n");
  // Both values at their largest: the first row is past the end, so the result is the same as for
  // any other window beyond the last row.
  _Renderer.SetRowWindow(INT_MAX, INT_MAX);
  EXPECT_EQ(_Renderer.Render(_List),
            "LinkList\n"
            "    | Pointing document | Pointed document | Status |\n"
            "    |-------------------+------------------+--------|\n"
            "    (3 rows before)\n");
}

TEST_F(NUVDialogTextRendererLinks, MaxCellWidthCutsLongTextsWithAnEllipsis) {
  _Combo.SetSelect(2);
  // A cut cell keeps 6 characters and the ellipsis takes the seventh column: "Pointing document"
  // becomes "Pointi…". "Missing" is exactly 7 wide and stays whole. The limit is for cells: the
  // window's title and the name LinkList, both longer than 7, are not cut.
  _Renderer.SetMaxCellWidth(7);

  EXPECT_EQ(Draw(),
            "Links of Engine.product\n"
            "  LinkList\n"
            "      | Pointi\u2026 | Pointe\u2026 | Status  |\n"
            "      |---------+---------+---------|\n"
            "      | Engine\u2026 | Bolt.p\u2026 | OK      |\n"
            "      | Engine\u2026 | Nut.pa\u2026 | Broken  |\n"
            "      | Gearbo\u2026 | -       | Missing |\n"
            "  Status: Missing\n"
            "      All\n"
            "      Broken\n"
            "    > Missing\n"
            "      OK\n"
            "      (shows 4 rows at once)\n");
}

// --- widths in code points and in display columns ---

// A table drawn with a cell width (0: none), and the text expected of it.
struct NUVRendererWidthCase {
  const char* name;
  std::vector<const char*> titles;
  Rows rows;
  int maxCellWidth;
  const char* expected;
};

class NUVDialogTextRendererWidth : public ::testing::TestWithParam<NUVRendererWidthCase> {};

TEST_P(NUVDialogTextRendererWidth, Draws) {
  NUVDlgMultiList list(nullptr, "Names");
  SetColumns(list, GetParam().titles);
  Fill(list, GetParam().rows);
  NUVDialogTextRenderer renderer;
  // A case with 0 leaves the renderer at its own default instead of passing 0 on, so it tests a
  // renderer whose width was never set.
  if (GetParam().maxCellWidth > 0) renderer.SetMaxCellWidth(GetParam().maxCellWidth);
  EXPECT_EQ(renderer.Render(list), GetParam().expected);
}

// In the first case "Ωμέγα" has 5 code points in 10 bytes, so its column is 5 wide. In the last
// case the limit is 4: the first ideograph takes 2 columns and the ellipsis 1, a second ideograph
// would bring the sum to 5, so the cell ends at 3 and gets one space of padding. An empty cell is
// never given an ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Widths, NUVDialogTextRendererWidth,
    ::testing::Values(
        // Widths count code points: U+1D538 is one code point, two UTF-16
        // code units and four UTF-8 bytes.
        NUVRendererWidthCase{
            "PadsByCodePointsNotBytesNorCodeUnits",
            {"Name", "Kind"},
            {{"Ωμέγα", "part"}, {"\xF0\x9D\x94\xB8xle", "product"}, {"Bolt", "part"}},
            0,
            "Names\n"
            "    | Name  | Kind    |\n"
            "    |-------+---------|\n"
            "    | Ωμέγα | part    |\n"
            "    | \xF0\x9D\x94\xB8xle  | product |\n"
            "    | Bolt  | part    |\n"},
        NUVRendererWidthCase{
            "CutsAtACodePointBoundary",
            {"N"},
            {{"Ζεύγος.part"}, {"\xF0\x9D\x94\xB8\xF0\x9D\x94\xB8\xF0\x9D\x94\xB8"}, {"abcd"}},
            3,
            "Names\n"
            "    | N   |\n"
            "    |-----|\n"
            "    | Ζε\u2026 |\n"
            "    | \xF0\x9D\x94\xB8\xF0\x9D\x94\xB8\xF0\x9D\x94\xB8 |\n"
            "    | ab\u2026 |\n"},
        NUVRendererWidthCase{"WidthOfOneLeavesTheEllipsisAlone",
                             {"Name"},
                             {{"Bolt"}, {"X"}, {""}},
                             1,
                             "Names\n"
                             "    | \u2026 |\n"
                             "    |---|\n"
                             "    | \u2026 |\n"
                             "    | X |\n"
                             "    |   |\n"},
        // East Asian wide characters take two columns, combining marks and
        // other zero-width characters none: the table stays aligned on a
        // terminal.
        NUVRendererWidthCase{"PadsByDisplayColumns",
                             {"Name", "Kind"},
                             {{"設計図", "part"},          // three wide ideographs: 6 columns
                              {"e\u0301cran", "product"},  // e and a combining acute: 5 columns
                              {"ab\u200Bcd", "x"},         // a zero-width space: 4 columns
                              {"ＡＢ", "y"},               // fullwidth forms: 4 columns
                              {"\U0001F527", "z"}},        // U+1F527, an emoji: 2 columns
                             0,
                             "Names\n"
                             "    | Name   | Kind    |\n"
                             "    |--------+---------|\n"
                             "    | 設計図 | part    |\n"
                             "    | e\u0301cran  | product |\n"
                             "    | ab\u200Bcd   | x       |\n"
                             "    | ＡＢ   | y       |\n"
                             "    | \U0001F527     | z       |\n"},
        // A cut falls between characters, never inside a wide one nor
        // between a character and its combining marks; the cell is padded to
        // the width.
        NUVRendererWidthCase{"CutsAtAColumnBetweenCharacters",
                             {"N"},
                             {{"設計図.part"}, {"ae\u0301\u0323bcd"}, {"a設計"}},
                             4,
                             "Names\n"
                             "    | N    |\n"
                             "    |------|\n"
                             "    | 設\u2026  |\n"
                             "    | ae\u0301\u0323b\u2026 |\n"
                             "    | a設\u2026 |\n"}),
    NUVCaseName());

// Texts from host lines and catalogs may hold characters that would act on
// the terminal: each is drawn as U+FFFD, in a cell of its width.
TEST(NUVDialogTextRendererColumns, DrawsControlCharactersAsReplacementCharacters) {
  NUVDialog window(nullptr, "W");
  window.SetTitle(NUVUnicodeString(std::string_view("T\x1B[2J", 5)));
  NUVDlgMultiList list(&window, "Names");
  SetColumns(list, {"N"});
  // The length is given explicitly because the text holds a NUL: read as a plain C string it would
  // end after "a", and the character under test would be lost.
  list.SetColumnItem(0, NUVUnicodeString(std::string_view("a\0b", 3)), 1);
  list.SetColumnItem(0, NUVUnicodeString("\u202Etxt.exe"), 2);  // U+202E
  // The literal is split before the "d" because a hexadecimal escape takes in every hex digit that
  // follows, so "\x7Fd" would be one other character. The two controls in a row must give two
  // replacement characters, not one for both.
  list.SetColumnItem(0,
                     NUVUnicodeString("c\u0085\x7F"
                                      "d"),
                     3);  // NEL (C1), DEL
  NUVDlgCombo combo(&window, "C");
  combo.SetTitle("C");
  // A real tab would move the terminal's cursor by an unknown distance. Replaced, it takes one
  // column, both in the combo's first line and in its row.
  combo.SetLine(NUVUnicodeString("x\ty"));
  combo.SetVisibleTextHeight(1);
  combo.SetSelect(0);

  EXPECT_EQ(NUVDialogTextRenderer().Render(window),
            "T\uFFFD[2J\n"
            "  Names\n"
            "      | N        |\n"
            "      |----------|\n"
            "      | a\uFFFD"
            "b      |\n"
            "      | \uFFFDtxt.exe |\n"
            "      | c\uFFFD\uFFFD"
            "d     |\n"
            "  C: x\uFFFDy\n"
            "    > x\uFFFDy\n"
            "      (shows 1 row at once)\n");
}

// --- the tree and the cases without content ---

TEST(NUVDialogTextRendererTree, IndentsEachLevelAndNamesUntitledDialogsByIdentifier) {
  // The window has no title and shows its identifier, while the frame shows the title it was
  // given. Each level goes in by two spaces, and the combo's rows start four spaces beyond its
  // name, which leaves room for the mark.
  NUVDialog window(nullptr, "LinksWindow");
  NUVDialog frame(&window, "FilterFrame");
  frame.SetTitle("Filters");
  NUVDlgCombo combo(&frame, "StatusFilter");
  AddRows(combo, {"All"});
  combo.SetSelect(0);
  combo.SetVisibleTextHeight(1);
  // A plain dialog without title or children still gets its own line, and being a direct child of
  // the window it goes back to the first level.
  NUVDialog footer(&window, "Footer");

  EXPECT_EQ(NUVDialogTextRenderer().Render(window),
            "LinksWindow\n"
            "  Filters\n"
            "    StatusFilter: All\n"
            "      > All\n"
            "        (shows 1 row at once)\n"
            "  Footer\n");
}

TEST(NUVDialogTextRendererTree, DrawsASubclassOfTheListAsAList) {
  // The subclass adds nothing but the inherited constructors. A renderer that compared exact types
  // would take it for a plain dialog and draw its name without the table.
  class HostList : public NUVDlgMultiList {
   public:
    using NUVDlgMultiList::NUVDlgMultiList;
  };
  HostList list(nullptr, "HostList");
  SetColumns(list, {"Status"});
  Fill(list, {{"OK"}});

  EXPECT_EQ(NUVDialogTextRenderer().Render(list),
            "HostList\n"
            "    | Status |\n"
            "    |--------|\n"
            "    | OK     |\n");
}

TEST(NUVDialogTextRendererEmpty, ListWithoutRowsShowsItsHeader) {
  NUVDlgMultiList list(nullptr, "LinkList");
  // Columns without rows still have titles to draw, so the header and its rule stay and "(no
  // rows)" takes the place of the lines.
  SetColumns(list, {"Pointing document", "Status"});

  EXPECT_EQ(NUVDialogTextRenderer().Render(list),
            "LinkList\n"
            "    | Pointing document | Status |\n"
            "    |-------------------+--------|\n"
            "    (no rows)\n");
}

TEST(NUVDialogTextRendererEmpty, ListWithoutAShownColumnDrawsNoTable) {
  // There are two ways to have nothing to show: no column at all, and a column that is hidden
  // although it has a row. Both give the same text, without a header or a "(no rows)" line.
  NUVDlgMultiList noColumns(nullptr, "NoColumns");
  NUVDlgMultiList allHidden(nullptr, "AllHidden");
  SetColumns(allHidden, {"Status"});
  Fill(allHidden, {{"OK"}});
  allHidden.SetColumnVisibility(0, NUVDlgMultiList::ColumnHidden);

  const NUVDialogTextRenderer renderer;
  EXPECT_EQ(renderer.Render(noColumns), "NoColumns\n    (no column shown)\n");
  EXPECT_EQ(renderer.Render(allHidden), "AllHidden\n    (no column shown)\n");
}

TEST(NUVDialogTextRendererEmpty, EmptyComboShowsNoSelectionAndNoRows) {
  NUVDlgCombo combo(nullptr, "StatusFilter");
  // Row 0 does not exist in an empty combo, so the call must not leave a selection behind: nothing
  // follows the colon in the drawing.
  combo.SetSelect(0, 0);
  combo.SetVisibleTextHeight(0);

  EXPECT_EQ(NUVDialogTextRenderer().Render(combo),
            "StatusFilter:\n"
            "    (no rows)\n"
            "    (shows 0 rows at once)\n");
}

TEST(NUVDialogTextRendererEmpty, EmptyCellsAndRowsStayEmptyWithoutTrailingSpaces) {
  NUVDialog window(nullptr, "W");
  NUVDlgMultiList list(&window, "L");
  SetColumns(list, {"A", "B"});
  Fill(list, {{"", "x"}, {"y", ""}});
  NUVDlgCombo combo(&window, "C");
  AddRows(combo, {"", "z"});
  // The selected row has an empty text. The combo's first line therefore ends at the colon and the
  // marked row at the ">", with no space after either, whereas empty table cells keep their
  // padding because a bar follows them.
  combo.SetSelect(0);

  EXPECT_EQ(NUVDialogTextRenderer().Render(window),
            "W\n"
            "  L\n"
            "      | A | B |\n"
            "      |---+---|\n"
            "      |   | x |\n"
            "      | y |   |\n"
            "  C:\n"
            "    >\n"
            "      z\n"
            "      (shows 0 rows at once)\n");
}

}  // namespace

namespace {

// --- a drawing handed over in pieces ---

TEST(NUVDialogTextRendererSink, PiecesOfWholeLinesMakeTheSameDrawing) {
  NUVDialog window(nullptr, "Window");
  NUVDlgMultiList list(&window, "Links");
  SetColumns(list, {"Document", "Status"});
  // Enough rows for several pieces; the widest text comes last, so that the
  // first piece already needs the widths of every row.
  constexpr int kRows = 9000;
  for (int r = 1; r <= kRows; ++r) {
    // Only row 9000 gets the longer text: "Part 9000" has 9 characters, with the addition 27. If
    // widths were taken piece by piece, the first lines would be narrower than in the drawing made
    // at once.
    const std::string name = "Part " + std::to_string(r) + (r == kRows ? " (the last, wider)" : "");
    ASSERT_EQ(list.SetColumnItem(0, NUVUnicodeString(std::string_view(name)), r), S_OK);
    ASSERT_EQ(list.SetColumnItem(1, r % 2 ? "OK" : "Broken", r), S_OK);
  }
  NUVDlgCombo combo(&window, "Status");
  for (int r = 0; r < kRows; ++r) ASSERT_EQ(combo.SetLine("Choice"), S_OK);

  // A renderer without a sink returns everything from Render, which makes this the reference for
  // the pieces.
  const std::string whole = NUVDialogTextRenderer().Render(window);
  std::vector<std::string> pieces;
  NUVDialogTextRenderer renderer;
  // Each piece is copied into a string of its own, so the checks after the drawing do not depend
  // on how long the view stays valid.
  renderer.SetSink([&](std::string_view iPiece) { pieces.emplace_back(iPiece); });
  // With a sink set, Render returns only what is left after the last piece, so the full text is
  // the pieces followed by this rest.
  const std::string rest = renderer.Render(window);

  // Several pieces are needed for the loop below to check more than one place where the drawing
  // was divided.
  ASSERT_GE(pieces.size(), 3u);
  std::string joined;
  for (const std::string& piece : pieces) {
    // A piece is handed over once it has reached kPieceBytes, and only at the end of a line, so it
    // may be larger than that size but never smaller. What stays below the size is returned as the
    // rest.
    EXPECT_GE(piece.size(), NUVDialogTextRenderer::kPieceBytes);
    EXPECT_EQ(piece.back(), '\n') << "a piece ends with its last line";
    joined += piece;
  }
  EXPECT_LT(rest.size(), NUVDialogTextRenderer::kPieceBytes);
  EXPECT_EQ(joined + rest, whole);
}

// A sink that destroys the list being drawn, while the drawing goes on with
// it: the process stops naming the call, rather than draw from freed rows.
TEST(NUVDialogTextRendererSinkDeathTest, ListDestroyedFromTheSink_StopsNamingIt) {
  // The statement runs in a child process, so the list destroyed there does not touch this one.
  // The expected message is a regular expression, which is why its parentheses are escaped.
  EXPECT_DEATH(
      {
        NUVDialog window(nullptr, "Window");
        auto list = std::make_unique<NUVDlgMultiList>(&window, "Links");
        SetColumns(*list, {"Document"});
        for (int r = 1; r <= 9000; ++r) list->SetColumnItem(0, "Part of the product", r);
        NUVDialogTextRenderer renderer;
        renderer.SetSink([&](std::string_view) { list.reset(); });
        renderer.Render(window);
      },
      "dialog object \"Links\" destroyed from the sink of a drawing of it "
      "\\(NUVDialogTextRenderer::SetSink\\)");
}

// A sink that empties the list being drawn: the lines not drawn yet show
// the list as it is now (blank cells) within the rows taken at the start,
// and the next drawing shows no rows.
TEST(NUVDialogTextRendererSink, ASinkThatEmptiesTheList_GetsBlankLinesThenNoRows) {
  NUVDialog window(nullptr, "Window");
  NUVDlgMultiList list(&window, "Links");
  SetColumns(list, {"Document"});
  constexpr int kRows = 9000;
  for (int r = 1; r <= kRows; ++r) ASSERT_EQ(list.SetColumnItem(0, "Part of the product", r), S_OK);
  // Taken while the list is full, to give the number of lines that the disturbed drawing must
  // still reach.
  const std::string before = NUVDialogTextRenderer().Render(window);
  std::string drawn;
  NUVDialogTextRenderer renderer;
  renderer.SetSink([&](std::string_view iPiece) {
    // Nothing has been collected yet at the first piece only, so the list is emptied once, with
    // its first lines already drawn and many still to come.
    if (drawn.empty()) list.ClearLine();
    drawn += iPiece;
  });
  drawn += renderer.Render(window);
  const auto lines = [](const std::string& iText) {
    return std::count(iText.begin(), iText.end(), '\n');
  };
  // The number of rows was fixed when the drawing began: emptying the list changes what the later
  // lines hold, not how many there are.
  EXPECT_EQ(lines(drawn), lines(before));
  EXPECT_NE(drawn.find("Part of the product"), std::string::npos);
  // The column keeps its width too: "Part of the product" has 19 characters, and with a space on
  // either side a blank cell is 21 spaces between the bars.
  EXPECT_NE(drawn.rfind("|                     |\n"), std::string::npos) << "a blank cell";
  EXPECT_NE(NUVDialogTextRenderer().Render(window).find("(no rows)"), std::string::npos);
}

// What the sink may do: change a dialog object that is not being drawn, and
// throw, which passes through Render and leaves the next drawing whole.
TEST(NUVDialogTextRendererSink, ASinkThatThrows_PassesAndTheNextDrawingIsWhole) {
  NUVDialog window(nullptr, "Window");
  NUVDlgMultiList list(&window, "Links");
  SetColumns(list, {"Document"});
  for (int r = 1; r <= 9000; ++r) ASSERT_EQ(list.SetColumnItem(0, "Part of the product", r), S_OK);
  // This list has no parent and so is not part of the window's drawing, which makes writing to it
  // from the sink allowed.
  NUVDlgMultiList other(nullptr, "Other");
  SetColumns(other, {"Document"});
  NUVDialogTextRenderer renderer;
  int pieces = 0;
  renderer.SetSink([&](std::string_view) {
    ++pieces;
    ASSERT_EQ(other.SetColumnItem(0, "written by the sink", pieces), S_OK);
    if (pieces == 1) throw std::runtime_error("from the sink");
  });
  EXPECT_THROW(renderer.Render(window), std::runtime_error);
  // The exception ended the drawing at its first piece, and the sink was not called again while it
  // passed through.
  EXPECT_EQ(pieces, 1);
  std::string joined;
  // The same renderer is used again on purpose: text left over from the broken drawing would
  // appear in front of this one and make it differ from that of a fresh renderer.
  renderer.SetSink([&](std::string_view iPiece) { joined += iPiece; });
  joined += renderer.Render(window);
  EXPECT_EQ(joined, NUVDialogTextRenderer().Render(window));
  // The list can be written to again, so neither the exception nor the second drawing has left it
  // marked as being drawn.
  ASSERT_EQ(list.SetColumnItem(0, "changed once drawn", 1), S_OK);
  EXPECT_EQ(other.GetColumnItem(0, 0).ConvertToUTF8(), "written by the sink");
}

// A sink that gives the renderer another sink (or none) while it is called:
// it finishes as the function it was, and the next pieces go where it said.
TEST(NUVDialogTextRendererSink, ASinkThatReplacesItself_FinishesAndTheRestGoesToTheNewOne) {
  NUVDialog window(nullptr, "Window");
  NUVDlgMultiList list(&window, "Links");
  SetColumns(list, {"Document"});
  for (int r = 1; r <= 9000; ++r) ASSERT_EQ(list.SetColumnItem(0, "Part of the product", r), S_OK);
  const std::string whole = NUVDialogTextRenderer().Render(window);
  // The first round puts another sink in place, the second removes the sink altogether.
  for (const bool none : {false, true}) {
    NUVDialogTextRenderer renderer;
    std::string first;
    std::string later;
    // A capture too large for the function's own room: it lives on the heap,
    // and goes when the function is replaced.
    const std::string label(256, 'x');
    renderer.SetSink([&, label](std::string_view iPiece) {
      if (none) {
        renderer.SetSink(nullptr);
      } else {
        // The new sink refers to the test's own string and to nothing inside the running function,
        // so it stays usable after that function is gone.
        renderer.SetSink([&](std::string_view iLater) { later += iLater; });
      }
      // From here on the function uses its captures after it has been replaced. If the replacement
      // destroyed it at once, the reference and the label would be read from freed memory.
      first += iPiece;
      EXPECT_EQ(label.size(), 256u);
    });
    const std::string rest = renderer.Render(window);
    EXPECT_GE(first.size(), NUVDialogTextRenderer::kPieceBytes);
    // Less than two pieces' worth of text shows that the old sink was called once and that the
    // next piece already went elsewhere.
    EXPECT_LT(first.size(), 2 * NUVDialogTextRenderer::kPieceBytes) << "one piece";
    // Without a sink the remaining drawing comes back from Render, so the rest may be of any size.
    // With a new sink the rest is again less than one piece.
    if (none) {
      EXPECT_TRUE(later.empty());
    } else {
      EXPECT_LT(rest.size(), NUVDialogTextRenderer::kPieceBytes);
    }
    EXPECT_EQ(first + later + rest, whole);
  }
}

}  // namespace
