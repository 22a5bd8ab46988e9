// Live-object accounting around each test.
#include "NUVLiveObjectListener.h"

#include "NUVAllocationHook.h"
#include "NUVBaseUnknown.h"

// The hook is reset before the count is taken, so the baseline is read with allocations back to
// normal.
void NUVLiveObjectListener::OnTestStart(const ::testing::TestInfo&) {
  NUVAllocationHook::Reset();
  _LiveAtStart = NUVBaseUnknown::LiveObjectCount();
}

// Any difference fails the test, fewer objects as well as more: 5 at the start and 4 at the end is
// reported.
void NUVLiveObjectListener::OnTestEnd(const ::testing::TestInfo& iInfo) {
  NUVAllocationHook::Reset();
  const long live = NUVBaseUnknown::LiveObjectCount();
  if (live != _LiveAtStart) {
    ADD_FAILURE_AT(iInfo.file(), iInfo.line())
        << "live platform objects: " << _LiveAtStart << " at the start of the test, " << live
        << " at its end";
  }
}
