// The allocation-failure loop behind every test of this folder.
#include "NUVAllocationSweep.h"

#include <gtest/gtest.h>

#include "NUVAllocationHook.h"
#include "NUVBaseUnknown.h"

namespace {
// No operation of the library allocates this many platform objects; a sweep
// that reaches it is stuck (an operation that fails for ever).
constexpr long kMaxAllocations = 256;
}  // namespace

int NUVAllocationSweep::Sweep(const Run& iRun) {
  for (long nth = 1; nth <= kMaxAllocations; ++nth) {
    SCOPED_TRACE(testing::Message() << "allocation " << nth << " of the operation failing");
    NUVAllocationHook::Reset();
    const long live = NUVBaseUnknown::LiveObjectCount();
    NUVAllocationSweep sweep(nth);
    iRun(sweep);
    NUVAllocationHook::Reset();
    EXPECT_TRUE(sweep._Armed && sweep._Ended) << "the run did not mark its operation";
    EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live) << "platform objects left alive";
    if (!sweep._Failed) return static_cast<int>(nth - 1);
  }
  ADD_FAILURE() << "the operation still allocated after " << kMaxAllocations << " allocations";
  return static_cast<int>(kMaxAllocations);
}

void NUVAllocationSweep::FailNth() {
  _Armed = true;
  NUVAllocationHook::FailAt(_Nth);
}

bool NUVAllocationSweep::EndOperation() {
  _Ended = true;
  _Failed = NUVAllocationHook::Triggered() != 0;
  // A plan that the operation did not reach must not fail what follows.
  NUVAllocationHook::FailAt(0);
  return _Failed;
}
