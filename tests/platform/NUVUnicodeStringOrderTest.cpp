// NUVUnicodeString's order on texts longer than one block of four code units:
// Compare, CompareInline and the operators give code-point order wherever in
// a block the first difference falls, surrogate pairs across blocks included.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "NUVUnicodeString.h"

namespace {

// The code points' UTF-16 form.
std::u16string ToUTF16(const std::u32string& iCodes) {
  std::u16string units;
  for (char32_t code : iCodes) {
    if (code < 0x10000) {
      units.push_back(static_cast<char16_t>(code));
    } else {
      units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
  }
  return units;
}

NUVUnicodeString TextOf(const std::u32string& iCodes) {
  const std::u16string units = ToUTF16(iCodes);
  return NUVUnicodeString::FromUTF16(units.data(), units.size());
}

TEST(NUVUnicodeStringOrder, LongTextsWithACommonPrefix_FollowCodePointOrder) {
  std::mt19937 random(20261223);
  // Ranges where UTF-16 unit order and code-point order disagree.
  const char32_t ranges[][2] = {{0x41, 0x43},     {0xD7FE, 0xD7FF},   {0xE000, 0xE001},
                                {0xFFFE, 0xFFFF}, {0x10000, 0x10001}, {0x10FFFF, 0x10FFFF}};
  auto randomCodes = [&](int iLength) {
    std::u32string codes;
    for (int k = 0; k < iLength; ++k) {
      const auto& range = ranges[random() % 6];
      codes.push_back(range[0] + static_cast<char32_t>(random() % (range[1] - range[0] + 1)));
    }
    return codes;
  };
  for (int round = 0; round < 20000; ++round) {
    // A shared prefix of 0 to 11 code points puts the first difference in
    // any lane of the first three blocks.
    const std::u32string prefix = randomCodes(static_cast<int>(random() % 12));
    const std::u32string codesA = prefix + randomCodes(static_cast<int>(random() % 6));
    const std::u32string codesB = prefix + randomCodes(static_cast<int>(random() % 6));
    const NUVUnicodeString a = TextOf(codesA);
    const NUVUnicodeString b = TextOf(codesB);
    const int expected = codesA < codesB ? -1 : (codesB < codesA ? 1 : 0);
    ASSERT_EQ(NUVUnicodeString::Compare(a, b), expected) << "round " << round;
    ASSERT_EQ(NUVUnicodeString::CompareInline(a, b), expected) << "round " << round;
    ASSERT_EQ(a < b, expected < 0) << "round " << round;
    ASSERT_EQ(a >= b, expected >= 0) << "round " << round;
  }
}

// Lone surrogates (FromUTF16 makes them) sort where they would as the first
// unit of a pair: a lone high surrogate between the code points whose pairs
// start below it and those whose pairs start with it; a lone low surrogate
// after every code point.
TEST(NUVUnicodeStringOrder, LoneSurrogates_SortWhereTheyWouldStartAPair) {
  auto units = [](std::u16string iUnits) {
    return NUVUnicodeString::FromUTF16(iUnits.data(), iUnits.size());
  };
  // Each text sorts before the next.
  const std::u16string ascending[] = {
      u"A",
      u"\uD7FF",
      u"\uE000",
      u"\uFFFF",
      u"\U00010000",              // D800 DC00
      u"\U000103FF",              // D800 DFFF
      std::u16string(1, 0xD801),  // a lone high surrogate
      std::u16string(1, 0xD801) + u"A",
      u"\U00010400",              // D801 DC00
      u"\U0010FFFF",              // DBFF DFFF
      std::u16string(1, 0xDC00),  // a lone low surrogate
      std::u16string(1, 0xDFFF),
  };
  for (std::size_t k = 0; k + 1 < std::size(ascending); ++k) {
    const NUVUnicodeString a = units(ascending[k]);
    const NUVUnicodeString b = units(ascending[k + 1]);
    EXPECT_EQ(NUVUnicodeString::Compare(a, b), -1) << k;
    EXPECT_EQ(NUVUnicodeString::Compare(b, a), 1) << k;
    EXPECT_TRUE(a < b) << k;
  }
}

}  // namespace
