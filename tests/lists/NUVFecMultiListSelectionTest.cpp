// Selection of NUVFecMultiList: selected rows read back as lines, and the row
// of a line selected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NUVFecListTest.h"

// Each test selects rows or a line on a list of three lines and compares the result with the line
// objects themselves. The newest line shows on top, so _A, added first, stands in row 2 and _C in
// row 0. Rows count from 0, while the list of lines read back counts from 1. Added lines and new
// filters reach the rows only through UpdateVisu, so a test that changes either calls it before it
// relies on the new rows.
class NUVFecSelectionTest : public NUVFecListTest {
 protected:
  // Shown from the top: _C, _B, _A.
  NUVFecSelectionTest() {
    _A = AddLine({"A", "keep"});
    _B = AddLine({"B", "drop"});
    _C = AddLine({"C", "keep"});
    _List.UpdateVisu(1);
  }
  std::vector<int> SelectedRows() const {
    // The count must be read first, since it sizes the buffer that GetSelect fills.
    std::vector<int> rows(static_cast<std::size_t>(_List.GetSelectCount()));
    _List.GetSelect(rows.data(), static_cast<int>(rows.size()));
    return rows;
  }
  NUVFecTestLine* _A;  // borrowed
  NUVFecTestLine* _B;  // borrowed
  NUVFecTestLine* _C;  // borrowed
};

TEST_F(NUVFecSelectionTest, NoSelection_GivesNoLines) {
  EXPECT_EQ(0, _List.GetSelectedLines().Size());
  EXPECT_EQ(nullptr, _List.GetSelectedLine());
}

TEST_F(NUVFecSelectionTest, GetSelectedLines_GivesTheLinesOfTheSelectedRowsInRowOrder) {
  // Given in descending order, so that _C before _A below can only come from the row order.
  ASSERT_EQ(S_OK, _List.UserSelectRows({2, 0}));
  const NUVListValNUVBaseUnknown_var lines = _List.GetSelectedLines();
  ASSERT_EQ(2, lines.Size());
  EXPECT_EQ(_C, lines[1].Get());
  EXPECT_EQ(_A, lines[2].Get());
  EXPECT_EQ(_C, _List.GetSelectedLine());
}

TEST_F(NUVFecSelectionTest, GetSelectedLines_EntriesHoldReferencesOfTheirOwn) {
  const long references = _B->RefCount();
  ASSERT_EQ(S_OK, _List.UserSelectRows({1}));
  {
    // The inner scope ends the value list's life, so its extra reference is gone before the count
    // is read again.
    const NUVListValNUVBaseUnknown_var lines = _List.GetSelectedLines();
    EXPECT_EQ(references + 1, _B->RefCount());
  }
  EXPECT_EQ(_B, _List.GetSelectedLine());
  EXPECT_EQ(references, _B->RefCount());  // the single line is borrowed
}

TEST_F(NUVFecSelectionTest, SetSelectLine_SelectsExactlyTheRowOfThatLine) {
  // Neither row is _B's, so a selection that was extended instead of replaced would show up as
  // three rows.
  ASSERT_EQ(S_OK, _List.UserSelectRows({0, 2}));
  EXPECT_EQ(S_OK, _List.SetSelectLine(_B));
  EXPECT_EQ(std::vector<int>{1}, SelectedRows());
  EXPECT_EQ(_B, _List.GetSelectedLine());
}

TEST_F(NUVFecSelectionTest, SetSelectLine_MatchesTheObjectNotItsTexts) {
  // The twin is never added to the list; only its texts equal _B's.
  NUVFecTestLine* twin = MakeLine({"B", "drop"});
  ASSERT_EQ(S_OK, _List.UserSelectRows({0}));
  EXPECT_EQ(S_OK, _List.SetSelectLine(twin));
  EXPECT_EQ(0, _List.GetSelectCount());
}

TEST_F(NUVFecSelectionTest, SetSelectLine_FilteredOutLineClearsTheSelection) {
  _List.SetColumnFilter(2, "keep");
  _List.UpdateVisu(1);
  // With "drop" filtered out the rows are _C, _A.
  ASSERT_EQ(S_OK, _List.UserSelectRows({0}));
  EXPECT_EQ(S_OK, _List.SetSelectLine(_B));
  EXPECT_EQ(0, _List.GetSelectCount());
  EXPECT_EQ(nullptr, _List.GetSelectedLine());
}

TEST_F(NUVFecSelectionTest, SetSelectLine_NotYetShownLineSelectsNothing) {
  NUVFecTestLine* late = AddLine({"D"});
  EXPECT_EQ(S_OK, _List.SetSelectLine(late));
  EXPECT_EQ(0, _List.GetSelectCount());
  _List.UpdateVisu(1);
  _List.SetSelectLine(late);
  EXPECT_EQ(late, _List.GetSelectedLine());
}

TEST_F(NUVFecSelectionTest, SetSelectLine_LineShownTwiceSelectsTheUpperRow) {
  _List.AddLine(_A);
  _List.UpdateVisu(1);  // _A, _C, _B, _A
  _List.SetSelectLine(_A);
  EXPECT_EQ(std::vector<int>{0}, SelectedRows());
}

TEST_F(NUVFecSelectionTest, SetSelectLine_NullSelectsTheFirstNullEntryIfShown) {
  _List.SetSelectLine(nullptr);
  EXPECT_EQ(0, _List.GetSelectCount());

  _List.AddLine(nullptr);
  _List.AddLine(nullptr);
  _List.UpdateVisu(1);  // null, null, _C, _B, _A
  _List.SetSelectLine(nullptr);
  EXPECT_EQ(std::vector<int>{0}, SelectedRows());
  // A null result also means no selection; the size of 1 below tells a selected null entry from
  // that.
  EXPECT_EQ(nullptr, _List.GetSelectedLine());
  EXPECT_EQ(1, _List.GetSelectedLines().Size());
}

TEST_F(NUVFecSelectionTest, GetSelectedLines_PassesOverRowsThatShowNoLine) {
  // Rows written through the toolkit directly belong to no line.
  _List.SetColumnItem(0, "extra", 4, 64);
  ASSERT_EQ(4, _List.GetLineCount());
  // Row 1 is _B's, row 3 the extra one, so two selected rows give one line.
  ASSERT_EQ(S_OK, _List.UserSelectRows({1, 3}));
  const NUVListValNUVBaseUnknown_var lines = _List.GetSelectedLines();
  ASSERT_EQ(1, lines.Size());
  EXPECT_EQ(_B, lines[1].Get());
}
