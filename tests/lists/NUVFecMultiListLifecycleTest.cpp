// Construction, copies and destruction of NUVFecMultiList, and what every
// operation does with column numbers below 1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "NUVCommand.h"
#include "NUVFecListTest.h"

using ::testing::ElementsAre;

using NUVFecLifecycleTest = NUVFecListTest;

TEST_F(NUVFecLifecycleTest, Construction_MakesAChildOfTheParentDialog) {
  EXPECT_EQ(&_Dialog, _List.GetParent());
  EXPECT_EQ(&_List, _Dialog.FindChild("Links"));
  EXPECT_STREQ(NUVDlgMultiList::ClassName(), _List.IsA());
}

TEST_F(NUVFecLifecycleTest, Construction_RegistersOneCallbackAndDestructionRemovesIt) {
  const int before = NUVCommand::CallbackCount();
  {
    NUVFecMultiList list(&_Dialog, "Other", 0);
    EXPECT_EQ(before + 1, NUVCommand::CallbackCount());
    NUVFecMultiList copy(list);
    EXPECT_EQ(before + 1, NUVCommand::CallbackCount());
  }
  EXPECT_EQ(before, NUVCommand::CallbackCount());
}

TEST_F(NUVFecLifecycleTest, Destruction_ReleasesEveryLineAndRecord) {
  const long atStart = NUVBaseUnknown::LiveObjectCount();
  NUVFecMultiList* list = new NUVFecMultiList(&_Dialog, "Heap", 0);
  ASSERT_NE(nullptr, list);
  const long before = NUVBaseUnknown::LiveObjectCount();
  NUVFecTestLine* line = new NUVFecTestLine({"a"});
  list->AddLine(line);
  line->Release();
  list->AddLine(line);
  ASSERT_EQ(S_OK, list->SetOrderingPriority(2, "a", 1));
  list->SetOrderingColumn(1);
  list->UpdateVisu(1);
  EXPECT_EQ(before + 2, NUVBaseUnknown::LiveObjectCount());  // the line and the record
  list->Release();
  EXPECT_EQ(atStart, NUVBaseUnknown::LiveObjectCount());
}

TEST_F(NUVFecLifecycleTest, Copy_SharesLinesFiltersOrderingAndRows) {
  NUVFecTestLine* line = AddLine({"a", "x"});
  AddLine({"b", "y"});
  AddLine({"c", "x"});
  _List.SetColumnFilter(2, "x");
  _List.SetOrderingColumn(1);
  _List.UpdateVisu(1);
  const long references = line->RefCount();

  NUVFecMultiList copy(_List);
  // The copy's lines hold it; its shown lines are borrowed from them.
  EXPECT_EQ(references + 1, line->RefCount());
  EXPECT_THAT(RowsOf(copy), ElementsAre("a|x|-", "c|x|-"));
  copy.UpdateVisu(1);
  EXPECT_THAT(RowsOf(copy), ElementsAre("a|x|-", "c|x|-"));

  line->SetText(1, "z");
  copy.UpdateVisu(1);
  EXPECT_THAT(RowsOf(copy), ElementsAre("c|x|-", "z|x|-"));
}

TEST_F(NUVFecLifecycleTest, Copy_SharesOrderingRecordsWithTheSource) {
  AddLine({"M"});
  AddLine({"Y"});
  AddLine({"Z"});
  ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, "Z", 1));
  _List.SetOrderingColumn(1);
  NUVFecMultiList copy(_List);

  // A value ranked through the source after the copy ranks in the copy too:
  // Z and Y then compare by rank.
  ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, "Y", 2));
  copy.UpdateVisu(1);
  EXPECT_THAT(RowsOf(copy), ElementsAre("M|-|-", "Z|-|-", "Y|-|-"));
}

TEST_F(NUVFecLifecycleTest, Copy_DoesNotAnswerHeaderClicks) {
  AddLine({"a"});
  AddLine({"b"});
  _List.UpdateVisu(1);
  NUVFecMultiList copy(_List);
  ASSERT_EQ(S_OK, copy.UserActivateColumnHeader(0));
  EXPECT_THAT(RowsOf(copy), ElementsAre("b|-|-", "a|-|-"));
  // The source still does, and only for itself.
  ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(0));
  EXPECT_THAT(Column(1), ElementsAre("a", "b"));
  copy.UpdateVisu(1);
  EXPECT_THAT(RowsOf(copy), ElementsAre("b|-|-", "a|-|-"));
}

TEST_F(NUVFecLifecycleTest, Assignment_TakesTheSourceStateAndKeepsItsOwnCallback) {
  AddLine({"b"});
  AddLine({"a"});
  AddLine({"c"});
  _List.SetColumnFilter(1, "a");
  NUVFecMultiList target(&_Dialog, "Target", 0);
  NUVFecMultiList& result = (target = _List);
  EXPECT_EQ(&target, &result);

  target.UpdateVisu(1);
  EXPECT_THAT(RowsOf(target), ElementsAre("a|-|-"));

  // The target's own header click still reaches it.
  target.SetColumnFilter(1, "");
  ASSERT_EQ(S_OK, target.UserActivateColumnHeader(0));
  EXPECT_THAT(RowsOf(target), ElementsAre("a|-|-", "b|-|-", "c|-|-"));
  EXPECT_EQ(0, _List.GetLineCount());
}

TEST_F(NUVFecLifecycleTest, Assignment_ReleasesTheTargetsFormerLines) {
  NUVFecMultiList target(&_Dialog, "Target", 0);
  NUVFecTestLine* former = new NUVFecTestLine({"former"});
  target.AddLine(former);
  former->Release();
  target.UpdateVisu(1);
  const long before = NUVBaseUnknown::LiveObjectCount();
  target = _List;
  EXPECT_EQ(before - 1, NUVBaseUnknown::LiveObjectCount());
}

// --- column numbers below 1 ---

class NUVFecColumnBelowOneTest : public NUVFecListTest, public ::testing::WithParamInterface<int> {
 protected:
  NUVFecColumnBelowOneTest() {
    _First = AddLine({"a", "1"});
    _Second = AddLine({"b", ""});
  }
  long CallsBelowOne() const {
    return _First->CallsBelowColumnOne() + _Second->CallsBelowColumnOne();
  }
  NUVFecTestLine* _First;   // borrowed
  NUVFecTestLine* _Second;  // borrowed
};

TEST_P(NUVFecColumnBelowOneTest, SetColumnFilter_ChangesNothing) {
  EXPECT_EQ(S_OK, _List.SetColumnFilter(GetParam(), "x"));
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("b", "a"));
  EXPECT_EQ(0, CallsBelowOne());
}

TEST_P(NUVFecColumnBelowOneTest, GetPossibleFilters_GivesTheEmptyEntryAlone) {
  EXPECT_THAT(Texts(_List.GetPossibleFilters(GetParam())), ElementsAre(""));
  EXPECT_EQ(0, CallsBelowOne());
}

TEST_P(NUVFecColumnBelowOneTest, HideIfEmpty_ChangesNothing) {
  EXPECT_EQ(S_OK, _List.HideIfEmpty(GetParam()));
  for (int column = 0; column < 3; ++column) {
    EXPECT_EQ(NUVDlgMultiList::ColumnShown, _List.GetColumnVisibility(column));
  }
  EXPECT_EQ(0, CallsBelowOne());
}

TEST_P(NUVFecColumnBelowOneTest, SetOrderingPriority_FailsAndRecordsNothing) {
  const long before = NUVBaseUnknown::LiveObjectCount();
  EXPECT_EQ(E_FAIL, _List.SetOrderingPriority(GetParam(), "b", 1));
  EXPECT_EQ(before, NUVBaseUnknown::LiveObjectCount());
}

INSTANTIATE_TEST_SUITE_P(Columns, NUVFecColumnBelowOneTest, ::testing::Values(0, -1, -42, INT_MIN));

TEST_F(NUVFecLifecycleTest, SetOrderingColumn_LowestIntSortsWithoutOverflow) {
  // INT_MIN has no absolute value as an int: it is read as the highest
  // column, where these lines have no value.
  AddLine({"a"});
  AddLine({"b"});
  EXPECT_EQ(S_OK, _List.SetOrderingColumn(INT_MIN));
  EXPECT_EQ(S_OK, _List.UpdateVisu(1));
  EXPECT_THAT(Column(1), ElementsAre("b", "a"));
  ExpectNoSortRunning();
}

// A line that the list holds, deleted by its creator: a debug build stops at
// the delete and says why, rather than let the list release freed memory at
// its teardown.
TEST_F(NUVFecLifecycleTest, DeleteOfALineTheListHolds_StopsInADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is made in debug builds";
#else
  NUVFecTestLine* line = new NUVFecTestLine({"a"});
  _List.AddLine(line);
  EXPECT_DEATH(delete line,
               "was destroyed while 2 references to it are held: do not delete an "
               "object that others hold \\(a line that a list holds");
  line->Release();
#endif
}
