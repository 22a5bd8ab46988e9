// Line texts and filters made from invalid UTF-8: every ill-formed sequence
// shows as U+FFFD, and filters, filter choices and sorting work on the texts
// as shown.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "NUVCaseName.h"
#include "NUVDialog.h"
#include "NUVFecMultiList.h"
#include "NUVFecTestLine.h"

namespace {

#define NUV_FFFD "\xEF\xBF\xBD"

struct InvalidTextCase {
  const char* name;
  const char* bytes;
  const char* shown;  // UTF-8
  friend void PrintTo(const InvalidTextCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

// A dialog with a one-column list; lines are added by the tests.
class NUVInvalidText : public ::testing::Test {
 protected:
  NUVInvalidText() {
    const NUVUnicodeString title("Name");
    _List.SetColumnTitles(1, &title);
  }
  void Add(const char* iBytes) {
    NUVFecTestLine* line = new NUVFecTestLine({iBytes});
    _List.AddLine(line);
    line->Release();  // the list holds it
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> rows;
    for (int r = 0; r < _List.GetLineCount(); ++r) {
      rows.push_back(_List.GetColumnItem(0, r).ConvertToUTF8());
    }
    return rows;
  }

  NUVDialog _Dialog{nullptr, "Dialog"};
  NUVFecMultiList _List{&_Dialog, "Links", 0};
};

class NUVInvalidTextRow : public NUVInvalidText,
                          public ::testing::WithParamInterface<InvalidTextCase> {};

TEST_P(NUVInvalidTextRow, LineText_ShowsEachIllFormedSequenceAsAReplacementCharacter) {
  Add(GetParam().bytes);
  ASSERT_EQ(_List.UpdateVisu(1), S_OK);
  EXPECT_EQ(Shown(), std::vector<std::string>{GetParam().shown});
  // The filter choice is the text as shown.
  const NUVListValNUVUnicodeString choices = _List.GetPossibleFilters(1);
  ASSERT_EQ(choices.Size(), 2);
  EXPECT_EQ(choices[2].ConvertToUTF8(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, NUVInvalidTextRow,
    ::testing::Values(InvalidTextCase{"StrayByte", "\xFF", NUV_FFFD},
                      InvalidTextCase{"TruncatedAtTheEnd", "ok\xE2\x82", "ok" NUV_FFFD},
                      InvalidTextCase{"TruncatedBeforeASCII", "a\xC3z", "a" NUV_FFFD "z"},
                      InvalidTextCase{"Overlong", "\xC0\xAF", NUV_FFFD NUV_FFFD},
                      InvalidTextCase{"EncodedSurrogate", "\xED\xA0\x80",
                                      NUV_FFFD NUV_FFFD NUV_FFFD},
                      InvalidTextCase{"AboveTheLastCodePoint", "\xF4\x90\x80\x80",
                                      NUV_FFFD NUV_FFFD NUV_FFFD NUV_FFFD},
                      InvalidTextCase{"LoneContinuation", "x\x80y", "x" NUV_FFFD "y"}),
    NUVCaseName());

TEST_F(NUVInvalidText, FilterOfInvalidBytes_ShowsEveryLineWithTheSameShownText) {
  Add("\xFF");
  Add("x");
  Add("\xFE");
  // Both invalid texts show as U+FFFD: one filter choice, after "x".
  const NUVListValNUVUnicodeString choices = _List.GetPossibleFilters(1);
  ASSERT_EQ(choices.Size(), 3);
  EXPECT_TRUE(choices[1].IsNull());
  EXPECT_EQ(choices[2].ConvertToUTF8(), "x");
  EXPECT_EQ(choices[3].ConvertToUTF8(), NUV_FFFD);

  _List.SetColumnFilter(1, NUVUnicodeString(std::string_view("\xC3")));
  _List.UpdateVisu(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{NUV_FFFD, NUV_FFFD}));

  _List.SetColumnFilter(1, NUVUnicodeString());
  _List.SetOrderingColumn(-1);
  _List.UpdateVisu(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{NUV_FFFD, NUV_FFFD, "x"}));
}

}  // namespace
