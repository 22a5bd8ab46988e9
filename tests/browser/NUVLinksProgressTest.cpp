// Tests of the load's progress indicator: its listener.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "NUVLinksProgress.h"

namespace {

// A listener that sets another, or clears itself, from inside its call, and
// then goes on with its own captures (held on the heap, so that a listener
// destroyed under itself shows as a use after free).
TEST(LinksProgress, AListenerThatReplacesItselfFinishesItsCallAndIsReplacedAfter) {
  enum class Then { Replace, Clear, ReplaceTwiceFromANestedReport, Throw };
  for (const Then then :
       {Then::Replace, Then::Clear, Then::ReplaceTwiceFromANestedReport, Then::Throw}) {
    SCOPED_TRACE(static_cast<int>(then));
    NUVLinksProgress progress(std::string(), nullptr);
    std::vector<std::string> heard;
    const std::string first(64, 'a');
    const std::string second(64, 'b');
    const std::string third(64, 'c');
    const auto later = [&heard, third](const char* iStep, std::size_t, std::size_t) {
      heard.push_back(third + iStep);
    };
    progress.SetListener([&, first](const char* iStep, std::size_t, std::size_t) {
      if (std::string(iStep) == "nested") {
        progress.SetListener(later);
        heard.push_back(first + iStep);
        return;
      }
      switch (then) {
        case Then::Replace:
          progress.SetListener([&heard, second](const char* iInner, std::size_t, std::size_t) {
            heard.push_back(second + iInner);
          });
          break;
        case Then::Clear:
          progress.SetListener(nullptr);
          break;
        case Then::ReplaceTwiceFromANestedReport:
          progress.SetListener([&heard, second](const char* iInner, std::size_t, std::size_t) {
            heard.push_back(second + iInner);
          });
          progress.Report("nested", 0, 0);  // still this listener: the call has not ended
          break;
        case Then::Throw:
          progress.SetListener(later);
          heard.push_back(first + iStep);
          throw 7;
      }
      heard.push_back(first + iStep);  // its captures are still its own
    });
    if (then == Then::Throw) {
      EXPECT_THROW(progress.Report("one", 0, 0), int);
    } else {
      progress.Report("one", 0, 0);
    }
    progress.Report("two", 0, 0);
    std::vector<std::string> expected;
    switch (then) {
      case Then::Replace:
        expected = {first + "one", second + "two"};
        break;
      case Then::Clear:
        expected = {first + "one"};
        break;
      case Then::ReplaceTwiceFromANestedReport:
        expected = {first + "nested", first + "one", third + "two"};
        break;
      case Then::Throw:
        expected = {first + "one", third + "two"};
        break;
    }
    EXPECT_EQ(heard, expected);
  }
}

}  // namespace
