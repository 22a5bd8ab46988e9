// The live-object listener of every test binary: a test that ends with more,
// or fewer, live platform objects than it began with is failed.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NUVAllocationHook.h"
#include "NUVLiveObjectListener.h"
#include "NUVTestObject.h"

namespace {

// Runs one simulated test through a listener of its own (begin, iBody, end)
// and gives back the failures it reported.
template <class Body>
std::vector<std::string> FailuresAround(Body iBody) {
  const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
  NUVLiveObjectListener listener;
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    listener.OnTestStart(info);
    iBody();
    listener.OnTestEnd(info);
  }
  std::vector<std::string> messages;
  for (int k = 0; k < results.size(); ++k)
    messages.push_back(results.GetTestPartResult(k).message());
  return messages;
}

TEST(NUVLiveObjectListener, TestLeavingAnObjectAlive_Fails) {
  NUVTestObject* leaked = nullptr;
  const std::vector<std::string> failures = FailuresAround([&] { leaked = new NUVTestObject; });
  ASSERT_NE(leaked, nullptr);
  leaked->Release();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("live platform objects"), std::string::npos) << failures[0];
}

TEST(NUVLiveObjectListener, TestDestroyingAnObjectItDidNotMake_Fails) {
  NUVTestObject* existing = new NUVTestObject;
  ASSERT_NE(existing, nullptr);
  const std::vector<std::string> failures = FailuresAround([&] { existing->Release(); });
  EXPECT_EQ(failures.size(), 1u);
}

TEST(NUVLiveObjectListener, TestReleasingWhatItMade_Passes) {
  const std::vector<std::string> failures = FailuresAround([] {
    NUVBaseUnknown_var held = NUVTestObject::Make();
    NUVTestObject* object = new NUVTestObject;
    if (object) object->Release();
  });
  EXPECT_TRUE(failures.empty());
}

TEST(NUVLiveObjectListener, EachTest_StartsWithTheAllocationHookBackToNormal) {
  NUVAllocationHook::FailFrom(1);
  std::vector<bool> made;
  FailuresAround([&] {
    NUVTestObject* object = new NUVTestObject;
    made.push_back(object != nullptr);
    if (object) object->Release();
  });
  EXPECT_EQ(made, (std::vector<bool>{true}));
}

}  // namespace
