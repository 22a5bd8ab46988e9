// The Desk extension with its allocation failing: the creation gives null,
// no extension is left on the root, and a retry gives one that answers.
#include <gtest/gtest.h>

#include "NUVAllocationSweep.h"
#include "NUVComponentRuntime.h"
#include "NUVCreationSweep.h"
#include "NUVIRootProperties.h"
#include "NUVListValNUVString.h"
#include "NUVTestDeskRoot.h"

// The module's creation function (exported, extern "C").
extern "C" IUnknown* CreateBOANUVIRootPropertiesNUVDeskRootProperties(NUVBaseUnknown* iFirst,
                                                                      NUVBaseUnknown* iSecond);

namespace {

// The void pointer is read back as NUVBaseUnknown before the downcast, so a caller must pass an
// address of that type; null stays null.
NUVIRootProperties* AsRootProperties(void* iInterface) {
  return static_cast<NUVIRootProperties*>(static_cast<NUVBaseUnknown*>(iInterface));
}

// Borrows iExtension. A failed ASSERT leaves only this function, so callers still test for null
// before they release.
void ExpectWorkingExtension(NUVTestDeskRoot* iRoot, NUVIRootProperties* iExtension) {
  ASSERT_NE(iExtension, nullptr);
  EXPECT_EQ(iExtension->GetImpl(0), iRoot);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(iRoot), iExtension);
  EXPECT_EQ(iExtension->GetEditorNames().Size(), 4);
}

TEST(NUVDeskRootPropertiesAllocation, QueryInterface_FailedAllocation_GivesNothingAndARetryWorks) {
  const int allocations = NUVAllocationSweep::Sweep([](NUVAllocationSweep& ioSweep) {
    NUVTestDeskRoot* root = new NUVTestDeskRoot;
    // Leaving here skips FailNth(), which Sweep reports as an unmarked operation.
    ASSERT_NE(root, nullptr);
    const long references = root->RefCount();

    void* extension = nullptr;
    // Planned after the root is made, so that only allocations of the query count towards the Nth.
    ioSweep.FailNth();
    HRESULT hr = root->QueryInterface(IID_NUVIRootProperties, &extension);
    const bool failed = ioSweep.EndOperation();
    if (failed) {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_EQ(extension, nullptr);
      EXPECT_EQ(NUVComponentRuntime::FirstPart(root), nullptr) << "an extension was left";
      EXPECT_EQ(root->RefCount(), references);
      // EndOperation() has cleared the plan, so this retry meets no planned failure.
      hr = root->QueryInterface(IID_NUVIRootProperties, &extension);
    }
    EXPECT_EQ(hr, S_OK);
    ExpectWorkingExtension(root, AsRootProperties(extension));
    // The extension is found again while it lives.
    void* again = nullptr;
    EXPECT_EQ(root->QueryInterface(IID_NUVIRootProperties, &again), S_OK);
    EXPECT_EQ(again, extension);
    if (again) AsRootProperties(again)->Release();
    // Each successful query gave its own reference; with both released, the root must have no part
    // and its first count again.
    if (extension) AsRootProperties(extension)->Release();
    EXPECT_EQ(NUVComponentRuntime::FirstPart(root), nullptr);
    EXPECT_EQ(root->RefCount(), references);
    root->Release();
  });
  // Run 1 fails the only allocation; run 2 triggers nothing, so Sweep returns 2 - 1 = 1.
  EXPECT_EQ(allocations, 1);  // the extension object alone
}

TEST(NUVDeskRootPropertiesAllocation,
     CreationFunction_FailedAllocation_GivesNullAndChangesNothing) {
  // The template argument is explicit because Impl cannot be deduced from lambdas.
  NUVSweepCreationFunction<NUVTestDeskRoot>(
      [] { return new NUVTestDeskRoot; }, CreateBOANUVIRootPropertiesNUVDeskRootProperties,
      [](NUVTestDeskRoot* iRoot, IUnknown* iPart) {
        // Converted to NUVBaseUnknown first, since AsRootProperties reads its void pointer as that
        // type.
        ExpectWorkingExtension(iRoot, AsRootProperties(static_cast<NUVBaseUnknown*>(iPart)));
      });
}

}  // namespace
