// Tests of the busy indicator: it shows once a step outlasts its delay, never
// for a step that ends before, and its end waits for a show under way.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "NUVLinksBusyIndicator.h"

namespace {

using std::chrono::milliseconds;

TEST(BusyIndicator, AStepLongerThanTheDelayIsShownOnce) {
  std::atomic<int> shows{0};
  std::promise<void> shown;
  {
    NUVLinksBusyIndicator busy(
        [&] {
          ++shows;
          shown.set_value();
        },
        milliseconds(1));
    // The step: it lasts until the indicator has shown.
    ASSERT_EQ(shown.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(busy.HasShown(), 1);
  }
  EXPECT_EQ(shows.load(), 1);
}

TEST(BusyIndicator, AStepThatEndsBeforeTheDelayShowsNothingAndEndsAtOnce) {
  std::atomic<int> shows{0};
  {
    // An hour: the end must not wait for the delay to pass.
    NUVLinksBusyIndicator busy([&] { ++shows; }, std::chrono::hours(1));
    EXPECT_EQ(busy.HasShown(), 0);
  }
  EXPECT_EQ(shows.load(), 0);
}

TEST(BusyIndicator, TheEndWaitsForAShowUnderWay) {
  std::promise<void> started;
  std::atomic<bool> finished{false};
  {
    NUVLinksBusyIndicator busy(
        [&] {
          started.set_value();
          // Still drawing while the step ends.
          std::this_thread::sleep_for(milliseconds(50));
          finished = true;
        },
        milliseconds(1));
    ASSERT_EQ(started.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  }
  EXPECT_TRUE(finished.load()) << "the indicator ended before its show did";
}

TEST(BusyIndicator, NoDelayShowsBeforeTheStepOnTheCallersThread) {
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id shownOn;
  {
    NUVLinksBusyIndicator busy([&] { shownOn = std::this_thread::get_id(); }, milliseconds(0));
    EXPECT_EQ(busy.HasShown(), 1) << "shown before the constructor returned";
  }
  EXPECT_EQ(shownOn, caller);
}

}  // namespace
