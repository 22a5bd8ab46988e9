// NUVRawCollint: the list of ints numbered from 1.
#include <gtest/gtest.h>

#include "NUVRawCollint.h"

namespace {

TEST(NUVRawCollint, MadeWithAnyRoom_StartsEmpty) {
  // Room is not size: zero and even a negative room are accepted, and each list holds nothing.
  for (int room : {0, 1, 10, -3}) {
    const NUVRawCollint list(room);
    EXPECT_EQ(list.Size(), 0) << room;
  }
}

TEST(NUVRawCollint, AppendAndInsertAt_PlaceTheValuesFromOne) {
  NUVRawCollint list(0);
  list.Append(20);
  // The list goes from 20 to 10, 20, then 10, 20, 30, then 10, 15, 20, 30. Position 3 is one past
  // the end at that moment, so that insert appends.
  list.InsertAt(1, 10);
  list.InsertAt(3, 30);
  list.InsertAt(2, 15);
  ASSERT_EQ(list.Size(), 4);
  EXPECT_EQ(list[1], 10);
  EXPECT_EQ(list[2], 15);
  EXPECT_EQ(list[3], 20);
  EXPECT_EQ(list[4], 30);
  EXPECT_EQ(list.Locate(20, 1), 3);
  EXPECT_EQ(list.Locate(99, 1), 0);
}

TEST(NUVRawCollint, Copy_IsIndependent) {
  NUVRawCollint list(0);
  list.Append(1);
  NUVRawCollint copy = list;
  copy[1] = 2;
  EXPECT_EQ(list[1], 1);
  EXPECT_EQ(copy[1], 2);
}

TEST(NUVRawCollintDeathTest, OutOfRangePosition_StopsTheProcess) {
  NUVRawCollint list(4);
  list.Append(1);
  // Position 2 lies within the room of 4 but past the single value held. InsertAt also takes size
  // plus one, so 3 is its first refused position.
  EXPECT_DEATH(list[2] = 0, "position outside the list");
  EXPECT_DEATH(list.InsertAt(3, 0), "position outside the list");
}

}  // namespace
