// The parts of a component (TIEs and extensions) and the implementation
// they serve.
#include <gtest/gtest.h>

#include "NUVTestGreeter.h"

namespace {

TEST(NUVComponentParts, AnImplementationDestroyedWhilePartsOfItLive_StopsTheProcess) {
  EXPECT_DEATH(
      {
        NUVTestGreeterImpl impl;  // outside the heap: destroyed whatever its count
        NUVTestGreeterTIE::Make(&impl, nullptr, {});
      },
      "an implementation of class NUVTestGreeterImpl was destroyed while 1 part of it lives \\(the "
      "TIE of NUVITestGreeter\\).*make it with new and release its reference");
}

TEST(NUVComponentParts, AnImplementationSetThroughSetImpl_IsBorrowed) {
  NUVTestGreeterImpl impl;
  {
    NUVTestGreeterImpl presenter;
    presenter.SetImpl(&impl);
    EXPECT_EQ(impl.RefCount(), 1);
  }
  EXPECT_EQ(impl.RefCount(), 1);
}

}  // namespace
