// NUVHashDico: insertion of new and present keys, growth, look-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NUVHashDico.h"

namespace {

// Exercises a dictionary from texts to pointers: Insert tells by its result whether the key was
// new, and Locate gives back the stored pointer or null. KeyOf builds a fresh text at each call,
// so a look-up has to match by content and not by object. The stored pointers are compared as
// addresses and never read through. The tests with many keys start from small sizes, so that
// entries have to survive the table's growth.
NUVUnicodeString KeyOf(int iNumber) {
  return NUVUnicodeString(std::string_view("key " + std::to_string(iNumber)));
}

TEST(NUVHashDico, Insert_OfANewKey_IsNonZeroAndTheKeyIsFound) {
  NUVHashDico dico(10);
  int value = 0;
  EXPECT_NE(dico.Insert("Part", &value), 0);
  EXPECT_EQ(dico.Locate("Part"), &value);
  EXPECT_EQ(dico.Size(), 1);
}

TEST(NUVHashDico, Insert_OfAPresentKey_IsZeroAndKeepsTheFirstValue) {
  NUVHashDico dico(10);
  int first = 0;
  int second = 0;
  dico.Insert("Part", &first);
  EXPECT_EQ(dico.Insert("Part", &second), 0);
  EXPECT_EQ(dico.Locate("Part"), &first);
  EXPECT_EQ(dico.Size(), 1);
}

TEST(NUVHashDico, Locate_OfAnAbsentKey_IsNull) {
  NUVHashDico dico(10);
  EXPECT_EQ(dico.Locate("Part"), nullptr);
  int value = 0;
  dico.Insert("Part", &value);
  // The key differs from the stored one in case alone.
  EXPECT_EQ(dico.Locate("part"), nullptr);
  EXPECT_EQ(dico.Locate(""), nullptr);
}

TEST(NUVHashDico, Keys_AreComparedExactly) {
  NUVHashDico dico(10);
  int precomposed = 0;
  int decomposed = 0;
  // Both texts show the same accented letter: U+00E9 on its own, and e followed by the combining
  // accent U+0301. Keys are not normalised, so they make two entries.
  EXPECT_NE(dico.Insert("\xC3\xA9", &precomposed), 0);
  EXPECT_NE(dico.Insert("e\xCC\x81", &decomposed), 0);
  EXPECT_EQ(dico.Locate("\xC3\xA9"), &precomposed);
  EXPECT_EQ(dico.Locate("e\xCC\x81"), &decomposed);
}

TEST(NUVHashDico, EmptyText_IsAKeyLikeAnyOther) {
  NUVHashDico dico(10);
  int value = 0;
  EXPECT_NE(dico.Insert(NUVUnicodeString(), &value), 0);
  // A default-made text and an empty literal are the same key, so this second insertion is
  // refused.
  EXPECT_EQ(dico.Insert("", &value), 0);
  EXPECT_EQ(dico.Locate(NUVUnicodeString()), &value);
}

// The null text's hash is 0, the mark of a free slot inside the table: it
// must still be found, and tell itself from the other keys, across growths.
TEST(NUVHashDico, EmptyText_IsFoundAmongManyKeysAcrossGrowths) {
  NUVHashDico dico(1);
  int empty = 0;
  // The vector has its full size from the start, so the addresses stored in the dictionary stay
  // valid.
  std::vector<int> values(300);
  ASSERT_NE(dico.Insert(NUVUnicodeString(), &empty), 0);
  for (int k = 0; k < 300; ++k) {
    ASSERT_NE(dico.Insert(KeyOf(k), &values[static_cast<std::size_t>(k)]), 0) << k;
    // Looking after each insertion shows at which k a growth lost the empty key.
    ASSERT_EQ(dico.Locate(NUVUnicodeString()), &empty) << k;
  }
  EXPECT_EQ(dico.Insert(NUVUnicodeString(), nullptr), 0);
  EXPECT_EQ(dico.Size(), 301);
  for (int k = 0; k < 300; ++k) {
    ASSERT_EQ(dico.Locate(KeyOf(k)), &values[static_cast<std::size_t>(k)]) << k;
  }
}

TEST(NUVHashDico, ManyMoreKeysThanTheInitialSize_AreAllKeptAndFound) {
  // A zero or negative initial size must give a working dictionary too.
  for (int initialSize : {10, 1, 0, -5}) {
    NUVHashDico dico(initialSize);
    std::vector<int> values(1000);
    for (int k = 0; k < 1000; ++k) {
      ASSERT_NE(dico.Insert(KeyOf(k), &values[static_cast<std::size_t>(k)]), 0) << k;
    }
    EXPECT_EQ(dico.Size(), 1000);
    for (int k = 0; k < 1000; ++k) {
      ASSERT_EQ(dico.Locate(KeyOf(k)), &values[static_cast<std::size_t>(k)]) << k;
      // A present key is refused even when the new value is null.
      ASSERT_EQ(dico.Insert(KeyOf(k), nullptr), 0) << k;
    }
    EXPECT_EQ(dico.Locate(KeyOf(1000)), nullptr);
  }
}

TEST(NUVHashDico, Keys_AreKeptAfterTheCallersTextsAreGone) {
  NUVHashDico dico(10);
  int value = 0;
  {
    // This text is destroyed at the end of the block, so the look-up below works only if the
    // dictionary keeps the key's text itself.
    const NUVUnicodeString key = KeyOf(7);
    dico.Insert(key, &value);
  }
  EXPECT_EQ(dico.Locate(KeyOf(7)), &value);
}

TEST(NUVHashDico, RemoveAll_EmptiesTheDictionary) {
  NUVHashDico dico(10);
  int value = 0;
  for (int k = 0; k < 40; ++k) dico.Insert(KeyOf(k), &value);
  dico.RemoveAll();
  EXPECT_EQ(dico.Size(), 0);
  EXPECT_EQ(dico.Locate(KeyOf(3)), nullptr);
  // A key that was removed counts as new again.
  EXPECT_NE(dico.Insert(KeyOf(3), &value), 0);
}

}  // namespace
