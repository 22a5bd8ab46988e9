// NUVDisplayWidth: columns of characters from the generated Unicode table,
// and texts cut at a column between characters.
#include <gtest/gtest.h>

#include <string>

#include "NUVCaseName.h"
#include "NUVDisplayWidth.h"
#include "NUVUnicodeString.h"

namespace {

struct WidthCase {
  const char* name;
  // A char32_t holds any code point in one value, so characters beyond U+FFFF need no surrogate
  // pair here.
  char32_t code;
  int width;
  // GoogleTest finds this function through the argument's type and prints the name of a failing
  // case instead of its raw bytes.
  friend void PrintTo(const WidthCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVDisplayWidthOfCodePoint : public ::testing::TestWithParam<WidthCase> {};

TEST_P(NUVDisplayWidthOfCodePoint, IsTheTablesWidth) {
  EXPECT_EQ(NUVDisplayWidth::OfCodePoint(GetParam().code), GetParam().width);
}

// A leading Hangul consonant has 2 columns and the vowel after it 0, so the pair takes as much
// room as the finished syllable. A regional indicator has 1, so the two that make a flag take 2.
INSTANTIATE_TEST_SUITE_P(
    Characters, NUVDisplayWidthOfCodePoint,
    ::testing::Values(
        WidthCase{"Latin", U'a', 1}, WidthCase{"LatinWithAccent", U'\u00E9', 1},
        WidthCase{"SoftHyphen", U'\u00AD', 1}, WidthCase{"Greek", U'\u03A9', 1},
        WidthCase{"CombiningAcute", U'\u0301', 0}, WidthCase{"EnclosingCircle", U'\u20DD', 0},
        WidthCase{"ZeroWidthSpace", U'\u200B', 0}, WidthCase{"ZeroWidthJoiner", U'\u200D', 0},
        WidthCase{"VariationSelector16", U'\uFE0F', 0}, WidthCase{"ByteOrderMark", U'\uFEFF', 0},
        WidthCase{"HangulMedialVowel", U'\u1161', 0},
        WidthCase{"HangulLeadingConsonant", U'\u1100', 2},
        WidthCase{"HangulSyllable", U'\uAC00', 2}, WidthCase{"CjkIdeograph", U'\u8A2D', 2},
        WidthCase{"UnassignedCjkExtensionA", U'\u4DBF', 2}, WidthCase{"Hiragana", U'\u3042', 2},
        WidthCase{"IdeographicSpace", U'\u3000', 2}, WidthCase{"FullwidthLatin", U'\uFF21', 2},
        WidthCase{"HalfwidthKatakana", U'\uFF71', 1}, WidthCase{"Emoji", U'\U0001F527', 2},
        WidthCase{"EmojiModifier", U'\U0001F3FD', 2}, WidthCase{"TextStyleHeart", U'\u2764', 1},
        WidthCase{"RegionalIndicator", U'\U0001F1EB', 1},
        WidthCase{"CjkExtensionB", U'\U00020000', 2},
        WidthCase{"MathematicalAlpha", U'\U0001D538', 1},
        // Drawn as U+FFFD: one column.
        WidthCase{"Nul", U'\0', 1}, WidthCase{"Escape", U'\x1B', 1},
        WidthCase{"Delete", U'\x7F', 1}, WidthCase{"NextLine", U'\u0085', 1},
        WidthCase{"RightToLeftOverride", U'\u202E', 1}, WidthCase{"LeftToRightMark", U'\u200E', 1},
        WidthCase{"ArabicLetterMark", U'\u061C', 1}, WidthCase{"FirstStrongIsolate", U'\u2068', 1}),
    NUVCaseName());

TEST(NUVDisplayWidthOfText, SumsItsCharacters) {
  // Three ideographs of 2 columns and five narrow characters give 6 + 5 = 11.
  EXPECT_EQ(NUVDisplayWidth::OfUTF8("設計図.part"), 11);
  EXPECT_EQ(NUVDisplayWidth::OfUTF8("e\u0301cran"), 5);
  EXPECT_EQ(NUVDisplayWidth::Of(NUVUnicodeString("\U0001F527x")), 3) << "a surrogate pair";
  // The literal is split so that the "a" is not read as part of the hexadecimal escape, and the
  // length covers both units. The lone surrogate counts 1 and the letter 1.
  EXPECT_EQ(NUVDisplayWidth::Of(NUVUnicodeString::FromUTF16(u"\xD800"
                                                            "a",
                                                            2)),
            2)
      << "a lone surrogate shows as U+FFFD";
  EXPECT_EQ(NUVDisplayWidth::Of(NUVUnicodeString()), 0);
}

struct FitCase {
  const char* name;
  const char* text;
  // The most columns the result may take, where 0 means no limit.
  int columns;
  const char* drawn;
  // The columns really used, which can be fewer than allowed: a wide character that does not fit
  // leaves a column free, as with 3 of 4.
  int width;
  friend void PrintTo(const FitCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVDisplayWidthFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(NUVDisplayWidthFit, CutsBetweenCharactersWithAnEllipsis) {
  const FitCase& c = GetParam();
  const NUVDisplayWidth::Fitted fitted = NUVDisplayWidth::FitUTF8(c.text, c.columns);
  EXPECT_EQ(fitted.Text, c.drawn);
  EXPECT_EQ(fitted.Width, c.width);
  // The comparison is with the text fitted without a limit and not with the input, because
  // replacing a control character changes the text but does not count as a cut.
  EXPECT_EQ(fitted.Cut, fitted.Text != NUVDisplayWidth::FitUTF8(c.text, 0).Text ? 1 : 0);
  // Without a limit the width is compared with itself, so this check has force only for cases that
  // set one.
  EXPECT_LE(fitted.Width, c.columns > 0 ? c.columns : fitted.Width);
}

// The joined emoji take 2 + 0 + 2 columns; after the "a" they would end at column 5, where the
// ellipsis must go, so the whole group is dropped and the width is 2. Of two flags, 4 columns in
// all, a limit of 3 keeps the first and the ellipsis. Marks of zero width after the last column
// still belong to the letter before them, so they are kept and cause no cut.
INSTANTIATE_TEST_SUITE_P(
    Texts, NUVDisplayWidthFit,
    ::testing::Values(FitCase{"Fits", "Bolt.part", 9, "Bolt.part", 9},
                      FitCase{"OneColumnTooMany", "Bolt.part", 8, "Bolt.pa\u2026", 8},
                      FitCase{"NoLimit", "Bolt.part", 0, "Bolt.part", 9},
                      FitCase{"WideCharacterAtTheCut", "設計図", 4, "設\u2026", 3},
                      FitCase{"WideCharactersFitExactly", "設計図", 6, "設計図", 6},
                      FitCase{"CombiningMarksStayWithTheirLetter", "e\u0301e\u0301e\u0301", 2,
                              "e\u0301\u2026", 2},
                      FitCase{"MarksAfterTheLastColumnAreKept", "abe\u0301", 3, "abe\u0301", 3},
                      FitCase{"JoinedEmojiAreNotSplit", "a\U0001F468\u200D\U0001F469b", 5,
                              "a\u2026", 2},
                      FitCase{"FlagIsNotSplit", "ab\U0001F1EB\U0001F1F7", 3, "ab\u2026", 3},
                      FitCase{"TwoFlags", "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", 3,
                              "\U0001F1EB\U0001F1F7\u2026", 3},
                      FitCase{"OneColumnIsTheEllipsis", "Bolt", 1, "\u2026", 1},
                      FitCase{"ControlsAreReplaced", "a\x1B[31mb", 0, "a\uFFFD[31mb", 7},
                      FitCase{"BidiControlsAreReplaced", "\u202Etxt.exe", 0, "\uFFFDtxt.exe", 8},
                      FitCase{"EmptyText", "", 3, "", 0}),
    NUVCaseName());

// Only the start of a long text is read: the huge rest costs nothing (the
// benchmark NUVDisplayWidth/Fit measures it).
TEST(NUVDisplayWidthFitLong, KeepsTheStartOfAHugeText) {
  // The shift gives 8,388,608 characters. Only the result is checked here, not the time: nine
  // letters and the ellipsis fill the 10 columns.
  const NUVUnicodeString huge(std::string(8 << 20, 'x'));
  const NUVDisplayWidth::Fitted fitted = NUVDisplayWidth::Fit(huge, 10);
  EXPECT_EQ(fitted.Text, "xxxxxxxxx\u2026");
  EXPECT_EQ(fitted.Cut, 1);
}

}  // namespace
