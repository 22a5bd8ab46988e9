// Ordering of NUVFecMultiList: header clicks, the ordering column, value
// rankings, the comparison functions, and sorts that meet odd lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "NUVAllocationHook.h"
#include "NUVCaseName.h"
#include "NUVFecListTest.h"

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

class NUVFecOrderingTest : public NUVFecListTest {
 protected:
  // Lines whose filter-step order (the reverse of this one) is not sorted in
  // any column.
  NUVFecOrderingTest() {
    // Lines are shown last added first, so before a sort the columns read a c b, 1 3 2 and y x z.
    // None of these runs up or down, so a sort that did nothing would not pass for a sorted
    // result.
    AddLine({"b", "2", "z"});
    AddLine({"c", "3", "x"});
    AddLine({"a", "1", "y"});
  }
};

TEST_F(NUVFecOrderingTest, HeaderClicks_AlternateDirectionAndANewColumnStartsAscending) {
  // The header index counts from 0 while Column counts from 1, so index 1 sorts the texts that
  // Column(2) gives. The click refreshes by itself: no UpdateVisu is needed before the rows are
  // read.
  ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(1));
  EXPECT_THAT(Column(2), ElementsAre("1", "2", "3"));
  ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(1));
  EXPECT_THAT(Column(2), ElementsAre("3", "2", "1"));
  ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(1));
  EXPECT_THAT(Column(2), ElementsAre("1", "2", "3"));
  // The last click left column 2 ascending, so a direction that was merely toggled would start
  // column 3 descending, as z y x.
  ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(2));
  EXPECT_THAT(Column(3), ElementsAre("x", "y", "z"));
  ExpectNoSortRunning();
}

TEST_F(NUVFecOrderingTest, HeaderClick_RefiltersAndDropsTheSelection) {
  _List.UpdateVisu(1);
  // Row 0 is line a, which the filter set next hides. The click has to apply that pending filter
  // as well as sort, and no selected row may survive to point at another line.
  ASSERT_EQ(S_OK, _List.UserSelectRows({0}));
  _List.SetColumnFilter(1, "c");
  ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(0));
  EXPECT_THAT(Rows(), ElementsAre("c|3|x"));
  EXPECT_EQ(0, _List.GetSelectCount());
}

struct NUVFecOrderingCase {
  // The sign is the direction and the absolute value the column, counted from 1; 0 asks for no
  // sort.
  int order;
  std::vector<std::string> column1;
  friend void PrintTo(const NUVFecOrderingCase& iCase, std::ostream* oOut) { *oOut << iCase.order; }
};

class NUVFecOrderingColumnTest : public NUVFecOrderingTest,
                                 public ::testing::WithParamInterface<NUVFecOrderingCase> {};

TEST_P(NUVFecOrderingColumnTest, SetOrderingColumn_SortsAtTheNextRecompute) {
  _List.UpdateVisu(1);
  const std::vector<std::string> before = Column(1);
  EXPECT_EQ(S_OK, _List.SetOrderingColumn(GetParam().order));
  // Setting the order leaves the shown rows alone; they move only at the next UpdateVisu.
  EXPECT_EQ(before, Column(1));
  _List.UpdateVisu(1);
  EXPECT_EQ(GetParam().column1, Column(1));
  ExpectNoSortRunning();
}

INSTANTIATE_TEST_SUITE_P(
    Orders, NUVFecOrderingColumnTest,
    ::testing::Values(NUVFecOrderingCase{0, {"a", "c", "b"}},    // filter-step order
                      NUVFecOrderingCase{1, {"a", "b", "c"}},    // ascending by column 1
                      NUVFecOrderingCase{-1, {"c", "b", "a"}},   // descending by column 1
                      NUVFecOrderingCase{3, {"c", "a", "b"}},    // ascending by column 3
                      NUVFecOrderingCase{-3, {"b", "a", "c"}},   // descending by column 3
                      NUVFecOrderingCase{7, {"a", "c", "b"}}));  // no values: all equal

// The sort has to be stable. The filter step gives b5, b4, a1, c3, b2; sorting by column 1 moves
// a1 to the front and c3 to the end, and the three b lines stay as 5, 4, 2.
TEST_F(NUVFecOrderingTest, Sort_LinesWithEqualTextsKeepTheFilterStepOrder) {
  AddLine({"b", "4"});
  AddLine({"b", "5"});
  _List.SetOrderingColumn(1);
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(2), ElementsAre("1", "5", "4", "2", "3"));
}

TEST_F(NUVFecOrderingTest, Sort_AsksOnlyTheOrderingColumn) {
  SetColumns(0);
  _List.SetOrderingColumn(-2);
  // The counters are cleared last, so that they cover this refresh alone and not the calls made
  // while the list was set up.
  ResetCalls();
  _List.UpdateVisu(1);
  for (const NUVBaseUnknown_var& held : _Held) {
    const NUVFecTestLine* line = static_cast<NUVFecTestLine*>(held.Get());
    EXPECT_GT(line->Calls(2), 0);
    // The count for column 2 equals the count for the whole line, so no other column was read.
    // Order -2 must also reach the line as column 2, without its sign.
    EXPECT_EQ(line->Calls(2), line->AllCalls());
  }
}

// --- rankings ---

class NUVFecRankingTest : public NUVFecListTest {
 protected:
  // Gives the first column whatever column iOrder names, so a sort by column 2 is still read
  // through the texts of column 1.
  std::vector<std::string> SortedBy(int iOrder) {
    _List.SetOrderingColumn(iOrder);
    _List.UpdateVisu(1);
    return Column(1);
  }
};

// A ranking case: lines, the ranks given in order, and the first column
// after each sort.
struct NUVFecRankingCase {
  const char* name;
  std::vector<std::vector<const char*>> lines;  // one or two texts each
  struct Rank {
    int column;
    const char* value;
    int number;
  };
  // Given in this order, which matters: with equal numbers, or a value given twice, the result
  // depends on which call came first.
  std::vector<Rank> ranks;
  struct Sort {
    int order;
    std::vector<std::string> column1;
  };
  // Run one after the other on the same list, so each sort also has to be independent of the rows
  // the previous one left.
  std::vector<Sort> sorts;
};

class NUVFecRankingCaseTest : public NUVFecRankingTest,
                              public ::testing::WithParamInterface<NUVFecRankingCase> {};

TEST_P(NUVFecRankingCaseTest, Ranking) {
  for (const std::vector<const char*>& line : GetParam().lines) {
    // AddLine takes a braced list, which cannot be built from a vector, so the two lengths are
    // written out. An entry with no text would be read past its end.
    line.size() == 1 ? AddLine({line[0]}) : AddLine({line[0], line[1]});
  }
  for (const NUVFecRankingCase::Rank& rank : GetParam().ranks) {
    ASSERT_EQ(S_OK, _List.SetOrderingPriority(rank.column, rank.value, rank.number));
  }
  for (const NUVFecRankingCase::Sort& sort : GetParam().sorts) {
    EXPECT_EQ(SortedBy(sort.order), sort.column1) << "ordered by " << sort.order;
  }
}

// Equal numbers: Y given after X with the same 5 goes in front of it, so Y comes first. Repeated
// value: B 1, A 2, B 3 are kept as three entries, and B takes its rank from the first, so it stays
// before A. In the last case column 4 ties every line and gives C B A, the filter-step order,
// although the sort before it left A B C.
INSTANTIATE_TEST_SUITE_P(
    Rankings, NUVFecRankingCaseTest,
    ::testing::Values(NUVFecRankingCase{"LowerNumberFirstAndReversedWhenDescending",
                                        {{"A"}, {"B"}, {"A"}, {"B"}},
                                        {{1, "B", 1}, {1, "A", 2}},
                                        {{1, {"B", "B", "A", "A"}}, {-1, {"A", "A", "B", "B"}}}},
                      NUVFecRankingCase{"EqualNumbersPutTheValueSetLastFirst",
                                        {{"X"}, {"Y"}},
                                        {{1, "X", 5}, {1, "Y", 5}},
                                        {{1, {"Y", "X"}}}},
                      NUVFecRankingCase{"FirstOccurrenceOfARepeatedValueGivesItsRank",
                                        {{"A"}, {"B"}},
                                        {{1, "B", 1}, {1, "A", 2}, {1, "B", 3}},
                                        {{1, {"B", "A"}}}},
                      // M and N are less than Y and Z by text; Z ranks before Y.
                      NUVFecRankingCase{"UnrankedValueComparesByText",
                                        {{"Z"}, {"M"}, {"Y"}, {"N"}},
                                        {{1, "Z", 1}, {1, "Y", 2}},
                                        {{1, {"M", "N", "Z", "Y"}}, {-1, {"Y", "Z", "N", "M"}}}},
                      // Column 1 has no record; column 4 has no values: all equal.
                      NUVFecRankingCase{
                          "BelongsToItsColumnOnly",
                          {{"A", "A"}, {"B", "B"}, {"C", "C"}},
                          {{2, "B", 1}, {2, "A", 2}, {2, "C", 3}},
                          {{1, {"A", "B", "C"}}, {4, {"C", "B", "A"}}, {2, {"B", "A", "C"}}}}),
    NUVCaseName());

TEST_F(NUVFecRankingTest, SetOrderingPriority_FailedRecordAllocationRecordsNothing) {
  AddLine({"A"});
  AddLine({"B"});
  NUVAllocationHook::FailAt(1);
  EXPECT_EQ(E_FAIL, _List.SetOrderingPriority(1, "B", 1));
  // Asked before the reset, to show that the failure came from the refused allocation. The reset
  // comes before the sort, so that the hook cannot disturb it.
  EXPECT_TRUE(NUVAllocationHook::Triggered());
  NUVAllocationHook::Reset();
  EXPECT_THAT(SortedBy(1), ElementsAre("A", "B"));

  // The next attempt gets its record.
  EXPECT_EQ(S_OK, _List.SetOrderingPriority(1, "B", 1));
  // Ranks decide only between two ranked values. With B alone ranked, the pair would still compare
  // by text and give A, B.
  EXPECT_EQ(S_OK, _List.SetOrderingPriority(1, "A", 2));
  EXPECT_THAT(SortedBy(1), ElementsAre("B", "A"));
}

TEST_F(NUVFecRankingTest, SetOrderingPriority_DoesNotRefresh) {
  AddLine({"A"});
  AddLine({"B"});
  _List.SetOrderingColumn(1);
  _List.UpdateVisu(1);
  ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, "B", 1));
  ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, "A", 2));
  EXPECT_THAT(Column(1), ElementsAre("A", "B"));
  // Neither the lines, the filter nor the ordering column changed since the last refresh, so the
  // new ranks alone must make this one sort again.
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("B", "A"));
}

TEST_F(NUVFecRankingTest, Sort_ClassWideStateIsClearedAfterARankedSort) {
  AddLine({"A"});
  AddLine({"B"});
  ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, "B", 1));
  // The sort state belongs to the class and not to a list, so whatever a sort left behind would
  // reach the next comparison made for any list. A descending sort with a ranking uses both the
  // direction and the ranking.
  SortedBy(-1);
  ExpectNoSortRunning();
}

// --- odd lines ---

TEST_F(NUVFecRankingTest, Sort_NullEntryComparesAsTheEmptyText) {
  AddLine({"b"});
  _List.AddLine(nullptr);
  AddLine({""});
  AddLine({"a"});
  ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, "b", 1));
  ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, "a", 2));
  // Filter-step order: a, "", null, b. Empty and null compare equal and
  // stay in that order; both are less than any value.
  EXPECT_THAT(SortedBy(1), ElementsAre("-", "-", "b", "a"));
  // Null here because nothing is selected; below it is null because the selected row shows the
  // null entry.
  EXPECT_EQ(nullptr, _List.GetSelectedLine());
  // Row 1 is the null entry: it follows the empty text in the filter-step order, and the tie keeps
  // them so.
  _List.UserSelectRows({1});
  EXPECT_EQ(nullptr, _List.GetSelectedLine());
  EXPECT_THAT(SortedBy(-1), ElementsAre("a", "b", "-", "-"));
  // Descending swaps the values but not the ties, so the null entry still follows the empty text
  // and is now row 3, the last.
  _List.UserSelectRows({3});
  EXPECT_EQ(nullptr, _List.GetSelectedLine());
}

TEST_F(NUVFecRankingTest, Sort_InconsistentRankingEndsAndKeepsEveryLine) {
  // C ranks before A, while A < B < C by text: the three compare in a cycle.
  std::set<NUVFecMultiListLine*> lines;
  for (int round = 0; round < 4; ++round) {
    for (const char* text : {"A", "B", "C", "D"}) lines.insert(AddLine({text}));
  }
  ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, "C", 1));
  ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, "A", 2));

  for (int order : {1, -1}) {
    const std::vector<std::string> texts = SortedBy(order);
    // A cycle has no right order, so only the number of each text is checked, not its place.
    EXPECT_THAT(texts, UnorderedElementsAreArray({"A", "A", "A", "A", "B", "B", "B", "B", "C", "C",
                                                  "C", "C", "D", "D", "D", "D"}));
    std::vector<int> all(16);
    for (int r = 0; r < 16; ++r) all[static_cast<std::size_t>(r)] = r;
    // Equal texts could hide one line shown twice and another lost. Selecting every row gives the
    // lines themselves, and the set of them must match the 16 that were added.
    ASSERT_EQ(S_OK, _List.UserSelectRows(all));
    const NUVListValNUVBaseUnknown_var selected = _List.GetSelectedLines();
    std::set<NUVFecMultiListLine*> shown;
    for (int k = 1; k <= selected.Size(); ++k) {
      shown.insert(static_cast<NUVFecMultiListLine*>(selected[k].Get()));
    }
    EXPECT_EQ(lines, shown);
  }
  ExpectNoSortRunning();
}

// --- sorts started from inside a sort ---

class NUVFecNestedSortTest : public NUVFecRankingTest {
 protected:
  NUVFecNestedSortTest() : _Inner(&_Dialog, "Inner", 0) {
    const NUVUnicodeString title("I");
    // One title gives this list a single column, so its rows read "s" and not "s|-|-".
    _Inner.SetColumnTitles(1, &title);
    for (const char* text : {"q", "s", "p", "r"}) {
      NUVFecTestLine* line = MakeLine({text});
      _Inner.AddLine(line);
    }
    _Inner.SetOrderingColumn(-1);
  }
  // Lines of the outer list whose every text makes the inner list sort.
  void AddNestingLines(std::initializer_list<const char*> iTexts) {
    for (const char* text : iTexts) {
      // The outer sort reads texts while it compares, so the inner refresh runs between two steps
      // of a sort that is not finished.
      AddLine({text})->SetOnText([this](int) {
        ++_InnerSorts;
        _Inner.UpdateVisu(1);
      });
    }
  }
  NUVFecMultiList _Inner;
  int _InnerSorts = 0;
};

TEST_F(NUVFecNestedSortTest, NestedSort_OuterSortKeepsItsColumnAndDirection) {
  AddNestingLines({"d", "b", "e", "a", "c"});
  // Outside a sort CompareLines gives 0. If the inner sort cleared the shared state instead of
  // putting the outer one back, the remaining outer comparisons would tie and the lines would stay
  // partly sorted.
  EXPECT_THAT(SortedBy(-1), ElementsAre("e", "d", "c", "b", "a"));
  EXPECT_GT(_InnerSorts, 0);
  EXPECT_THAT(RowsOf(_Inner), ElementsAre("s", "r", "q", "p"));
  ExpectNoSortRunning();
}

TEST_F(NUVFecNestedSortTest, NestedSort_OuterSortKeepsItsRanking) {
  AddNestingLines({"a", "b", "c", "d", "e"});
  int priority = 0;
  for (const char* value : {"d", "b", "e", "a", "c"}) {
    // The numbers run from 1 to 5 in an order unlike the text order. The inner list has no
    // ranking, so an outer sort that lost its own would fall back to a b c d e.
    ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, value, ++priority));
  }
  EXPECT_THAT(SortedBy(1), ElementsAre("d", "b", "e", "a", "c"));
  EXPECT_GT(_InnerSorts, 0);
  ExpectNoSortRunning();
}

// --- comparison functions called by host code ---

TEST_F(NUVFecListTest, CompareLines_OutsideASortIsZeroAndAsksNoLine) {
  NUVBaseUnknown_var a(MakeLine({"a"}));
  NUVBaseUnknown_var b(MakeLine({"b"}));
  NUVBaseUnknown_var none;
  EXPECT_EQ(0, NUVFecMultiList::CompareLines(&a, &b));
  // A null entry on one side gives 0 too, where during a sort it would count as less than b.
  EXPECT_EQ(0, NUVFecMultiList::CompareLines(&b, &none));
  EXPECT_EQ(0, static_cast<NUVFecTestLine*>(a.Get())->AllCalls());
  EXPECT_EQ(0, static_cast<NUVFecTestLine*>(b.Get())->AllCalls());
}

struct NUVFecTextComparison {
  const char* first;
  const char* second;
  // Unlike CompareLines, this one does compare outside a sort, and then in ascending order.
  int stringLines;  // CompareStringLines outside a sort
  int stringW;      // CompareStringW
  friend void PrintTo(const NUVFecTextComparison& iCase, std::ostream* oOut) {
    *oOut << '"' << iCase.first << "\" vs \"" << iCase.second << '"';
  }
};

class NUVFecCompareTextsTest : public ::testing::TestWithParam<NUVFecTextComparison> {};

TEST_P(NUVFecCompareTextsTest, ComparisonsOfTwoTexts_FollowTheTextOrder) {
  NUVUnicodeString first(GetParam().first);
  NUVUnicodeString second(GetParam().second);
  EXPECT_EQ(GetParam().stringLines, NUVFecMultiList::CompareStringLines(first, second));
  EXPECT_EQ(GetParam().stringW, NUVFecMultiList::CompareStringW(&first, &second));
}

// The results must be exactly 1, 0 or -1, not just of the right sign. A text comes after its own
// beginning, and case counts: capital B is less than small a.
INSTANTIATE_TEST_SUITE_P(
    Texts, NUVFecCompareTextsTest,
    ::testing::Values(NUVFecTextComparison{"a", "a", 0, 0}, NUVFecTextComparison{"", "", 0, 0},
                      NUVFecTextComparison{"b", "a", 1, 1}, NUVFecTextComparison{"a", "b", -1, -1},
                      NUVFecTextComparison{"", "a", -1, -1}, NUVFecTextComparison{"ab", "a", 1, 1},
                      NUVFecTextComparison{"B", "a", -1, -1}));

TEST(NUVFecCompareStringLines, DescendingStateReversesTheResult) {
  NUVUnicodeString a("a");
  NUVUnicodeString b("b");
  // Puts the class in the state of a descending sort without running one. It is shared by later
  // tests, so both results are stored and the state goes back to 0 before anything is checked.
  NUVFecMultiList::_CurrentOrder = -1;
  const int reversed = NUVFecMultiList::CompareStringLines(a, b);
  const int equal = NUVFecMultiList::CompareStringLines(a, a);
  NUVFecMultiList::_CurrentOrder = 0;
  EXPECT_EQ(1, reversed);
  EXPECT_EQ(0, equal);
}
