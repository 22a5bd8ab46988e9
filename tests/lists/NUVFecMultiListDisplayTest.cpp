// Lines, filters, the filter step and the refresh of the rows of NUVFecMultiList.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NUVFecListTest.h"
#include "NUVListValNUVBaseUnknown_var.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using NUVFecDisplayTest = NUVFecListTest;

TEST_F(NUVFecDisplayTest, UpdateVisu_WithoutOrdering_ShowsLastAddedLineFirst) {
  AddLine({"A", "a2", "a3"});
  AddLine({"B", "b2", "b3"});
  AddLine({"C", "c2", "c3"});
  EXPECT_EQ(S_OK, _List.UpdateVisu(1));
  // No ordering column is set, so rows come in the reverse order of adding. Tests below that set
  // no ordering rely on this: what was added last is expected on top.
  EXPECT_THAT(Rows(), ElementsAre("C|c2|c3", "B|b2|b3", "A|a2|a3"));
}

TEST_F(NUVFecDisplayTest, UpdateVisu_ShowsDashForEmptyTextsAndNullLines) {
  AddLine({"A", "", "a3"});
  _List.AddLine(nullptr);
  AddLine({"B"});
  // "B" was given one text only, so its columns 2 and 3 count as empty and show the dash too. The
  // null line still takes a row, at the place its turn of adding gives it.
  _List.UpdateVisu(1);
  EXPECT_THAT(Rows(), ElementsAre("B|-|-", "-|-|-", "A|-|a3"));
}

TEST_F(NUVFecDisplayTest, SetLines_ReplacesLinesAndKeepsNullEntries) {
  AddLine({"Old"});
  NUVListValNUVBaseUnknown_var lines;
  lines.Append(MakeLine({"X"}));
  // The null entry must not be skipped or end the copy: it keeps its place between the two lines
  // and becomes the "-" row, while "Old" is gone.
  lines.Append(NUVBaseUnknown_var());
  lines.Append(MakeLine({"Y"}));
  EXPECT_EQ(S_OK, _List.SetLines(lines));
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("Y", "-", "X"));
}

TEST_F(NUVFecDisplayTest, SetLines_HoldsItsOwnReferences) {
  NUVListValNUVBaseUnknown_var lines;
  NUVFecTestLine* line = new NUVFecTestLine({"Kept"});
  lines.Append(line);
  line->Release();  // the caller's list holds the only reference now
  _List.SetLines(lines);
  // From here the line lives only if SetLines took a reference of its own. Sharing the caller's
  // list instead would leave no row to show.
  lines.RemoveAll(1);
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("Kept"));
}

TEST_F(NUVFecDisplayTest, LineChanges_ShowOnlyAtTheNextRecompute) {
  AddLine({"A"});
  _List.UpdateVisu(1);

  AddLine({"B"});
  EXPECT_THAT(Column(1), ElementsAre("A"));
  // With 0 the list only rewrites the rows of the lines it already shows. With 1 it works out
  // anew, from its lines and filters, which lines to show.
  _List.UpdateVisu(0);
  EXPECT_THAT(Column(1), ElementsAre("A"));
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("B", "A"));

  NUVListValNUVBaseUnknown_var lines;
  lines.Append(MakeLine({"X"}));
  _List.SetLines(lines);
  // "A" and "B" have left the list by now, yet they stay on show, because the set of shown lines
  // is kept apart from the list's lines.
  _List.UpdateVisu(0);
  EXPECT_THAT(Column(1), ElementsAre("B", "A"));
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("X"));

  // A filter is only stored when set. The row "X" fails it but stays until the recompute.
  _List.SetColumnFilter(1, "nothing matches");
  _List.UpdateVisu(0);
  EXPECT_THAT(Column(1), ElementsAre("X"));
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), IsEmpty());
}

TEST_F(NUVFecDisplayTest, RemoveLines_KeepsShownLinesAliveUntilRecompute) {
  // Made by hand, not with AddLine: the fixture would keep a reference of its own, and the line
  // would then outlive RemoveLines whatever the list did.
  NUVFecTestLine* line = new NUVFecTestLine({"Only"});
  _List.AddLine(line);
  line->Release();  // the list holds the only reference
  _List.UpdateVisu(1);

  EXPECT_EQ(S_OK, _List.RemoveLines());
  line->SetText(1, "Changed");  // still alive: the shown lines hold it
  _List.UpdateVisu(0);
  EXPECT_THAT(Column(1), ElementsAre("Changed"));
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), IsEmpty());
}

TEST_F(NUVFecDisplayTest, UpdateVisuWithoutRecompute_RewritesTextsOfShownLines) {
  NUVFecTestLine* line = AddLine({"Before"});
  _List.UpdateVisu(1);
  // Nothing tells the list about the new text. The refresh picks it up because it asks the shown
  // lines for their texts again.
  line->SetText(1, "After");
  _List.UpdateVisu(0);
  EXPECT_THAT(Column(1), ElementsAre("After"));
}

TEST_F(NUVFecDisplayTest, FilterStep_KeepsOnlyExactMatches) {
  AddLine({"1", "Part"});
  AddLine({"2", "part"});
  AddLine({"3", "Part "});
  AddLine({"4", ""});
  AddLine({"5", "Part"});
  _List.AddLine(nullptr);
  EXPECT_EQ(S_OK, _List.SetColumnFilter(2, "Part"));
  _List.UpdateVisu(1);
  // "2" fails on case, "3" on the trailing blank, "4" on its empty text, and the null line has no
  // text to match. "5" stands above "1" because it was added later.
  EXPECT_THAT(Column(1), ElementsAre("5", "1"));
}

TEST_F(NUVFecDisplayTest, FilterStep_EveryFilteredColumnMustMatch) {
  AddLine({"a", "x", "1"});
  AddLine({"a", "y", "1"});
  AddLine({"b", "x", "1"});
  AddLine({"a", "x", "2"});
  _List.SetColumnFilter(1, "a");
  _List.SetColumnFilter(2, "x");
  _List.UpdateVisu(1);
  // The second line fails on column 2 and the third on column 1. Column 3 has no filter, so "1"
  // and "2" both pass.
  EXPECT_THAT(Rows(), ElementsAre("a|x|2", "a|x|1"));
}

TEST_F(NUVFecDisplayTest, SetColumnFilter_LaterColumnLeavesEarlierOnesUnfiltered) {
  AddLine({"a", "x", "keep"});
  AddLine({"b", "y", "drop"});
  _List.SetColumnFilter(3, "keep");
  _List.UpdateVisu(1);
  EXPECT_THAT(Rows(), ElementsAre("a|x|keep"));

  // An empty filter means no filter, not a search for empty texts: both lines have a text in
  // column 3, and both come back.
  _List.SetColumnFilter(3, "");
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(3), ElementsAre("drop", "keep"));
}

TEST_F(NUVFecDisplayTest, FilterStep_NullLineDisappearsAsSoonAsAnyFilterIsSet) {
  AddLine({"a"});
  _List.AddLine(nullptr);
  _List.UpdateVisu(1);
  EXPECT_EQ(2, _List.GetLineCount());
  _List.SetColumnFilter(2, "anything");
  _List.SetColumnFilter(1, "a");
  // Clearing the column 2 filter leaves column 1 as the one that counts. Were it still active, "a"
  // would go as well, having no second text.
  _List.SetColumnFilter(2, "");
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("a"));
}

TEST_F(NUVFecDisplayTest, FilterStep_AsksOnlyFilteredColumnsAndStopsAtFirstMismatch) {
  // No columns: UpdateVisu(1) runs the filter step and fills nothing.
  SetColumns(0);
  NUVFecTestLine* failsFirst = AddLine({"no", "x", "k"});
  NUVFecTestLine* failsLast = AddLine({"yes", "x", "no"});
  NUVFecTestLine* passes = AddLine({"yes", "x", "k"});
  _List.SetColumnFilter(1, "yes");
  _List.SetColumnFilter(3, "k");
  ResetCalls();
  _List.UpdateVisu(1);

  // A mismatch in column 1 settles the line, so column 3 is not asked. The next line passes column
  // 1 and fails on 3, which makes two calls. Column 2 has no filter and is asked of none of them.
  EXPECT_EQ(1, failsFirst->Calls(1));
  EXPECT_EQ(1, failsFirst->AllCalls());
  EXPECT_EQ(1, failsLast->Calls(1));
  EXPECT_EQ(1, failsLast->Calls(3));
  EXPECT_EQ(2, failsLast->AllCalls());
  EXPECT_EQ(1, passes->Calls(1));
  EXPECT_EQ(1, passes->Calls(3));
  EXPECT_EQ(2, passes->AllCalls());

  // The filter step kept only `passes`.
  SetColumns(3);
  // 0 matters here: it fills the rows from what the earlier filter step kept. With 1 the filter
  // would run again and hide that result.
  _List.UpdateVisu(0);
  EXPECT_THAT(Rows(), ElementsAre("yes|x|k"));
}

TEST_F(NUVFecDisplayTest, UpdateVisu_AsksEachShownLineOncePerColumn) {
  NUVFecTestLine* shown1 = AddLine({"a", "1"});
  NUVFecTestLine* hidden = AddLine({"b", "2"});
  NUVFecTestLine* shown2 = AddLine({"a", ""});
  _List.SetColumnFilter(1, "a");
  _List.UpdateVisu(1);
  // Drops the calls made by the filter step and the first fill, so the counts below belong to the
  // refill alone.
  ResetCalls();

  _List.UpdateVisu(0);
  for (NUVFecTestLine* line : {shown1, shown2}) {
    for (int column = 1; column <= 3; ++column) EXPECT_EQ(1, line->Calls(column));
    EXPECT_EQ(3, line->AllCalls());
  }
  EXPECT_EQ(0, hidden->AllCalls());
}

TEST_F(NUVFecDisplayTest, UpdateVisu_FillsHiddenColumnsToo) {
  // The toolkit counts hidden columns among those to fill, so a column shown
  // again has its texts at once.
  NUVFecTestLine* line = AddLine({"a", "", "c"});
  // Columns count from 1 in this list's own calls and from 0 in the toolkit's, so column 2 here is
  // column 1 in GetColumnVisibility.
  _List.HideIfEmpty(2);
  ASSERT_EQ(NUVDlgMultiList::ColumnHidden, _List.GetColumnVisibility(1));
  ResetCalls();
  _List.UpdateVisu(1);
  EXPECT_EQ(1, line->Calls(2));
  EXPECT_THAT(Rows(), ElementsAre("a|-|c"));
}

TEST_F(NUVFecDisplayTest, UpdateVisuWithoutRecompute_KeepsSelectedPositions) {
  AddLine({"a"});
  AddLine({"b"});
  AddLine({"c"});
  AddLine({"d"});
  _List.UpdateVisu(1);
  ASSERT_EQ(S_OK, _List.UserSelectRows({1, 3}));

  _List.UpdateVisu(0);
  ASSERT_EQ(2, _List.GetSelectCount());
  // -1 is no row, so an entry that GetSelect left unwritten would fail the checks.
  int rows[2] = {-1, -1};
  _List.GetSelect(rows, 2);
  EXPECT_EQ(1, rows[0]);
  EXPECT_EQ(3, rows[1]);

  // A recompute drops the selection, even though the same four lines come back in the same order.
  _List.UpdateVisu(1);
  EXPECT_EQ(0, _List.GetSelectCount());
}

// --- filter choices ---

TEST_F(NUVFecDisplayTest, GetPossibleFilters_NoLinesGivesTheEmptyEntryAlone) {
  EXPECT_THAT(Texts(_List.GetPossibleFilters(1)), ElementsAre(""));
}

TEST_F(NUVFecDisplayTest, GetPossibleFilters_DistinctNonEmptyValuesAscendingAfterEmptyEntry) {
  AddLine({"x", "Pear"});
  AddLine({"x", "Apple"});
  AddLine({"x", ""});
  AddLine({"x", "Pear"});
  _List.AddLine(nullptr);
  AddLine({"x", "apple"});
  AddLine({"x", "Fig"});
  // Order and equality depend on case: "Pear" comes before "apple", and "Apple" and "apple" are
  // two choices. The repeated "Pear" gives one entry; the empty text and the null line add none.
  EXPECT_THAT(Texts(_List.GetPossibleFilters(2)), ElementsAre("", "Apple", "Fig", "Pear", "apple"));
}

TEST_F(NUVFecDisplayTest, GetPossibleFilters_ManyMoreValuesThanTheDictionarysFirstSize) {
  std::vector<std::string> expected{""};
  for (int k = 0; k < 100; ++k) {
    // 37 and 100 share no factor, so k from 0 to 99 meets each value from 1000 to 1099 once, out
    // of order: 1000, 1037, 1074, 1011 and so on. Four digits throughout make text order the same
    // as number order.
    const std::string value = "v" + std::to_string(1000 + (k * 37) % 100);
    NUVFecTestLine* line = AddLine({"x"});
    line->SetText(2, value.c_str());
    AddLine({"x"})->SetText(2, value.c_str());  // each value twice
    expected.push_back(value);
  }
  std::sort(expected.begin() + 1, expected.end());
  // 200 lines give 101 entries: the empty one and 100 distinct values.
  EXPECT_EQ(expected, Texts(_List.GetPossibleFilters(2)));
}

TEST_F(NUVFecDisplayTest, GetPossibleFilters_ListsValuesOfFilteredOutLines) {
  AddLine({"shown", "1"});
  AddLine({"hidden", "2"});
  _List.SetColumnFilter(1, "shown");
  _List.UpdateVisu(1);
  // Choices come from the list's lines, not from the rows on show, so a filter on one column
  // doesn't shrink the choices of another.
  EXPECT_THAT(Texts(_List.GetPossibleFilters(2)), ElementsAre("", "1", "2"));
}

TEST_F(NUVFecDisplayTest, GetPossibleFilters_AsksEachLineOnceInThatColumnOnly) {
  NUVFecTestLine* first = AddLine({"a", "b", "c"});
  NUVFecTestLine* second = AddLine({"a", "b", "c"});
  ResetCalls();
  _List.GetPossibleFilters(3);
  for (NUVFecTestLine* line : {first, second}) {
    EXPECT_EQ(1, line->Calls(3));
    EXPECT_EQ(1, line->AllCalls());
  }
}

// --- hiding empty columns ---

TEST_F(NUVFecDisplayTest, HideIfEmpty_WithoutLinesHidesTheColumn) {
  // No UpdateVisu comes first: the answer is taken from the list's lines, not from its rows.
  EXPECT_EQ(S_OK, _List.HideIfEmpty(2));
  EXPECT_EQ(NUVDlgMultiList::ColumnHidden, _List.GetColumnVisibility(1));
  EXPECT_EQ(NUVDlgMultiList::ColumnShown, _List.GetColumnVisibility(0));
}

TEST_F(NUVFecDisplayTest, HideIfEmpty_HidesWhenNoLineHasAValueAndShowsAgainLater) {
  NUVFecTestLine* line = AddLine({"a", ""});
  _List.AddLine(nullptr);
  _List.HideIfEmpty(2);
  EXPECT_EQ(NUVDlgMultiList::ColumnHidden, _List.GetColumnVisibility(1));

  line->SetText(2, "now");
  // The call works both ways: it shows a hidden column again once a line has a value there. The
  // null line counted as having none.
  _List.HideIfEmpty(2);
  EXPECT_EQ(NUVDlgMultiList::ColumnShown, _List.GetColumnVisibility(1));
}

TEST_F(NUVFecDisplayTest, HideIfEmpty_ColumnStaysVisibleWhenItsOnlyValueIsFilteredOut) {
  AddLine({"hidden", "value"});
  AddLine({"shown", ""});
  _List.SetColumnFilter(1, "shown");
  _List.UpdateVisu(1);
  // The one row on show is empty in column 2. The value that keeps the column visible sits in the
  // line filtered out.
  _List.HideIfEmpty(2);
  EXPECT_EQ(NUVDlgMultiList::ColumnShown, _List.GetColumnVisibility(1));
}

TEST_F(NUVFecDisplayTest, HideIfEmpty_AsksOnlyUpToTheFirstLineWithAValue) {
  NUVFecTestLine* empty = AddLine({"a", ""});
  _List.AddLine(nullptr);
  NUVFecTestLine* filled = AddLine({"b", "x"});
  NUVFecTestLine* after = AddLine({"c", "y"});
  ResetCalls();
  _List.HideIfEmpty(2);
  EXPECT_EQ(1, empty->Calls(2));
  EXPECT_EQ(1, empty->AllCalls());
  EXPECT_EQ(1, filled->Calls(2));
  EXPECT_EQ(1, filled->AllCalls());
  // Lines are asked in the order they were added, the reverse of the rows. The null line is passed
  // over, "x" settles the answer, and the last line is not asked.
  EXPECT_EQ(0, after->AllCalls());
}
