// The allocation hook behind the root's operator new: a planned failure gives
// a null new-expression that runs no constructor.
#include <gtest/gtest.h>

#include <vector>

#include "NUVAllocationHook.h"
#include "NUVTestObject.h"

namespace {

// Allocates iCount objects one after the other; entry k is null when the
// (k+1)th allocation failed. Every object made is released before returning.
std::vector<bool> AllocateSeveral(int iCount) {
  std::vector<bool> made;
  for (int k = 0; k < iCount; ++k) {
    NUVTestObject* object = new NUVTestObject(k);
    made.push_back(object != nullptr);
    if (object) object->Release();
  }
  return made;
}

TEST(NUVAllocationHook, FailedAllocation_GivesNullAndRunsNoConstructor) {
  const int constructed = NUVTestObject::_Constructed;
  const long live = NUVBaseUnknown::LiveObjectCount();
  NUVAllocationHook::FailAt(1);

  NUVTestObject* object = new NUVTestObject(1);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(NUVTestObject::_Constructed, constructed);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
  EXPECT_NE(NUVAllocationHook::Triggered(), 0);
}

class NUVAllocationHookFailAt : public ::testing::TestWithParam<int> {};

TEST_P(NUVAllocationHookFailAt, FailAt_FailsOnlyTheNthAllocationFromNow) {
  const int nth = GetParam();
  AllocateSeveral(3);  // allocations made before the plan do not count
  NUVAllocationHook::FailAt(nth);

  const std::vector<bool> made = AllocateSeveral(5);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(made[static_cast<std::size_t>(k)], k + 1 != nth) << "allocation " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, NUVAllocationHookFailAt, ::testing::Values(1, 2, 3, 5));

TEST(NUVAllocationHook, FailFrom_FailsEveryAllocationFromTheNthUntilReset) {
  NUVAllocationHook::FailFrom(2);
  EXPECT_EQ(AllocateSeveral(4), (std::vector<bool>{true, false, false, false}));
  NUVAllocationHook::Reset();
  EXPECT_EQ(AllocateSeveral(2), (std::vector<bool>{true, true}));
  EXPECT_EQ(NUVAllocationHook::Triggered(), 0);
}

TEST(NUVAllocationHook, NoPlan_FailsNothing) {
  NUVAllocationHook::FailAt(0);
  NUVAllocationHook::FailFrom(0);
  EXPECT_EQ(AllocateSeveral(4), (std::vector<bool>(4, true)));
  EXPECT_EQ(NUVAllocationHook::Triggered(), 0);
}

TEST(NUVAllocationHook, Count_IncludesFailedAllocations) {
  NUVAllocationHook::FailAt(2);
  AllocateSeveral(3);
  EXPECT_EQ(NUVAllocationHook::Count(), 3);
}

}  // namespace
