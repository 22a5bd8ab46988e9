// NUVString: the narrow text of identifiers and component names.
#include <gtest/gtest.h>

#include "NUVString.h"

namespace {

// Pins the narrow text by three properties: the bytes and length it gives back, one empty form
// whatever nothing it is made from, and an order by byte value.
TEST(NUVString, MadeFromALiteral_KeepsItsBytes) {
  const NUVString name("NUVFecCombo");
  EXPECT_STREQ(name.CastToCharPtr(), "NUVFecCombo");
  EXPECT_EQ(name.GetLengthInChar(), 11);
  EXPECT_EQ(name.IsNull(), 0);
}

TEST(NUVString, MadeFromNothing_IsTheEmptyText) {
  for (const NUVString& text :
       {NUVString(), NUVString(""), NUVString(static_cast<const char*>(nullptr))}) {
    EXPECT_EQ(text.IsNull(), 1);
    EXPECT_EQ(text.GetLengthInChar(), 0);
    EXPECT_STREQ(text.CastToCharPtr(), "");
  }
}

TEST(NUVString, Comparison_IsByteOrder) {
  EXPECT_TRUE(NUVString("a") == NUVString("a"));
  EXPECT_TRUE(NUVString("a") != NUVString("A"));
  EXPECT_TRUE(NUVString("") < NUVString("a"));
  // 'B' is 0x42 and 'a' is 0x61, so the capital sorts first; an order that ignored case would fail
  // here.
  EXPECT_TRUE(NUVString("B") < NUVString("a"));
  EXPECT_TRUE(NUVString("ab") > NUVString("a"));
}

}  // namespace
