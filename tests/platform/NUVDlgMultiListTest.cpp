// Tests of the toolkit's multi-column list: columns, rows filled line after
// line, hidden columns, selection, and what a person's clicks send.
#include <gtest/gtest.h>

#include <climits>

#include <ostream>
#include <string>
#include <vector>

#include "NUVCaseName.h"
#include "NUVDlgMultiList.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The texts of every row of iList, as UTF-8.
Rows RowsOf(const NUVDlgMultiList& iList) {
  Rows rows;
  for (int r = 0; r < iList.GetLineCount(); ++r) {
    std::vector<std::string> row;
    // Every column up to GetColumnCount is read, so each row has the same width and can be
    // compared with a whole table.
    for (int c = 0; c < iList.GetColumnCount(); ++c) {
      row.push_back(iList.GetColumnItem(c, r).ConvertToUTF8());
    }
    rows.push_back(row);
  }
  return rows;
}

// The selected rows of iList, as GetSelect reports them.
std::vector<int> SelectionOf(const NUVDlgMultiList& iList) {
  // The buffer is sized from the count before GetSelect fills it. With nothing selected the vector
  // is empty and its data may be null, which GetSelect accepts for a count of 0.
  std::vector<int> rows(static_cast<std::size_t>(iList.GetSelectCount()));
  EXPECT_EQ(iList.GetSelect(rows.data(), iList.GetSelectCount()), S_OK);
  return rows;
}

// Fills iList after a ClearLine, as the library does: line 1, 2, ... in turn,
// every column of a line before the next.
void Fill(NUVDlgMultiList& iList, const Rows& iRows) {
  iList.ClearLine();
  for (std::size_t r = 0; r < iRows.size(); ++r) {
    for (std::size_t c = 0; c < iRows[r].size(); ++c) {
      // The index r counts from 0 and the line from 1. The first cell of a line adds the row and
      // the others fill it, so the outer loop must go over rows. A failed ASSERT ends only Fill,
      // not the calling test.
      ASSERT_EQ(iList.SetColumnItem(static_cast<int>(c), NUVUnicodeString(iRows[r][c]),
                                    static_cast<int>(r) + 1, 64),
                S_OK);
    }
  }
}

// A list that counts the notifications it receives from itself, registered
// the way the library's list registers its header callback.
class ListeningList : public NUVDlgMultiList {
 public:
  explicit ListeningList(NUVDialog* iParent) : NUVDlgMultiList(iParent, "LinkList") {
    // Each callback is tied to one notification of this list, with the list as both sender and
    // receiver. The casts to the base method type hold because the receiver really is a
    // ListeningList.
    AddAnalyseNotificationCB(this, GetListColumnActivateNotification(),
                             static_cast<NUVCommandMethod>(&ListeningList::OnColumnActivate),
                             nullptr);
    AddAnalyseNotificationCB(this, GetListSelectNotification(),
                             static_cast<NUVCommandMethod>(&ListeningList::OnSelect), nullptr);
  }
  ~ListeningList() override {
    // The callbacks are removed here, while the base part still exists and can hand out its
    // notifications; this body runs before the base destructor.
    RemoveAnalyseNotificationCB(this, GetListColumnActivateNotification());
    RemoveAnalyseNotificationCB(this, GetListSelectNotification());
  }

  std::vector<int> _ActivatedColumns;         // GetSelectedColumn as each callback saw it
  std::vector<std::vector<int>> _Selections;  // the selection as each callback saw it
  // Both callbacks append here, so its size is the total number of notifications received, of
  // either kind.
  std::vector<NUVCommand*> _Senders;          // borrowed

 private:
  void OnColumnActivate(NUVCommand* iSender, NUVNotification* iNotification, void*) {
    EXPECT_EQ(iNotification, GetListColumnActivateNotification());
    _Senders.push_back(iSender);
    _ActivatedColumns.push_back(GetSelectedColumn());
  }
  void OnSelect(NUVCommand* iSender, NUVNotification* iNotification, void*) {
    EXPECT_EQ(iNotification, GetListSelectNotification());
    _Senders.push_back(iSender);
    // The selection is read during the callback, so the record shows whether the list had already
    // changed when it notified.
    _Selections.push_back(SelectionOf(*this));
  }
};

const NUVUnicodeString kTitles[] = {"Pointing document", "Pointed document", "Status"};

const Rows kThreeLinks = {{"Engine.product", "Bolt.part", "OK"},
                          {"Engine.product", "Nut.part", "Broken"},
                          {"Gearbox.product", "-", "Missing"}};

class NUVDlgMultiListState : public ::testing::Test {
 protected:
  // The titles are set here and not in a constructor because ASSERT returns from the function,
  // which a constructor does not allow. Without columns, every cell write would be refused.
  void SetUp() override { ASSERT_EQ(_List.SetColumnTitles(3, kTitles), S_OK); }

  // The window comes first because the list is built with its address and has to be destroyed
  // before it.
  NUVDialog _Window{nullptr, "LinksWindow"};
  NUVDlgMultiList _List{&_Window, "LinkList"};
};

// --- columns ---

TEST_F(NUVDlgMultiListState, ColumnTitles_AreKeptAndEveryColumnIsShown) {
  EXPECT_EQ(_List.GetColumnCount(), 3);
  EXPECT_EQ(_List.GetVisibleColumnCount(), 3);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(_List.GetColumnTitle(c), kTitles[c]);
    EXPECT_EQ(_List.GetColumnVisibility(c), NUVDlgMultiList::ColumnShown);
  }
  EXPECT_TRUE(_List.GetColumnTitle(-1).IsNull());
  EXPECT_TRUE(_List.GetColumnTitle(3).IsNull());
  // Outside the columns the answer is 0, a value that SetColumnVisibility refuses, so it cannot be
  // mistaken for shown or hidden.
  EXPECT_EQ(_List.GetColumnVisibility(3), 0);
}

TEST_F(NUVDlgMultiListState, ColumnTitles_ResetRowsSelectionVisibilityAndSelectedColumn) {
  Fill(_List, kThreeLinks);
  const int rows[] = {1};
  _List.SetSelect(rows, 1, 1);
  // Column 1 is hidden because that index also exists among the two new columns; otherwise the
  // later check could not tell a reset from a column that was dropped.
  _List.SetColumnVisibility(1, NUVDlgMultiList::ColumnHidden);
  _List.UserActivateColumnHeader(0);

  const NUVUnicodeString two[] = {"Name", "Value"};
  ASSERT_EQ(_List.SetColumnTitles(2, two), S_OK);

  EXPECT_EQ(_List.GetColumnCount(), 2);
  EXPECT_EQ(_List.GetLineCount(), 0);
  EXPECT_EQ(_List.GetSelectCount(), 0);
  EXPECT_EQ(_List.GetColumnVisibility(1), NUVDlgMultiList::ColumnShown);
  EXPECT_EQ(_List.GetSelectedColumn(), -1);
}

TEST_F(NUVDlgMultiListState, ColumnTitles_WithABadCountOrNoTitlesChangeNothing) {
  Fill(_List, kThreeLinks);
  EXPECT_EQ(_List.SetColumnTitles(-1, kTitles), E_INVALIDARG);
  // Null titles are refused for a count of 2, though they are accepted for a count of 0, where
  // there is nothing to read.
  EXPECT_EQ(_List.SetColumnTitles(2, nullptr), E_INVALIDARG);
  EXPECT_EQ(_List.GetColumnCount(), 3);
  EXPECT_EQ(RowsOf(_List), kThreeLinks);
}

TEST(NUVDlgMultiListColumns, NoColumnsAtAllIsAccepted) {
  NUVDlgMultiList list(nullptr, "Empty");
  EXPECT_EQ(list.SetColumnTitles(0, nullptr), S_OK);
  EXPECT_EQ(list.GetVisibleColumnCount(), 0);
  // With no columns even column 0 is out of range, and the refused call must not leave an empty
  // row behind.
  EXPECT_EQ(list.SetColumnItem(0, "x", 1), E_INVALIDARG);
  EXPECT_EQ(list.GetLineCount(), 0);
}

// --- rows ---

TEST_F(NUVDlgMultiListState, SetColumnItem_FillsTheRowsLineAfterLine) {
  Fill(_List, kThreeLinks);
  EXPECT_EQ(_List.GetLineCount(), 3);
  EXPECT_EQ(RowsOf(_List), kThreeLinks);
}

TEST_F(NUVDlgMultiListState, SetColumnItem_OnTheNextLineAddsARowWhoseOtherCellsAreEmpty) {
  // Writing the last column first shows that a new row gets its full width at once, whichever cell
  // creates it.
  ASSERT_EQ(_List.SetColumnItem(2, "OK", 1), S_OK);
  EXPECT_EQ(RowsOf(_List), (Rows{{"", "", "OK"}}));
}

TEST_F(NUVDlgMultiListState, SetColumnItem_OnAnExistingLineReplacesThatCellOnly) {
  Fill(_List, kThreeLinks);
  ASSERT_EQ(_List.SetColumnItem(1, "Washer.part", 2), S_OK);
  Rows expected = kThreeLinks;
  expected[1][1] = "Washer.part";
  EXPECT_EQ(RowsOf(_List), expected);
}

TEST_F(NUVDlgMultiListState, SetColumnItem_KeepsAnEmptyTextAsIt) {
  Fill(_List, {{"", "Bolt.part", ""}});
  EXPECT_TRUE(_List.GetColumnItem(0, 0).IsNull());
  EXPECT_TRUE(_List.GetColumnItem(2, 0).IsNull());
}

// The line is in SetColumnItem's numbering, from 1; the reading test converts it.
struct OutOfRangeCell {
  const char* name;
  int column;
  int line;
  // As a friend defined in the struct, this is found by argument type, and GoogleTest uses it to
  // print the cell on failure.
  friend void PrintTo(const OutOfRangeCell& iCell, std::ostream* oOut) {
    *oOut << "column " << iCell.column << ", line " << iCell.line;
  }
};

class NUVDlgMultiListOutOfRange : public NUVDlgMultiListState,
                                  public ::testing::WithParamInterface<OutOfRangeCell> {};

TEST_P(NUVDlgMultiListOutOfRange, SetColumnItemChangesNothing) {
  Fill(_List, kThreeLinks);
  const OutOfRangeCell cell = GetParam();
  EXPECT_EQ(_List.SetColumnItem(cell.column, "X", cell.line), E_INVALIDARG);
  EXPECT_EQ(RowsOf(_List), kThreeLinks);
}

TEST_P(NUVDlgMultiListOutOfRange, GetColumnItemIsEmpty) {
  Fill(_List, kThreeLinks);
  const OutOfRangeCell cell = GetParam();
  EXPECT_TRUE(_List.GetColumnItem(cell.column, cell.line - 1).IsNull());
}

// Lines count from 1; three rows are filled, so line 4 would add a row.
INSTANTIATE_TEST_SUITE_P(Cells, NUVDlgMultiListOutOfRange,
                         ::testing::Values(OutOfRangeCell{"ColumnBelowZero", -1, 1},
                                           OutOfRangeCell{"ColumnPastTheLast", 3, 1},
                                           OutOfRangeCell{"ColumnFarPastTheLast", 1000, 2},
                                           OutOfRangeCell{"LineZero", 0, 0},
                                           OutOfRangeCell{"LineBelowZero", 1, -5},
                                           OutOfRangeCell{"LineSkippingOne", 0, 5},
                                           OutOfRangeCell{"LineFarAway", 2, 1000000}),
                         NUVCaseName());

TEST_F(NUVDlgMultiListState, ClearLine_DropsRowsAndSelectionButKeepsTheColumns) {
  Fill(_List, kThreeLinks);
  const int rows[] = {0, 2};
  _List.SetSelect(rows, 2, 1);

  _List.ClearLine();

  EXPECT_EQ(_List.GetLineCount(), 0);
  EXPECT_EQ(_List.GetSelectCount(), 0);
  EXPECT_EQ(_List.GetColumnCount(), 3);
  EXPECT_TRUE(_List.GetColumnItem(0, 0).IsNull());
  Fill(_List, {{"A.part", "B.part", "OK"}});
  EXPECT_EQ(RowsOf(_List), (Rows{{"A.part", "B.part", "OK"}}));
}

TEST_F(NUVDlgMultiListState, ReserveLines_KeepsRowsSelectionAndColumns) {
  Fill(_List, kThreeLinks);
  const int rows[] = {0, 2};
  _List.SetSelect(rows, 2, 1);

  // The counts lie below, at and above the three rows present: reserving less than is there must
  // not shrink the list, and reserving more must not add rows.
  for (int count : {0, 1, 3, 1000}) {
    EXPECT_EQ(_List.ReserveLines(count), S_OK) << count;
    EXPECT_EQ(RowsOf(_List), kThreeLinks) << count;
    EXPECT_EQ(SelectionOf(_List), (std::vector<int>{0, 2})) << count;
    EXPECT_EQ(_List.GetColumnCount(), 3) << count;
  }
  // Even after room for 1000 the next line is 4, because reserved room does not count as rows.
  ASSERT_EQ(_List.SetColumnItem(0, "Axle.part", 4), S_OK);
  EXPECT_EQ(_List.GetLineCount(), 4);
}

TEST_F(NUVDlgMultiListState, ReserveLines_ThenFillGivesTheSameRows) {
  _List.ClearLine();
  ASSERT_EQ(_List.ReserveLines(static_cast<int>(kThreeLinks.size())), S_OK);
  // If reserving added rows, the count would be 3 here already.
  EXPECT_EQ(_List.GetLineCount(), 0);
  Fill(_List, kThreeLinks);
  EXPECT_EQ(RowsOf(_List), kThreeLinks);
}

TEST_F(NUVDlgMultiListState, ReserveLines_BelowZeroChangesNothing) {
  Fill(_List, kThreeLinks);
  const int rows[] = {1};
  // A selection is made first so that the test can show that a refused call leaves it alone as
  // well as the rows.
  _List.SetSelect(rows, 1, 1);
  EXPECT_EQ(_List.ReserveLines(-1), E_INVALIDARG);
  EXPECT_EQ(_List.ReserveLines(-1000000), E_INVALIDARG);
  EXPECT_EQ(RowsOf(_List), kThreeLinks);
  EXPECT_EQ(SelectionOf(_List), (std::vector<int>{1}));
}

// Room that the memory cannot hold (INT_MAX rows of 4096 columns, more than
// any machine has): no exception leaves the toolkit, the answer says so, and
// nothing changes.
TEST_F(NUVDlgMultiListState, ReserveLines_MoreThanTheMemoryHoldsChangesNothing) {
  NUVDlgMultiList wide(nullptr, "Wide");
  const std::vector<NUVUnicodeString> titles(4096, NUVUnicodeString("T"));
  ASSERT_EQ(wide.SetColumnTitles(4096, titles.data()), S_OK);
  // INT_MAX rows of 4096 columns come to about 8.8 million million cells. The failure has to come
  // back as a result code, not as an exception.
  EXPECT_EQ(wide.ReserveLines(INT_MAX), E_OUTOFMEMORY);
  ASSERT_EQ(wide.SetColumnItem(0, "Axle.part", 1), S_OK);
  EXPECT_EQ(wide.GetLineCount(), 1);
}

TEST(NUVDlgMultiListColumns, ReserveLines_WithoutColumnsIsAccepted) {
  NUVDlgMultiList list(nullptr, "Empty");
  // Reserving needs no columns, unlike writing a cell, and the list stays empty.
  EXPECT_EQ(list.ReserveLines(10), S_OK);
  EXPECT_EQ(list.GetLineCount(), 0);
}

// --- hidden columns ---

TEST_F(NUVDlgMultiListState, HiddenColumn_StillCountsAndShowsItsTextsAgainWhenShown) {
  ASSERT_EQ(_List.SetColumnVisibility(1, NUVDlgMultiList::ColumnHidden), S_OK);
  EXPECT_EQ(_List.GetColumnVisibility(1), NUVDlgMultiList::ColumnHidden);
  // Despite its name, this count includes the hidden column: it stays 3. A caller that loops up to
  // it still writes every column.
  EXPECT_EQ(_List.GetVisibleColumnCount(), 3);

  // Refilled while hidden, as the library does, every column up to the count.
  Fill(_List, kThreeLinks);

  ASSERT_EQ(_List.SetColumnVisibility(1, NUVDlgMultiList::ColumnShown), S_OK);
  EXPECT_EQ(_List.GetColumnVisibility(1), NUVDlgMultiList::ColumnShown);
  EXPECT_EQ(RowsOf(_List), kThreeLinks);
}

TEST_F(NUVDlgMultiListState, Visibility_OtherThanShownOrHiddenOrOutsideTheColumnsChangesNothing) {
  // Column 2 is hidden beforehand, so a refused value that fell back to shown would be noticed at
  // the end.
  _List.SetColumnVisibility(2, NUVDlgMultiList::ColumnHidden);
  // None of these values is ColumnShown or ColumnHidden, so the visibility is not a plain true or
  // false: both 0 and 1 are refused.
  for (int value : {0, 1, 3, 5, -2}) {
    EXPECT_EQ(_List.SetColumnVisibility(2, value), E_INVALIDARG) << value;
  }
  EXPECT_EQ(_List.SetColumnVisibility(-1, NUVDlgMultiList::ColumnHidden), E_INVALIDARG);
  EXPECT_EQ(_List.SetColumnVisibility(3, NUVDlgMultiList::ColumnHidden), E_INVALIDARG);

  EXPECT_EQ(_List.GetColumnVisibility(0), NUVDlgMultiList::ColumnShown);
  EXPECT_EQ(_List.GetColumnVisibility(1), NUVDlgMultiList::ColumnShown);
  EXPECT_EQ(_List.GetColumnVisibility(2), NUVDlgMultiList::ColumnHidden);
}

// --- selection ---

class NUVDlgMultiListSelection : public NUVDlgMultiListState {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, since it creates the columns that Fill writes to.
    NUVDlgMultiListState::SetUp();
    Fill(_List, {{"a", "", ""}, {"b", "", ""}, {"c", "", ""}, {"d", "", ""}, {"e", "", ""}});
  }
  // Rows count from 0. With iReplace 1 the rows given become the whole selection; with 0 they are
  // added to it.
  HRESULT Select(std::vector<int> iRows, int iReplace) {
    return _List.SetSelect(iRows.data(), static_cast<int>(iRows.size()), iReplace);
  }
};

TEST_F(NUVDlgMultiListSelection, IsReportedInAscendingOrderWithoutRepeats) {
  // The input is unordered and names row 0 twice; the list reports 0, 2, 4 and a count of 3.
  ASSERT_EQ(Select({4, 0, 2, 0}, 1), S_OK);
  EXPECT_EQ(_List.GetSelectCount(), 3);
  EXPECT_EQ(SelectionOf(_List), (std::vector<int>{0, 2, 4}));
}

TEST_F(NUVDlgMultiListSelection, ReplaceDropsThePreviousRows) {
  Select({0, 1}, 1);
  ASSERT_EQ(Select({3}, 1), S_OK);
  EXPECT_EQ(SelectionOf(_List), (std::vector<int>{3}));
}

TEST_F(NUVDlgMultiListSelection, AddMergesWithThePreviousRows) {
  Select({1, 4}, 1);
  // Rows 1 and 4 are selected already. Adding 3 and 1 gives 1, 3, 4: row 1 is not repeated and 3
  // takes its place in the order.
  ASSERT_EQ(Select({3, 1}, 0), S_OK);
  EXPECT_EQ(SelectionOf(_List), (std::vector<int>{1, 3, 4}));
}

TEST_F(NUVDlgMultiListSelection, ReplaceWithNoRowsUnselectsAll) {
  Select({1, 4}, 1);
  // A null pointer goes through because the count is 0; with a count of 1 it is refused.
  ASSERT_EQ(_List.SetSelect(nullptr, 0, 1), S_OK);
  EXPECT_EQ(_List.GetSelectCount(), 0);
}

TEST_F(NUVDlgMultiListSelection, ARowOutsideTheListOrABadCountChangesNothing) {
  Select({1, 3}, 1);
  // Row 0 is valid and row 5 is just past the last, yet the call is refused as a whole. Checking
  // has to come before replacing, or rows 1 and 3 would already be lost.
  EXPECT_EQ(Select({0, 5}, 1), E_INVALIDARG);
  EXPECT_EQ(Select({-1}, 0), E_INVALIDARG);
  const int rows[] = {0};
  EXPECT_EQ(_List.SetSelect(rows, -1, 1), E_INVALIDARG);
  EXPECT_EQ(_List.SetSelect(nullptr, 1, 1), E_INVALIDARG);
  EXPECT_EQ(SelectionOf(_List), (std::vector<int>{1, 3}));
}

TEST_F(NUVDlgMultiListSelection, GetSelectWritesNoMoreThanAskedNorMoreThanSelected) {
  Select({0, 2, 4}, 1);
  // The value -7 can never be a row, so any element that still holds it was not written.
  int fewer[3] = {-7, -7, -7};
  // Three rows are selected but two are asked for: the lowest two are written and the third
  // element stays as it was.
  ASSERT_EQ(_List.GetSelect(fewer, 2), S_OK);
  EXPECT_EQ(std::vector<int>(fewer, fewer + 3), (std::vector<int>{0, 2, -7}));

  int more[5] = {-7, -7, -7, -7, -7};
  // Asking for more than is selected is no error. The two extra elements stay untouched, so a
  // caller needs GetSelectCount to know how many are valid.
  ASSERT_EQ(_List.GetSelect(more, 5), S_OK);
  EXPECT_EQ(std::vector<int>(more, more + 5), (std::vector<int>{0, 2, 4, -7, -7}));

  EXPECT_EQ(_List.GetSelect(nullptr, 0), S_OK);
  // A null buffer is refused as soon as at least one row is asked for.
  EXPECT_EQ(_List.GetSelect(nullptr, 1), E_INVALIDARG);
  EXPECT_EQ(_List.GetSelect(more, -1), E_INVALIDARG);
}

TEST_F(NUVDlgMultiListSelection, ClearSelectUnselectsAllAndKeepsTheRows) {
  Select({0, 2}, 1);
  _List.ClearSelect();
  EXPECT_EQ(_List.GetSelectCount(), 0);
  EXPECT_EQ(_List.GetLineCount(), 5);
}

// --- what a person does ---

class NUVDlgMultiListUser : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(_List.SetColumnTitles(3, kTitles), S_OK);
    Fill(_List, kThreeLinks);
  }

  NUVDialog _Window{nullptr, "LinksWindow"};
  ListeningList _List{&_Window};
};

TEST_F(NUVDlgMultiListUser, ActivatingAHeaderSelectsTheColumnBeforeTheCallbackRuns) {
  ASSERT_EQ(_List.UserActivateColumnHeader(1), S_OK);
  ASSERT_EQ(_List.UserActivateColumnHeader(2), S_OK);
  // Activating the same header again still notifies, although the selected column does not change;
  // a listener can use the repeat.
  ASSERT_EQ(_List.UserActivateColumnHeader(2), S_OK);

  EXPECT_EQ(_List.GetSelectedColumn(), 2);
  EXPECT_EQ(_List._ActivatedColumns, (std::vector<int>{1, 2, 2}));
  // The parentheses matter: they build a vector of three copies of the list's address, one per
  // activation.
  EXPECT_EQ(_List._Senders, (std::vector<NUVCommand*>(3, &_List)));
}

TEST_F(NUVDlgMultiListUser, AHiddenOrMissingHeaderCannotBeActivated) {
  // A valid activation comes first, so the checks can tell that the refused ones leave column 0
  // selected and do not set it back to -1.
  _List.UserActivateColumnHeader(0);
  _List.SetColumnVisibility(1, NUVDlgMultiList::ColumnHidden);

  EXPECT_EQ(_List.UserActivateColumnHeader(1), E_INVALIDARG);
  EXPECT_EQ(_List.UserActivateColumnHeader(3), E_INVALIDARG);
  EXPECT_EQ(_List.UserActivateColumnHeader(-1), E_INVALIDARG);

  EXPECT_EQ(_List.GetSelectedColumn(), 0);
  EXPECT_EQ(_List._ActivatedColumns, (std::vector<int>{0}));
}

TEST_F(NUVDlgMultiListUser, SelectedColumnIsMinusOneBeforeAnyHeaderIsActivated) {
  EXPECT_EQ(_List.GetSelectedColumn(), -1);
  EXPECT_TRUE(_List._ActivatedColumns.empty());
}

TEST_F(NUVDlgMultiListUser, SelectingRowsReplacesTheSelectionAndNotifies) {
  const int first[] = {0};
  _List.SetSelect(first, 1, 1);  // a program's selection sends nothing
  EXPECT_TRUE(_List._Selections.empty());

  // Two rows picked together give one notification, not two. The callback already sees them in
  // ascending order, 1 and 2, with the earlier row 0 gone.
  ASSERT_EQ(_List.UserSelectRows({2, 1}), S_OK);

  EXPECT_EQ(SelectionOf(_List), (std::vector<int>{1, 2}));
  EXPECT_EQ(_List._Selections, (std::vector<std::vector<int>>{{1, 2}}));
  EXPECT_EQ(_List._Senders, (std::vector<NUVCommand*>{&_List}));
}

TEST_F(NUVDlgMultiListUser, SelectingARowOutsideTheListDoesNothing) {
  _List.UserSelectRows({1});
  // Row 0 exists but row 3 does not, so nothing is taken over: row 1 stays selected, and the
  // single recorded selection is the one from the first call.
  EXPECT_EQ(_List.UserSelectRows({0, 3}), E_INVALIDARG);
  EXPECT_EQ(SelectionOf(_List), (std::vector<int>{1}));
  EXPECT_EQ(_List._Selections.size(), 1u);
}

TEST_F(NUVDlgMultiListUser, ACallbackRemovedByTheListIsNotCalled) {
  // Only the header callback goes; the column is still selected below because that happens in the
  // list and not in a callback. The destructor repeats this removal later.
  _List.RemoveAnalyseNotificationCB(&_List, _List.GetListColumnActivateNotification());
  ASSERT_EQ(_List.UserActivateColumnHeader(0), S_OK);
  EXPECT_EQ(_List.GetSelectedColumn(), 0);
  EXPECT_TRUE(_List._ActivatedColumns.empty());
}

// --- copies ---

TEST_F(NUVDlgMultiListUser, ACopyHasTheStateButNeitherTheNotificationsNorTheCallbacks) {
  _List.SetColumnVisibility(2, NUVDlgMultiList::ColumnHidden);
  _List.UserActivateColumnHeader(1);
  _List.UserSelectRows({0, 2});
  // Two calls so far, one from the header and one from the rows. Any growth after this point would
  // come from the copy.
  const std::size_t callsBefore = _List._Senders.size();

  // The copy is a plain NUVDlgMultiList. Copied callbacks would still have _List as their
  // receiver, and its records would grow when the copy is used.
  NUVDlgMultiList copy(_List);

  EXPECT_EQ(copy.GetParent(), &_Window);
  EXPECT_EQ(RowsOf(copy), kThreeLinks);
  EXPECT_EQ(SelectionOf(copy), (std::vector<int>{0, 2}));
  EXPECT_EQ(copy.GetColumnVisibility(2), NUVDlgMultiList::ColumnHidden);
  EXPECT_EQ(copy.GetColumnTitle(0), kTitles[0]);
  EXPECT_EQ(copy.GetSelectedColumn(), 1);
  EXPECT_NE(copy.GetListColumnActivateNotification(), _List.GetListColumnActivateNotification());
  EXPECT_NE(copy.GetListSelectNotification(), _List.GetListSelectNotification());

  // Both kinds of click are made on the copy; neither may reach the original's records or change
  // its selected column.
  copy.UserActivateColumnHeader(0);
  copy.UserSelectRows({1});
  EXPECT_EQ(_List._Senders.size(), callsBefore);
  EXPECT_EQ(_List.GetSelectedColumn(), 1);
}

TEST_F(NUVDlgMultiListUser, AssignmentCopiesTheStateAndKeepsTheTargetsCallbacks) {
  // The source differs from the target in columns, rows, selection and selected column, so each
  // check below can only pass if that part was really copied.
  NUVDlgMultiList source(&_Window, "Source");
  const NUVUnicodeString two[] = {"Name", "Value"};
  source.SetColumnTitles(2, two);
  Fill(source, {{"x", "1"}, {"y", "2"}});
  source.UserActivateColumnHeader(1);
  const int rows[] = {1};
  source.SetSelect(rows, 1, 1);

  // The cast picks the base assignment, as the generated one for ListeningList takes only another
  // ListeningList. The test's record vectors stay as they are.
  static_cast<NUVDlgMultiList&>(_List) = source;

  EXPECT_EQ(_List.GetIdentifier(), NUVString("LinkList"));
  EXPECT_EQ(_List.GetColumnCount(), 2);
  EXPECT_EQ(RowsOf(_List), (Rows{{"x", "1"}, {"y", "2"}}));
  EXPECT_EQ(SelectionOf(_List), (std::vector<int>{1}));
  EXPECT_EQ(_List.GetSelectedColumn(), 1);

  // The single entry 0 shows two things: the target's callback survived the assignment, and the
  // copied selected column 1 arrived without sending a notification.
  _List.UserActivateColumnHeader(0);
  EXPECT_EQ(_List._ActivatedColumns, (std::vector<int>{0}));
}

}  // namespace
