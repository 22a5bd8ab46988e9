// NUVUnicodeString: UTF-8 in and out, U+FFFD for ill-formed input, code-point
// order with the empty text least, exact equality and shared buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "NUVCaseName.h"
#include "NUVCollidingTexts.h"
#include "NUVUnicodeString.h"

namespace {

// Checks NUVUnicodeString from outside bytes to UTF-16 units and back. Tables of cases feed
// parameterised tests for well-formed and ill-formed UTF-8, for UTF-16 with lone surrogates and
// for ordered pairs, while a seeded random test compares the order with that of std::u32string.
// Small helpers carry whole strings into the class and its units out of it. The remaining tests
// cover the single empty form, hashes, the buffer that copies share, and the length that is worked
// out or refused before a text is made.
std::u16string Units(const NUVUnicodeString& iText) {
  return iText.IsNull()
             ? std::u16string()
             : std::u16string(iText.Data(), static_cast<std::size_t>(iText.GetLengthInChar()));
}

// Going through a string_view keeps the length, so a zero byte inside the input does not end the
// text as it would through the const char* constructor.
NUVUnicodeString FromBytes(const std::string& iBytes) {
  return NUVUnicodeString(std::string_view(iBytes));
}

using NUVCollidingTexts::CollidingTexts;
using NUVCollidingTexts::UnkeyedHash;

// --- UTF-8 round trips ---

struct RoundTripCase {
  const char* name;
  // A C string is enough here because no case of this table holds a zero byte; that has a test of
  // its own below.
  const char* utf8;
  int units;       // UTF-16 code units
  int codePoints;  // terminal columns
  // GoogleTest finds this function by argument-dependent lookup and prints the case's name in
  // place of the raw bytes of the struct.
  friend void PrintTo(const RoundTripCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVUnicodeStringRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(NUVUnicodeStringRoundTrip, WellFormedUTF8_ComesBackUnchanged) {
  const RoundTripCase& c = GetParam();
  const NUVUnicodeString text(c.utf8);
  EXPECT_EQ(text.GetLengthInChar(), c.units);
  EXPECT_EQ(text.GetCodePointCount(), c.codePoints);
  EXPECT_EQ(text.ConvertToUTF8(), c.utf8);
}

// Many cases sit where UTF-8 changes its length: 7F and U+0080, U+07FF and U+0800, U+FFFF and
// U+10000. U+D7FF and U+E000 are the neighbours of the surrogate range. From U+10000 on, a code
// point takes two units but one column, so the emoji between two letters gives 1 + 2 + 1 = 4 units
// and 3 code points.
INSTANTIATE_TEST_SUITE_P(
    Texts, NUVUnicodeStringRoundTrip,
    ::testing::Values(
        RoundTripCase{"Empty", "", 0, 0}, RoundTripCase{"Ascii", "abc", 3, 3},
        RoundTripCase{"LastOneByteForm", "\x7F", 1, 1}, RoundTripCase{"U0080", "\xC2\x80", 1, 1},
        RoundTripCase{"Cafe", "caf\xC3\xA9", 4, 4}, RoundTripCase{"U07FF", "\xDF\xBF", 1, 1},
        RoundTripCase{"U0800", "\xE0\xA0\x80", 1, 1},
        RoundTripCase{"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC", 2, 2},
        RoundTripCase{"UD7FF", "\xED\x9F\xBF", 1, 1}, RoundTripCase{"UE000", "\xEE\x80\x80", 1, 1},
        RoundTripCase{"UFFFF", "\xEF\xBF\xBF", 1, 1},
        RoundTripCase{"U10000", "\xF0\x90\x80\x80", 2, 1},
        RoundTripCase{"EmojiBetweenLetters", "x\xF0\x9F\x98\x80y", 4, 3},
        RoundTripCase{"U10FFFF", "\xF4\x8F\xBF\xBF", 2, 1}),
    NUVCaseName());

TEST(NUVUnicodeString, EmbeddedNul_IsACharacterLikeAnyOther) {
  // The explicit 3 makes the view reach past the zero byte; without it the text would end after
  // the a.
  const NUVUnicodeString text(std::string_view("a\0b", 3));
  EXPECT_EQ(text.GetLengthInChar(), 3);
  EXPECT_EQ(text.ConvertToUTF8(), std::string("a\0b", 3));
}

// --- ill-formed UTF-8 ---

struct InvalidCase {
  const char* name;
  // A hex escape takes in every hex digit after it, so the tables split a literal where a letter
  // such as b follows: "\xBF" and "b" written as one would be a single escape too large for a
  // char.
  std::string bytes;
  std::u16string units;
  friend void PrintTo(const InvalidCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVUnicodeStringInvalidUTF8 : public ::testing::TestWithParam<InvalidCase> {};

// A part is the longest beginning of a sequence that could still have become valid; the byte that
// breaks it is looked at afresh. In the last case of the table F1 80 80, E1 80 and C2 are three
// such beginnings, hence three U+FFFD between 61 and 62.
TEST_P(NUVUnicodeStringInvalidUTF8, EachMaximalIllFormedPart_BecomesOneReplacementCharacter) {
  const InvalidCase& c = GetParam();
  const NUVUnicodeString text = FromBytes(c.bytes);
  EXPECT_EQ(Units(text), c.units);
  // And the UTF-8 that comes back is well formed.
  EXPECT_EQ(FromBytes(text.ConvertToUTF8()), text);
}

// U+FFFD takes one UTF-16 unit, so each R in the table below stands for one ill-formed part.
const char16_t R = 0xFFFD;

// F0 9F 98 is a good beginning of four bytes, so it makes one U+FFFD. E0 80 AF makes three: only
// A0 to BF may follow E0, which leaves 80 and AF as lone continuations. In the same way ED takes
// only 80 to 9F, which shuts out surrogates, and F4 only 80 to 8F, which shuts out values above
// U+10FFFF. C0, C1 and F5 to FF cannot begin a sequence at all.
INSTANTIATE_TEST_SUITE_P(
    Inputs, NUVUnicodeStringInvalidUTF8,
    ::testing::Values(InvalidCase{"LoneContinuation", "\x80", {R}},
                      InvalidCase{"TwoContinuations",
                                  "a\x80\xBF"
                                  "b",
                                  {u'a', R, R, u'b'}},
                      InvalidCase{"OverlongC0", "\xC0\xAF", {R, R}},
                      InvalidCase{"OverlongC1", "\xC1\xBF", {R, R}},
                      InvalidCase{"OverlongE0", "\xE0\x80\xAF", {R, R, R}},
                      InvalidCase{"OverlongF0", "\xF0\x80\x80\xAF", {R, R, R, R}},
                      InvalidCase{"Surrogate", "\xED\xA0\x80", {R, R, R}},
                      InvalidCase{"AboveU10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
                      InvalidCase{"LeadF5", "\xF5\x80\x80\x80", {R, R, R, R}},
                      InvalidCase{"ByteFE", "\xFE", {R}},
                      InvalidCase{"ByteFF", "x\xFFy", {u'x', R, u'y'}},
                      InvalidCase{"TruncatedTwoByte", "a\xC3", {u'a', R}},
                      InvalidCase{"TruncatedThreeByte", "\xE2\x82", {R}},
                      InvalidCase{"TruncatedThenAscii",
                                  "\xE2\x82"
                                  "A",
                                  {R, u'A'}},
                      InvalidCase{"TruncatedFourByte", "\xF0\x9F\x98", {R}},
                      InvalidCase{
                          "TruncatedFourByteThenValid", "\xF0\x9F\x98\xC3\xA9", {R, 0x00E9}},
                      InvalidCase{"LeadAfterLead", "\xC3\xC3\xA9", {R, 0x00E9}},
                      // The example of the Unicode standard for U+FFFD substitution.
                      InvalidCase{"StandardExample",
                                  "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
                                  {0x61, R, R, R, 0x62, R, 0x63, R, R, 0x64}}),
    NUVCaseName());

struct UTF16Case {
  const char* name;
  std::u16string units;
  const char* utf8;
  friend void PrintTo(const UTF16Case& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVUnicodeStringFromUTF16 : public ::testing::TestWithParam<UTF16Case> {};

TEST_P(NUVUnicodeStringFromUTF16, LoneSurrogates_PrintAsReplacementCharacters) {
  const UTF16Case& c = GetParam();
  const NUVUnicodeString text = NUVUnicodeString::FromUTF16(c.units.data(), c.units.size());
  // The surrogate is lost only on the way out: 0xD800 is stored as it came, but its UTF-8 is that
  // of U+FFFD. Such a text does not survive a trip through UTF-8.
  EXPECT_EQ(Units(text), c.units) << "the units are kept as they are";
  EXPECT_EQ(text.ConvertToUTF8(), c.utf8);
}

// D83D DE00 is U+1F600 and gives four bytes. In reverse the low unit comes first, so neither has a
// partner and each gives the three bytes EF BF BD.
INSTANTIATE_TEST_SUITE_P(
    Units, NUVUnicodeStringFromUTF16,
    ::testing::Values(UTF16Case{"Pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
                      UTF16Case{"LoneHigh", {0xD800}, "\xEF\xBF\xBD"},
                      UTF16Case{"LoneLow", {0xDC00}, "\xEF\xBF\xBD"},
                      UTF16Case{"PairReversed", {0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      UTF16Case{"LoneHighBetweenLetters",
                                {u'a', 0xD800, u'b'},
                                "a\xEF\xBF\xBD"
                                "b"}),
    NUVCaseName());

// --- order and equality ---

struct OrderCase {
  const char* name;
  // These are std::string and not C strings because one case is a single zero byte, which must
  // sort after the empty text.
  std::string less;
  std::string greater;
  friend void PrintTo(const OrderCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVUnicodeStringOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NUVUnicodeStringOrder, Pair_IsOrderedByCodePoints) {
  const NUVUnicodeString a = FromBytes(GetParam().less);
  const NUVUnicodeString b = FromBytes(GetParam().greater);
  // Compare is held to exactly -1 and 1, not merely to a sign, and the operators are asked in both
  // directions so that they cannot disagree with it.
  EXPECT_EQ(NUVUnicodeString::Compare(a, b), -1);
  EXPECT_EQ(NUVUnicodeString::Compare(b, a), 1);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b > a);
  EXPECT_FALSE(b < a);
  EXPECT_FALSE(a > b);
  EXPECT_TRUE(a <= b);
  EXPECT_TRUE(b >= a);
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a == b);
}

// The pairs around U+10000 are the telling ones. U+FFFF is the unit FFFF and U+10000 is D800 DC00,
// so comparing units would put U+10000 first, while by code points it comes second.
INSTANTIATE_TEST_SUITE_P(
    Pairs, NUVUnicodeStringOrder,
    ::testing::Values(OrderCase{"EmptyBeforeLetter", "", "a"},
                      OrderCase{"EmptyBeforeNul", "", std::string("\0", 1)},
                      OrderCase{"EmptyBeforeU10FFFF", "", "\xF4\x8F\xBF\xBF"},
                      OrderCase{"Letters", "a", "b"}, OrderCase{"PrefixFirst", "a", "ab"},
                      OrderCase{"FirstDifferenceDecides", "ab", "b"},
                      OrderCase{"UpperBeforeLowerNoCollation", "Z", "a"},
                      OrderCase{"AccentedAfterZ", "z", "\xC3\xA9"},
                      OrderCase{"UD7FFBeforeUE000", "\xED\x9F\xBF", "\xEE\x80\x80"},
                      OrderCase{"UE000BeforeU10000", "\xEE\x80\x80", "\xF0\x90\x80\x80"},
                      OrderCase{"ReplacementBeforeEmoji", "\xEF\xBF\xBD", "\xF0\x9F\x98\x80"},
                      OrderCase{"UFFFFBeforeU10000", "\xEF\xBF\xBF", "\xF0\x90\x80\x80"},
                      OrderCase{"UFFFFBeforeU10000AfterAPrefix", "a\xEF\xBF\xBF",
                                "a\xF0\x90\x80\x80"},
                      OrderCase{"SupplementaryNeighbours", "\xF0\x90\x80\x80", "\xF0\x90\x80\x81"}),
    NUVCaseName());

// Random texts mixing the ranges where UTF-16 unit order and code-point order
// disagree: the order must be that of the code points.
TEST(NUVUnicodeString, Compare_AgreesWithCodePointOrderOnRandomTexts) {
  // The seed is fixed, so a failing round can be repeated. The C++ standard fixes the output of
  // mt19937, and the remainders below avoid the library's distributions, whose results may differ
  // between platforms.
  std::mt19937 random(20240611);
  const char32_t ranges[][2] = {{0x41, 0x43},     {0xD7FE, 0xD7FF},   {0xE000, 0xE001},
                                {0xFFFE, 0xFFFF}, {0x10000, 0x10001}, {0x10FFFF, 0x10FFFF}};
  // Fills oCodes with the code points and returns the same text made from UTF-8. The encoding is
  // written out here so that the expected order does not rest on the class under test.
  auto randomText = [&](std::u32string& oCodes) {
    oCodes.clear();
    std::string utf8;
    // Lengths of 0 to 3 keep empty texts, equal texts and prefixes frequent among the rounds.
    const int length = static_cast<int>(random() % 4);
    for (int k = 0; k < length; ++k) {
      const auto& range = ranges[random() % 6];
      // Both ends of a range belong to it, hence the + 1: for 0x41 to 0x43 the remainder by 3
      // gives 0, 1 or 2. The last range holds one code point, and the remainder by 1 is 0.
      const char32_t code = range[0] + static_cast<char32_t>(random() % (range[1] - range[0] + 1));
      oCodes.push_back(code);
      if (code < 0x80) {  // the ranges above need no two-byte form
        utf8.push_back(static_cast<char>(code));
      } else if (code < 0x10000) {
        utf8.push_back(static_cast<char>(0xE0 | (code >> 12)));
        utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      } else {
        // For U+10000 the shift by 18 gives 0 and the shift by 12 gives 0x10, so the bytes are F0
        // 90 80 80.
        utf8.push_back(static_cast<char>(0xF0 | (code >> 18)));
        utf8.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      }
    }
    return FromBytes(utf8);
  };
  std::u32string codesA, codesB;
  for (int round = 0; round < 2000; ++round) {
    const NUVUnicodeString a = randomText(codesA);
    const NUVUnicodeString b = randomText(codesB);
    // std::u32string compares code point by code point and puts a prefix before the longer text,
    // which is the very order that Compare must give.
    const int expected = codesA < codesB ? -1 : (codesB < codesA ? 1 : 0);
    ASSERT_EQ(NUVUnicodeString::Compare(a, b), expected)
        << a.ConvertToUTF8() << " vs " << b.ConvertToUTF8();
    ASSERT_EQ(a == b, expected == 0);
  }
}

TEST(NUVUnicodeString, Empty_HasOneFormWhateverItIsMadeFrom) {
  const NUVUnicodeString byDefault;
  const NUVUnicodeString fromLiteral("");
  const NUVUnicodeString fromNull(static_cast<const char*>(nullptr));
  // The braces are needed: with parentheses this line would declare a function.
  const NUVUnicodeString fromView{std::string_view()};
  // The pointer leads to a unit but the count is 0, and the count decides.
  const NUVUnicodeString fromUnits = NUVUnicodeString::FromUTF16(u"x", 0);
  for (const NUVUnicodeString* text :
       {&byDefault, &fromLiteral, &fromNull, &fromView, &fromUnits}) {
    EXPECT_EQ(text->IsNull(), 1);
    EXPECT_EQ(text->GetLengthInChar(), 0);
    EXPECT_EQ(text->ConvertToUTF8(), "");
    EXPECT_TRUE(*text == byDefault);
    EXPECT_EQ(NUVUnicodeString::Compare(*text, byDefault), 0);
  }
  EXPECT_EQ(NUVUnicodeString("a").IsNull(), 0);
}

TEST(NUVUnicodeString, Equality_IsExact) {
  EXPECT_TRUE(NUVUnicodeString("abc") == NUVUnicodeString("abc"));
  EXPECT_TRUE(NUVUnicodeString("abc") != NUVUnicodeString("abC"));
  EXPECT_TRUE(NUVUnicodeString("abc") != NUVUnicodeString("abc "));
  // é precomposed and e + combining acute are different texts.
  EXPECT_TRUE(NUVUnicodeString("\xC3\xA9") != NUVUnicodeString("e\xCC\x81"));
  EXPECT_TRUE(NUVUnicodeString("abc") == "abc");
}

TEST(NUVUnicodeString, EqualTexts_HaveEqualHashes) {
  const NUVUnicodeString a("a longer text, to hash");
  const NUVUnicodeString b(std::string_view(std::string("a longer text, to hash")));
  // Separate buffers are required first, since with a shared one even a hash of the address would
  // pass the next check.
  ASSERT_NE(a.Data(), b.Data());
  EXPECT_EQ(a.Hash(), b.Hash());
  EXPECT_EQ(a.Hash(), a.Hash());
}

TEST(NUVUnicodeString, TextsBuiltToShareAnUnkeyedHash_GetHashesOfTheirOwn) {
  // The 64 texts share one UnkeyedHash. If Hash were that function the set would end with a single
  // entry; the check asks for 63 and not 64 to leave room for one chance collision among the 2016
  // pairs.
  const std::vector<std::u16string> texts = CollidingTexts(64, 0x5EED1234u);
  std::set<std::size_t> hashes;
  for (const std::u16string& units : texts) {
    ASSERT_EQ(0x5EED1234u, UnkeyedHash(units));  // the texts are the attack's
    hashes.insert(NUVUnicodeString::FromUTF16(units.data(), units.size()).Hash());
  }
  // 64 random 32-bit values share one with a chance of about 5 in 10 million.
  EXPECT_GE(hashes.size(), 63u);
}

// --- sharing ---

TEST(NUVUnicodeString, CopyAndAssignment_ShareTheBufferWithoutCopying) {
  const NUVUnicodeString original("shared text");
  const NUVUnicodeString copy(original);
  // This text starts with a buffer of its own, so the assignment has to let go of one buffer as
  // well as share another.
  NUVUnicodeString assigned("other");
  assigned = original;
  EXPECT_EQ(copy.Data(), original.Data());
  EXPECT_EQ(assigned.Data(), original.Data());
  EXPECT_EQ(assigned, original);
}

TEST(NUVUnicodeString, Move_HandsTheBufferOverAndLeavesTheSourceEmpty) {
  NUVUnicodeString source("moving");
  // The address is noted before the move because the source no longer gives it afterwards; finding
  // it in the target proves that nothing was copied.
  const char16_t* buffer = source.Data();
  NUVUnicodeString target(std::move(source));
  EXPECT_EQ(target.Data(), buffer);
  // The standard library promises only an unspecified valid state for its own moved-from strings.
  // This class is held to more: the source is the empty text.
  EXPECT_EQ(source.IsNull(), 1);  // NOLINT(bugprone-use-after-move)

  NUVUnicodeString other("x");
  other = std::move(target);
  EXPECT_EQ(other.Data(), buffer);
  EXPECT_EQ(target.IsNull(), 1);  // NOLINT(bugprone-use-after-move)
}

TEST(NUVUnicodeString, SharedBuffer_OutlivesTheTextItCameFrom) {
  NUVUnicodeString copy;
  {
    const NUVUnicodeString original("kept alive");
    // After the block copy is the only holder of the buffer, so the buffer's life must not hang on
    // the text that first made it.
    copy = original;
  }
  EXPECT_EQ(copy.ConvertToUTF8(), "kept alive");
}

TEST(NUVUnicodeString, AssignmentOfALiteral_LeavesOtherCopiesAsTheyWere) {
  NUVUnicodeString text("first");
  const NUVUnicodeString copy(text);
  // Both texts share one buffer here, so the assignment must give text another one; writing into
  // the shared buffer would change copy too.
  text = "second";
  EXPECT_EQ(text.ConvertToUTF8(), "second");
  EXPECT_EQ(copy.ConvertToUTF8(), "first");
  text = static_cast<const char*>(nullptr);
  EXPECT_EQ(text.IsNull(), 1);
}

TEST(NUVUnicodeString, SelfAssignment_KeepsTheText) {
  NUVUnicodeString text("self");
  NUVUnicodeString& alias = text;
  text = alias;
  EXPECT_EQ(text.ConvertToUTF8(), "self");
  // A move that took the buffer and then emptied its source would leave nothing here, as source
  // and target are the same object.
  text = std::move(alias);
  EXPECT_EQ(text.ConvertToUTF8(), "self");
}

}  // namespace

// The length that outside bytes would have as a text, which readers compare
// with the longest text before they make it.
TEST(NUVUnicodeStringLength, OfUTF8BytesIsTheLengthOfTheTextTheyMake) {
  // Ill-formed input must be counted as the conversion replaces it. The euro sign, emoji and z
  // give 1 + 2 + 1 = 4 units, the nine bytes from ED to the last 80 give nine, and ab with a
  // cut-off sequence gives 3.
  for (const std::string& bytes :
       {std::string(), std::string("plain ASCII, more than eight bytes"),
        std::string("\xC3\xA9t\xC3\xA9"), std::string("\xE2\x82\xAC\xF0\x9F\x98\x80z"),
        std::string("\xED\xA0\x80\xC0\xAF\xF4\x90\x80\x80"), std::string("ab\xE2\x82"),
        std::string("\x80\xFF\xFE"), std::string("12345678\xF0\x9F\x98\x80")}) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(
        NUVUnicodeString::UTF16Length(bytes.data(), bytes.size()),
        static_cast<std::size_t>(NUVUnicodeString(std::string_view(bytes)).GetLengthInChar()));
  }
}

TEST(NUVUnicodeStringLength, TextLongerThanALengthMayCountStopsBeforeItIsMade) {
  // No unit is read: the count is refused first.
  const char16_t unit = u'x';
  // The pointer covers a single unit while the count claims one more than the limit, so any
  // copying before the check would run past it.
  EXPECT_DEATH(NUVUnicodeString::FromUTF16(&unit, NUVUnicodeString::kMaxLength + 1),
               "longer than 2147483647 UTF-16 units");
}
