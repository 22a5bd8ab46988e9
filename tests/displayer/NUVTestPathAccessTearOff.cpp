// The test model's path-access interface object: forwards to the model.
#include "NUVTestPathAccessTearOff.h"

#include "NUVTestModelObject.h"

// The reference on the model lasts until the destructor, so forwarded calls have a live target
// however long the caller keeps this object.
NUVTestPathAccessTearOff::NUVTestPathAccessTearOff(NUVTestModelObject* iModel) : _Model(iModel) {
  _Model->AddRef();
  SetImpl(_Model);
}

NUVTestPathAccessTearOff::~NUVTestPathAccessTearOff() {
  _Model->Release();
}

HRESULT NUVTestPathAccessTearOff::QueryInterface(REFIID iIID, void** oPPV) {
  if (!oPPV) return E_POINTER;
  // Returns this same object with one more reference; asking the model would add to its recorded
  // calls.
  if (iIID == NUVIPathAccess::ClassIID()) {
    AddRef();
    *oPPV = static_cast<NUVBaseUnknown*>(this);
    return S_OK;
  }
  return _Model->QueryInterface(iIID, oPPV);
}

NUVPathElement* NUVTestPathAccessTearOff::GetPathElement() {
  return _Model->GetPathElement();
}
