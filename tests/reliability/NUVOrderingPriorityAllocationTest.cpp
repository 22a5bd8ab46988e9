// SetOrderingPriority with the allocation of its ranking record failing:
// E_FAIL, no ranking recorded, nothing leaked, and a retry ranks the value.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "NUVAllocationSweep.h"
#include "NUVCaseName.h"
#include "NUVDialog.h"
#include "NUVFecMultiList.h"
#include "NUVFecTestLine.h"
#include "NUVUnicodeString.h"

namespace {

constexpr int kColumns = 3;

// A dialog with a three-column list of the lines "b", "a", "c".
struct ListWithLines {
  NUVDialog dialog{nullptr, "Dialog"};
  NUVFecMultiList list{&dialog, "Links", 0};
  ListWithLines() {
    const NUVUnicodeString titles[kColumns] = {"C1", "C2", "C3"};
    list.SetColumnTitles(kColumns, titles);
    for (const char* text : {"b", "a", "c"}) {
      NUVFecTestLine* line = new NUVFecTestLine({text, text, text});
      list.AddLine(line);
      line->Release();  // the list holds it
    }
  }
  // The texts of column iColumn (from 1) after a refresh sorted by it.
  std::vector<std::string> SortedBy(int iColumn) {
    list.SetOrderingColumn(iColumn);
    list.UpdateVisu(1);
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetLineCount(); ++row) {
      texts.push_back(list.GetColumnItem(iColumn - 1, row).ConvertToUTF8());
    }
    return texts;
  }
};

struct RecordCase {
  const char* name;
  int column;         // the column whose ranking is set
  int earlierColumn;  // a column ranked before, 0 for none
  int allocations;    // records the call has to make
  friend void PrintTo(const RecordCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVOrderingPriorityAllocation : public ::testing::TestWithParam<RecordCase> {};

TEST_P(NUVOrderingPriorityAllocation, FailedRecord_GivesEFailRanksNothingAndARetryRanks) {
  const RecordCase& c = GetParam();
  const std::vector<std::string> plain = {"a", "b", "c"};
  const std::vector<std::string> ranked = {"c", "a", "b"};
  const int allocations = NUVAllocationSweep::Sweep([&](NUVAllocationSweep& ioSweep) {
    ListWithLines fixture;
    NUVFecMultiList& list = fixture.list;
    // A value no line has: the record exists, the rows do not change.
    if (c.earlierColumn) {
      ASSERT_EQ(list.SetOrderingPriority(c.earlierColumn, "zz", 5), S_OK);
    }

    ioSweep.FailNth();
    const HRESULT hr = list.SetOrderingPriority(c.column, "c", 1);
    const bool failed = ioSweep.EndOperation();
    EXPECT_EQ(hr, failed ? E_FAIL : S_OK);

    // "a" and "b" are ranked after "c": only a recorded "c" comes first.
    ASSERT_EQ(list.SetOrderingPriority(c.column, "a", 2), S_OK);
    ASSERT_EQ(list.SetOrderingPriority(c.column, "b", 3), S_OK);
    EXPECT_EQ(fixture.SortedBy(c.column), failed ? plain : ranked);
    EXPECT_EQ(NUVFecMultiList::_CurrentOrder, 0);
    EXPECT_TRUE(!NUVFecMultiList::_CurrentPriority);
    if (failed) {
      EXPECT_EQ(list.SetOrderingPriority(c.column, "c", 1), S_OK);
      EXPECT_EQ(fixture.SortedBy(c.column), ranked);
    }
    // The other columns are not ranked by any of it.
    for (int other = 1; other <= kColumns; ++other) {
      if (other != c.column) {
        EXPECT_EQ(fixture.SortedBy(other), plain) << "column " << other;
      }
    }
  });
  EXPECT_EQ(allocations, c.allocations);
}

INSTANTIATE_TEST_SUITE_P(Records, NUVOrderingPriorityAllocation,
                         ::testing::Values(RecordCase{"FirstRecordOfTheList", 1, 0, 1},
                                           RecordCase{"ColumnBeyondTheRecordsSoFar", 3, 1, 1},
                                           RecordCase{"ColumnBeforeARankedOne", 2, 3, 1},
                                           RecordCase{"ColumnThatHasItsRecord", 2, 2, 0}),
                         NUVCaseName());

}  // namespace
