// The sort from the last order: a second click on a header, or a refresh
// with nothing changed, gives exactly the rows of a full sort from the filter
// step's order, in n - 1 comparisons when it can, and falls back otherwise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "NUVFecListTest.h"

namespace {

struct HostThrow {};

}  // namespace

class NUVFecSecondClickTest : public NUVFecListTest {
 protected:
  // Twelve lines in three columns; column 1 has groups of equal texts, column
  // 2 tells the lines of a group apart.
  NUVFecSecondClickTest() {
    const char* texts[] = {"b", "a", "c", "b", "a", "b", "d", "c", "a", "b", "d", "a"};
    int number = 0;
    for (const char* text : texts) {
      const std::string tag = std::to_string(++number);
      _Lines.push_back(AddLine({text, tag.c_str()}));
    }
  }

  // The rows that a new list with the same lines, filters and rankings gives
  // at its first sort by iOrder: a full sort from the filter step's order.
  std::vector<std::string> FullSortRows(int iOrder, const char* iFilter = nullptr) {
    NUVFecMultiList reference(&_Dialog, "Reference", 0);
    const NUVUnicodeString titles[3] = {"C1", "C2", "C3"};
    reference.SetColumnTitles(3, titles);
    for (NUVFecTestLine* line : _Lines) reference.AddLine(line);
    if (iFilter) reference.SetColumnFilter(3, iFilter);
    for (const auto& [value, priority] : _Ranks) {
      reference.SetOrderingPriority(1, value.c_str(), priority);
    }
    reference.SetOrderingColumn(iOrder);
    reference.UpdateVisu(1);
    return RowsOf(reference);
  }

  void Rank(const char* iValue, int iPriority) {
    ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, iValue, iPriority));
    _Ranks.emplace_back(iValue, iPriority);
  }

  // Texts asked of every line in column 1 since the last ResetCalls.
  long AskedInColumn1() const {
    long total = 0;
    for (const NUVFecTestLine* line : _Lines) total += line->Calls(1);
    return total;
  }
  long Count() const { return static_cast<long>(_Lines.size()); }

  std::vector<NUVFecTestLine*> _Lines;
  std::vector<std::pair<std::string, int>> _Ranks;
};

TEST_F(NUVFecSecondClickTest, Clicks_GiveTheFullSortsRowsAndAskEachNeighbourPairOnce) {
  ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(0));
  EXPECT_EQ(FullSortRows(1), Rows());
  for (int order : {-1, 1, -1}) {
    ResetCalls();
    ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(0));
    // n - 1 comparisons of two lines each, then the refill's one per line.
    EXPECT_EQ(2 * (Count() - 1) + Count(), AskedInColumn1()) << order;
    EXPECT_EQ(FullSortRows(order), Rows()) << order;
  }
  // A refresh with nothing changed keeps the order, in the same pass.
  ResetCalls();
  ASSERT_EQ(S_OK, _List.UpdateVisu(1));
  EXPECT_EQ(2 * (Count() - 1) + Count(), AskedInColumn1());
  EXPECT_EQ(FullSortRows(-1), Rows());
  ExpectNoSortRunning();
}

TEST_F(NUVFecSecondClickTest, Clicks_AfterAChangeGiveTheFullSortsRows) {
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"a text moves a line to another group", [this] { _Lines[3]->SetText(1, "a"); }},
      {"a text joins two groups",
       [this] {
         for (NUVFecTestLine* line : _Lines) {
           if (UTF8(line->GetColumnText(1)) == "d") line->SetText(1, "c");
         }
       }},
      {"a line is added",
       [this] {
         _Lines.push_back(AddLine({"b", "13"}));
       }},
      {"a null line is added", [this] { _List.AddLine(nullptr); }},
  };
  for (const Change& change : changes) {
    ASSERT_EQ(S_OK, _List.SetOrderingColumn(1));
    ASSERT_EQ(S_OK, _List.UpdateVisu(1));
    change.apply();
    for (int order : {-1, 1}) {
      ASSERT_EQ(S_OK, _List.SetOrderingColumn(order));
      ASSERT_EQ(S_OK, _List.UpdateVisu(1));
      std::vector<std::string> expected = FullSortRows(order);
      // The reference has no null line: the list's shows as "-" cells.
      if (static_cast<int>(expected.size()) < _List.GetLineCount()) {
        expected.insert(order > 0 ? expected.begin() : expected.end(), "-|-|-");
      }
      EXPECT_EQ(expected, Rows()) << change.what << ", " << order;
    }
  }
  ExpectNoSortRunning();
}

TEST_F(NUVFecSecondClickTest, Rankings_EveryValueRankedTakesThePassAPartialOneTheFullSort) {
  // Every value ranked: a consistent order, taken from the last order.
  Rank("c", 1);
  Rank("a", 2);
  Rank("d", 2);
  Rank("b", 3);
  ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(0));
  EXPECT_EQ(FullSortRows(1), Rows());
  ResetCalls();
  ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(0));
  EXPECT_EQ(2 * (Count() - 1) + Count(), AskedInColumn1());
  EXPECT_EQ(FullSortRows(-1), Rows());

  // "b" and "d" unranked: "c" ranks before "a" while a < b < c by text, a
  // cycle. Whatever order that gives, it is the full sort's from the filter
  // step's order, click after click.
  NUVFecMultiList fresh(&_Dialog, "Fresh", 0);
  const NUVUnicodeString titles[3] = {"C1", "C2", "C3"};
  fresh.SetColumnTitles(3, titles);
  for (NUVFecTestLine* line : _Lines) fresh.AddLine(line);
  _Ranks = {{"c", 1}, {"a", 2}};
  for (const auto& [value, priority] : _Ranks) {
    ASSERT_EQ(S_OK, fresh.SetOrderingPriority(1, value.c_str(), priority));
  }
  for (int click = 0; click < 4; ++click) {
    ASSERT_EQ(S_OK, fresh.UserActivateColumnHeader(0));
    const int order = click % 2 == 0 ? 1 : -1;
    EXPECT_EQ(FullSortRows(order), RowsOf(fresh)) << click;
  }
  ExpectNoSortRunning();
}

TEST_F(NUVFecSecondClickTest, LineThatThrowsDuringThePass_LeavesTheRowsAndStateAsTheyWere) {
  ASSERT_EQ(S_OK, _List.SetOrderingColumn(1));
  ASSERT_EQ(S_OK, _List.UpdateVisu(1));
  const std::vector<std::string> before = Rows();
  int asked = 0;
  _Lines[5]->SetOnText([&asked](int iColumn) {
    if (iColumn == 1 && ++asked == 2) throw HostThrow();
  });
  ASSERT_EQ(S_OK, _List.SetOrderingColumn(-1));
  EXPECT_THROW(_List.UpdateVisu(1), HostThrow);
  ExpectNoSortRunning();
  EXPECT_EQ(before, Rows());
  ASSERT_EQ(S_OK, _List.UpdateVisu(0));
  EXPECT_EQ(before, Rows());
  _Lines[5]->SetOnText(nullptr);
  ASSERT_EQ(S_OK, _List.UpdateVisu(1));
  EXPECT_EQ(FullSortRows(-1), Rows());
}

TEST_F(NUVFecSecondClickTest, CopyAndAssignment_TakeTheLastOrderAlong) {
  ASSERT_EQ(S_OK, _List.SetOrderingColumn(1));
  ASSERT_EQ(S_OK, _List.UpdateVisu(1));
  NUVFecMultiList copy(_List);
  ASSERT_EQ(S_OK, copy.SetOrderingColumn(-1));
  ResetCalls();
  ASSERT_EQ(S_OK, copy.UpdateVisu(1));
  EXPECT_EQ(2 * (Count() - 1) + Count(), AskedInColumn1());
  EXPECT_EQ(FullSortRows(-1), RowsOf(copy));

  // Assigned from a list sorted by another column: a full sort.
  NUVFecMultiList other(&_Dialog, "Other", 0);
  const NUVUnicodeString titles[3] = {"C1", "C2", "C3"};
  other.SetColumnTitles(3, titles);
  for (NUVFecTestLine* line : _Lines) other.AddLine(line);
  other.SetOrderingColumn(2);
  other.UpdateVisu(1);
  _List = other;
  ASSERT_EQ(S_OK, _List.SetOrderingColumn(-1));
  ASSERT_EQ(S_OK, _List.UpdateVisu(1));
  EXPECT_EQ(FullSortRows(-1), Rows());
}
