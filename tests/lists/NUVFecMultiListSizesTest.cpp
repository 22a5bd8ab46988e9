// Column numbers up to INT_MAX for filters and rankings, filters set and
// cleared again, and rankings of many values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "NUVCaseName.h"
#include "NUVFecListTest.h"

using ::testing::ElementsAre;

namespace {

// A line with a text in column 1 and one in a far column.
class NUVFecFarLine : public NUVFecMultiListLine {
 public:
  NUVFecFarLine(const char* iFirst, int iFarColumn, const char* iFar)
      : _First(iFirst), _FarColumn(iFarColumn), _Far(iFar) {}
  HRESULT GetLineObject(NUVBaseUnknown** oObject) override {
    *oObject = nullptr;
    return S_OK;
  }
  NUVUnicodeString GetColumnText(int iColumn) override {
    if (iColumn == 1) return _First;
    return iColumn == _FarColumn ? _Far : NUVUnicodeString();
  }

 private:
  NUVUnicodeString _First;
  int _FarColumn;
  NUVUnicodeString _Far;
};

struct NUVFecFarColumn {
  const char* name;
  int column;
  friend void PrintTo(const NUVFecFarColumn& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVFecFarColumnTest : public NUVFecListTest,
                            public ::testing::WithParamInterface<NUVFecFarColumn> {
 protected:
  NUVFecFarColumnTest() {
    for (const char* text : {"a", "b", "c"}) {
      NUVFecFarLine* line = new NUVFecFarLine(text, GetParam().column, text);
      _List.AddLine(line);
      line->Release();  // the list holds it
    }
  }
};

TEST_P(NUVFecFarColumnTest, Filter_SetAndClearedWorksLikeANearOne) {
  const int column = GetParam().column;
  EXPECT_EQ(S_OK, _List.SetColumnFilter(column, ""));
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("c", "b", "a"));

  EXPECT_EQ(S_OK, _List.SetColumnFilter(column, "b"));
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("b"));

  // A near filter beside it: both apply.
  EXPECT_EQ(S_OK, _List.SetColumnFilter(1, "a"));
  _List.UpdateVisu(1);
  EXPECT_EQ(0, _List.GetLineCount());

  EXPECT_EQ(S_OK, _List.SetColumnFilter(column, ""));
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("a"));
  EXPECT_EQ(S_OK, _List.SetColumnFilter(1, ""));
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("c", "b", "a"));
}

TEST_P(NUVFecFarColumnTest, Ranking_InAFarColumnSorts) {
  const int column = GetParam().column;
  EXPECT_EQ(S_OK, _List.SetOrderingPriority(column, "b", 1));
  EXPECT_EQ(S_OK, _List.SetOrderingPriority(column, "c", 2));
  EXPECT_EQ(S_OK, _List.SetOrderingPriority(column, "a", 3));
  _List.SetOrderingColumn(column);
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("b", "c", "a"));
  _List.SetOrderingColumn(-column);
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("a", "c", "b"));
  ExpectNoSortRunning();
}

TEST_P(NUVFecFarColumnTest, Copy_KeepsTheFarFilterAndRanking) {
  const int column = GetParam().column;
  _List.SetColumnFilter(column, "c");
  EXPECT_EQ(S_OK, _List.SetOrderingPriority(column, "c", 1));
  NUVFecMultiList copy(_List);
  copy.UpdateVisu(1);
  EXPECT_THAT(RowsOf(copy), ElementsAre("c|-|-"));
}

INSTANTIATE_TEST_SUITE_P(Columns, NUVFecFarColumnTest,
                         ::testing::Values(NUVFecFarColumn{"Highest", INT_MAX},
                                           NUVFecFarColumn{"BelowTheHighest", INT_MAX - 1},
                                           NUVFecFarColumn{"AMillionOn", 1 << 20}),
                         NUVCaseName());

// Rankings of many values, some given twice, read against a plain model of
// the rule: a value ranks where its first entry stands, entries in order of
// their numbers, the one set last first among equal numbers.
TEST_F(NUVFecListTest, Ranking_ManyValuesSortAsThePlainRuleSays) {
  std::vector<std::string> texts;
  for (int k = 0; k < 300; ++k) texts.push_back("v" + std::to_string(k * 7919 % 1000));
  std::vector<std::string> ranked;  // the entries, in rank order
  std::vector<int> numbers;
  for (int k = 0; k < 400; ++k) {
    const std::string value = "v" + std::to_string(k * 104729 % 1200);
    const int number = k * 31 % 17;
    std::size_t at = 0;
    while (at < numbers.size() && numbers[at] < number) ++at;
    numbers.insert(numbers.begin() + static_cast<long>(at), number);
    ranked.insert(ranked.begin() + static_cast<long>(at), value);
    ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, value.c_str(), number));
  }

  auto rank = [&](const std::string& iText) {
    const auto found = std::find(ranked.begin(), ranked.end(), iText);
    return found == ranked.end() ? 0 : static_cast<int>(found - ranked.begin()) + 1;
  };
  // Only ranked texts, so that the order is consistent and exact.
  std::vector<std::string> expected;
  for (const std::string& text : texts) {
    if (!rank(text)) continue;
    AddLine({text.c_str()});
    expected.push_back(text);
  }
  std::stable_sort(
      expected.begin(), expected.end(),
      [&](const std::string& iA, const std::string& iB) { return rank(iA) < rank(iB); });
  ASSERT_GT(expected.size(), 50u);
  _List.SetOrderingColumn(1);
  _List.UpdateVisu(1);
  // Equal texts keep the filter-step order, which the texts do not show.
  EXPECT_EQ(expected, Column(1));
  _List.SetOrderingColumn(-1);
  _List.UpdateVisu(1);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(expected, Column(1));
  ExpectNoSortRunning();
}

}  // namespace
