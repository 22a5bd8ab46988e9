// Rankings of many values (more than a small record holds): lines that give
// the very texts the ranking was made of, lines with copies of their own,
// unranked lines, values given again, equal numbers, a record that grows
// between sorts, lines whose texts change, and a few long values among short
// ones, whose buffers lie far apart from the others'. Every sort is checked against
// the ranking rule restated here on plain strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "NUVCaseName.h"
#include "NUVFecListTest.h"

namespace {

// "v000", "v001", ...: the ranked values; "a00", ... sort before them by
// text and are never ranked, so that the order stays a consistent one.
std::string Value(int iIndex) {
  char text[16];
  std::snprintf(text, sizeof text, "v%03d", iIndex);
  return text;
}
std::string Unranked(int iIndex) {
  char text[16];
  std::snprintf(text, sizeof text, "a%02d", iIndex);
  return text;
}

// The ranking rule on plain strings: each entry goes before the first one
// whose number is greater than or equal to its own; a value's first entry
// gives its rank; two ranked values compare by rank, the others by text.
class RankingModel {
 public:
  void Give(const std::string& iValue, int iNumber) {
    std::size_t at = 0;
    while (at < _Sequence.size() && _Sequence[at].second < iNumber) ++at;
    _Sequence.insert(_Sequence.begin() + static_cast<long>(at), {iValue, iNumber});
  }
  std::vector<std::string> Sorted(std::vector<std::string> iTexts, bool iDescending) const {
    std::stable_sort(iTexts.begin(), iTexts.end(),
                     [&](const std::string& iA, const std::string& iB) {
                       return iDescending ? Before(iB, iA) : Before(iA, iB);
                     });
    return iTexts;
  }

 private:
  int RankOf(const std::string& iValue) const {
    for (std::size_t k = 0; k < _Sequence.size(); ++k) {
      if (_Sequence[k].first == iValue) return static_cast<int>(k);
    }
    return -1;
  }
  bool Before(const std::string& iA, const std::string& iB) const {
    const int a = RankOf(iA);
    const int b = RankOf(iB);
    return a >= 0 && b >= 0 ? a < b : iA < iB;
  }
  std::vector<std::pair<std::string, int>> _Sequence;
};

enum class Source { kTheLinesTexts, kCopies };
enum class Numbers { kDistinct, kEqualInAnotherOrder };
enum class Lengths { kShort, kSomeLong };

struct LargeRankingCase {
  const char* name;
  Source source;
  Numbers numbers;
  Lengths lengths = Lengths::kShort;
  friend void PrintTo(const LargeRankingCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

constexpr int kValues = 300;

class NUVFecLargeRankingTest : public NUVFecListTest,
                               public ::testing::WithParamInterface<LargeRankingCase> {
 protected:
  NUVFecLargeRankingTest() {
    // Each value once, some twice more (copies with buffers of their own),
    // and unranked lines.
    for (int i = 0; i < kValues; ++i) Add(Text(i));
    for (int i = 0; i < kValues; i += 7) Add(Text(i));
    for (int i = 0; i < kValues; i += 11) Add(Text(i));
    for (int i = 0; i < 20; ++i) Add(Unranked(i));
  }

  // Value iIndex as the case writes it: every hundredth one followed by
  // 60,000 more characters, when some are long (it keeps its place in the
  // text order).
  static std::string Text(int iIndex) {
    std::string text = Value(iIndex);
    if (GetParam().lengths == Lengths::kSomeLong && iIndex % 100 == 0) text.append(60000, 'x');
    return text;
  }

  void Add(const std::string& iText) {
    _Lines.push_back(AddLine({iText.c_str()}));
    _Texts.push_back(iText);
  }

  // The texts to rank: the list's own choices (the lines' texts) or new
  // texts of the same values.
  std::vector<NUVUnicodeString> ValuesToRank(int iFrom, int iTo) {
    std::vector<NUVUnicodeString> values;
    if (GetParam().source == Source::kTheLinesTexts) {
      _List.UpdateVisu(1);
      const NUVListValNUVUnicodeString choices = _List.GetPossibleFilters(1);
      for (int k = 1; k <= choices.Size(); ++k) {
        const std::string text = UTF8(choices[k]);
        if (text >= Value(iFrom) && text < Value(iTo)) values.push_back(choices[k]);
      }
      EXPECT_EQ(static_cast<int>(values.size()), iTo - iFrom);
    } else {
      for (int i = iFrom; i < iTo; ++i) values.emplace_back(Text(i).c_str());
    }
    return values;
  }

  // Ranks values iFrom to iTo - 1: distinct numbers in the reverse of the
  // text order, or one number for all, given in a shuffled order (the later
  // arrival first).
  void RankValues(int iFrom, int iTo) {
    std::vector<NUVUnicodeString> values = ValuesToRank(iFrom, iTo);
    const int count = static_cast<int>(values.size());
    for (int k = 0; k < count; ++k) {
      const int pick = GetParam().numbers == Numbers::kDistinct ? k : (k * 7) % count;
      const NUVUnicodeString& value = values[static_cast<std::size_t>(pick)];
      const int number = GetParam().numbers == Numbers::kDistinct ? 1000 - iFrom - pick : 5;
      Give(value, number);
    }
  }

  void Give(const NUVUnicodeString& iValue, int iNumber) {
    ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, iValue, iNumber));
    _Model.Give(UTF8(iValue), iNumber);
  }

  // A full sort by iOrder from the filter order, then the same refresh
  // again (which starts from the last order), both against the model.
  void ExpectSorted(int iOrder, const char* iStep) {
    const std::vector<std::string> expected = _Model.Sorted(_Texts, iOrder < 0);
    _List.SetOrderingColumn(0);
    _List.UpdateVisu(1);
    _List.SetOrderingColumn(iOrder);
    _List.UpdateVisu(1);
    EXPECT_EQ(Column(1), expected) << iStep << ", ordered by " << iOrder;
    _List.UpdateVisu(1);
    EXPECT_EQ(Column(1), expected) << iStep << ", ordered by " << iOrder << " again";
    ExpectNoSortRunning();
  }

  std::vector<NUVFecTestLine*> _Lines;
  std::vector<std::string> _Texts;  // column 1 of each line
  RankingModel _Model;
};

TEST_P(NUVFecLargeRankingTest, ManyValues_SortByRankAscendingAndDescending) {
  RankValues(0, kValues);
  ExpectSorted(1, "ranked");
  ExpectSorted(-1, "ranked");
}

TEST_P(NUVFecLargeRankingTest, ValuesGivenAgain_MoveWithTheirCopies) {
  RankValues(0, kValues);
  ExpectSorted(1, "ranked");
  // A lower number moves a value; a greater one leaves it where it was. One
  // value is given as a new text, one as a text the lines give.
  Give(NUVUnicodeString(Text(150).c_str()), -1);
  Give(ValuesToRank(42, 43).front(), -2);
  Give(NUVUnicodeString(Text(7).c_str()), 5000);
  ExpectSorted(1, "given again");
  ExpectSorted(-1, "given again");
}

TEST_P(NUVFecLargeRankingTest, RecordGrowingBetweenSorts_AndTextsChanging) {
  RankValues(0, 60);  // a small record
  ExpectSorted(1, "60 ranked");
  RankValues(60, kValues);  // grown twice since
  ExpectSorted(1, "all ranked");
  // A line now gives another value, and another an unranked text: the
  // record still holds their former texts.
  _Lines[3]->SetText(1, Text(200).c_str());
  _Texts[3] = Text(200);
  _Lines[4]->SetText(1, "a99");
  _Texts[4] = "a99";
  ExpectSorted(1, "texts changed");
  ExpectSorted(-1, "texts changed");
}

INSTANTIATE_TEST_SUITE_P(
    Sources, NUVFecLargeRankingTest,
    ::testing::Values(
        LargeRankingCase{"TheLinesTexts_DistinctNumbers", Source::kTheLinesTexts,
                         Numbers::kDistinct},
        LargeRankingCase{"TheLinesTexts_EqualNumbers", Source::kTheLinesTexts,
                         Numbers::kEqualInAnotherOrder},
        LargeRankingCase{"Copies_DistinctNumbers", Source::kCopies, Numbers::kDistinct},
        LargeRankingCase{"Copies_EqualNumbers", Source::kCopies, Numbers::kEqualInAnotherOrder},
        LargeRankingCase{"TheLinesTexts_DistinctNumbers_SomeLong", Source::kTheLinesTexts,
                         Numbers::kDistinct, Lengths::kSomeLong},
        LargeRankingCase{"TheLinesTexts_EqualNumbers_SomeLong", Source::kTheLinesTexts,
                         Numbers::kEqualInAnotherOrder, Lengths::kSomeLong}),
    NUVCaseName());

}  // namespace
