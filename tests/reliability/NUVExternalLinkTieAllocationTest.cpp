// The adapter's TIE with its allocations failing: the TIE's memory and, on
// first use, the TIE meta class. The creation function gives null, no TIE is
// left on the adapter, and a retry gives a TIE that works.
#include <gtest/gtest.h>

#include "NUVAllocationHook.h"
#include "NUVAllocationSweep.h"
#include "NUVComponentRuntime.h"
#include "NUVCreationSweep.h"
#include "NUVFecExternalLink.h"
#include "NUVIExternalLink.h"

namespace {

// Checks a TIE that a successful request gave for iAdapter: it serves the
// adapter, is linked to it, and forwards to it.
void ExpectWorkingTie(NUVFecExternalLink* iAdapter, NUVIExternalLink* iTie) {
  ASSERT_NE(iTie, nullptr);
  EXPECT_EQ(iTie->GetImpl(0), iAdapter);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(iAdapter), iTie);
  NUVBaseUnknown* pointing = nullptr;
  EXPECT_EQ(iTie->GetPointingElement(&pointing), S_OK);
  EXPECT_EQ(pointing, iAdapter);
  if (pointing) pointing->Release();
  _SEQUENCE_octet model;
  EXPECT_EQ(iTie->GetModelLink(model), E_FAIL);  // the adapter wraps no link
}

// Asks iAdapter for NUVIExternalLink; the TIE with one reference, or null.
NUVIExternalLink* AskTie(NUVFecExternalLink* iAdapter, HRESULT* oResult = nullptr) {
  void* tie = nullptr;
  const HRESULT hr = iAdapter->QueryInterface(IID_NUVIExternalLink, &tie);
  if (oResult) *oResult = hr;
  return static_cast<NUVIExternalLink*>(static_cast<NUVBaseUnknown*>(tie));
}

// The TIE meta class is built at the first TIE of the process (this test
// comes first in the file, so that it runs before the others build it):
// when that allocation fails, nothing is kept, and the next request builds
// it.
TEST(NUVExternalLinkTieAllocation, FailedFirstBuildOfTheTieMetaClass_IsTriedAgainByTheNextTie) {
  NUVFecExternalLink* adapter = new NUVFecExternalLink(nullptr, 0);
  ASSERT_NE(adapter, nullptr);
  // Allocation 1 is the TIE's memory, 2 the meta class if it is not built yet.
  NUVAllocationHook::FailAt(2);
  NUVIExternalLink* tie = AskTie(adapter);
  const bool built = NUVAllocationHook::Triggered() == 0;
  NUVAllocationHook::Reset();
  if (built) {
    if (tie) tie->Release();
    adapter->Release();
    GTEST_SKIP() << "an earlier test of this process built the TIE meta class";
  }
  EXPECT_EQ(tie, nullptr);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(adapter), nullptr);

  tie = AskTie(adapter);
  EXPECT_EQ(NUVAllocationHook::Count(), 2) << "the meta class was not built again";
  ExpectWorkingTie(adapter, tie);
  if (tie) tie->Release();

  NUVAllocationHook::Reset();
  tie = AskTie(adapter);
  EXPECT_EQ(NUVAllocationHook::Count(), 1) << "the meta class was not kept";
  if (tie) tie->Release();
  adapter->Release();
}

TEST(NUVExternalLinkTieAllocation, QueryInterface_FailedAllocation_GivesNoTieAndARetryWorks) {
  const int allocations = NUVAllocationSweep::Sweep([](NUVAllocationSweep& ioSweep) {
    NUVFecExternalLink* adapter = new NUVFecExternalLink(nullptr, 0);
    ASSERT_NE(adapter, nullptr);
    const long references = adapter->RefCount();

    HRESULT hr = S_OK;
    ioSweep.FailNth();
    NUVIExternalLink* tie = AskTie(adapter, &hr);
    const bool failed = ioSweep.EndOperation();
    if (failed) {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_EQ(tie, nullptr);
      EXPECT_EQ(NUVComponentRuntime::FirstPart(adapter), nullptr) << "a TIE was left";
      EXPECT_EQ(adapter->RefCount(), references);
      tie = AskTie(adapter, &hr);
    }
    EXPECT_EQ(hr, S_OK);
    ExpectWorkingTie(adapter, tie);
    // The TIE is found again while it lives.
    NUVIExternalLink* again = AskTie(adapter);
    EXPECT_EQ(again, tie);
    if (again) again->Release();
    if (tie) tie->Release();
    EXPECT_EQ(NUVComponentRuntime::FirstPart(adapter), nullptr);
    EXPECT_EQ(adapter->RefCount(), references);
    adapter->Release();
  });
  // The TIE's memory, and the TIE meta class when it is built by this run.
  EXPECT_GE(allocations, 1);
  EXPECT_LE(allocations, 2);
}

TEST(NUVExternalLinkTieAllocation, CreationFunction_FailedAllocation_GivesNullAndChangesNothing) {
  NUVSweepCreationFunction<NUVFecExternalLink>(
      [] { return new NUVFecExternalLink(nullptr, 1); },
      CreateTIENUVIExternalLinkNUVFecExternalLink,
      [](NUVFecExternalLink* iAdapter, IUnknown* iPart) {
        ExpectWorkingTie(iAdapter,
                         static_cast<NUVIExternalLink*>(static_cast<NUVBaseUnknown*>(iPart)));
      });
}

}  // namespace
