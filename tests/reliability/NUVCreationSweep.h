// NUVCreationSweep: the allocation sweep of a creation function of the
// module's dictionary (a TIE's, an extension's), called as the runtime calls
// it: with each allocation failing, the function gives null and leaves the
// implementation as it was (no part, the same references); a retry gives a
// part that the caller's check accepts.
#pragma once

#include <gtest/gtest.h>

#include "NUVAllocationSweep.h"
#include "NUVComponentRuntime.h"

// A creation function: the implementation and its first part (null: none).
typedef IUnknown* (*NUVCreationFunction)(NUVBaseUnknown* iImpl, NUVBaseUnknown* iFirst);

// iMake makes the implementation (one reference, the sweep's);
// iExpectWorking checks the part that a retry made (borrowed; null fails).
template <class Impl>
void NUVSweepCreationFunction(Impl* (*iMake)(), NUVCreationFunction iCreate,
                              void (*iExpectWorking)(Impl* iImpl, IUnknown* iPart)) {
  NUVAllocationSweep::Sweep([&](NUVAllocationSweep& ioSweep) {
    Impl* impl = iMake();
    ASSERT_NE(impl, nullptr);
    const long references = impl->RefCount();

    ioSweep.FailNth();
    IUnknown* made = iCreate(impl, NUVComponentRuntime::FirstPart(impl));
    if (ioSweep.EndOperation()) {
      EXPECT_EQ(made, nullptr);
      EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), nullptr);
      EXPECT_EQ(impl->RefCount(), references);
      made = iCreate(impl, NUVComponentRuntime::FirstPart(impl));
    }
    iExpectWorking(impl, made);
    if (made) made->Release();
    impl->Release();
  });
}
