// Highlight while the host's allocations for it fail in turn (its
// path-building interface object, the path element): E_FAIL, the element
// shown before is gone all the same, nothing is shown, and a retry shows the
// object.
#include <gtest/gtest.h>

#include "NUVAllocationSweep.h"
#include "NUVBaseUnknown_var.h"
#include "NUVFecDisplayer.h"
#include "NUVFrmEditor.h"
#include "NUVHSO.h"
#include "NUVPathElement.h"
#include "NUVReliabilityModelObject.h"

namespace {

constexpr const NUVPathElement* kNoPath = nullptr;

// The object on the only path that iSet holds; null when it holds another
// number of elements.
NUVBaseUnknown* ShownObject(const NUVHSO* iSet) {
  if (iSet->GetSize() != 1) return nullptr;
  const NUVPathElement* path = dynamic_cast<const NUVPathElement*>(iSet->GetElement(1));
  return path && path->GetSize() == 1 ? path->GetItem(1) : nullptr;
}

TEST(NUVDisplayerAllocation, FailedHostAllocation_GivesEFailShowsNothingAndARetryShows) {
  const int allocations = NUVAllocationSweep::Sweep([](NUVAllocationSweep& ioSweep) {
    NUVFrmEditor* editor = new NUVFrmEditor;
    NUVHSO* set = new NUVHSO;
    editor->SetHSO(set);
    NUVFrmEditor::SetCurrentEditor(editor);
    NUVReliabilityModelObject* before = new NUVReliabilityModelObject;
    NUVReliabilityModelObject* object = new NUVReliabilityModelObject;
    {
      NUVFecDisplayer displayer;
      ASSERT_EQ(displayer.Highlight(before, kNoPath), S_OK);
      ASSERT_EQ(ShownObject(set), before);

      ioSweep.FailNth();
      const HRESULT hr = displayer.Highlight(object, kNoPath);
      const bool failed = ioSweep.EndOperation();
      if (failed) {
        EXPECT_EQ(hr, E_FAIL);
        EXPECT_EQ(set->GetSize(), 0) << "something is shown";
        EXPECT_EQ(displayer.Highlight(object, kNoPath), S_OK);
      } else {
        EXPECT_EQ(hr, S_OK);
      }
      EXPECT_EQ(ShownObject(set), object);
    }
    EXPECT_EQ(set->GetSize(), 0);  // the displayer's end took the element out
    NUVFrmEditor::SetCurrentEditor(nullptr);
    object->Release();
    before->Release();
    set->Release();
    editor->Release();
  });
  EXPECT_GE(allocations, 2);  // the interface object and the path element, at least
}

}  // namespace
