// The test model's path-building interface object: forwards to the model.
#include "NUVTestBuildPathTearOff.h"

#include "NUVTestModelObject.h"

// Holding a reference to the model for this object's whole life keeps _Model valid for every
// forwarded call, even after the caller lets go of the model.
NUVTestBuildPathTearOff::NUVTestBuildPathTearOff(NUVTestModelObject* iModel) : _Model(iModel) {
  _Model->AddRef();
  SetImpl(_Model);
}

NUVTestBuildPathTearOff::~NUVTestBuildPathTearOff() {
  _Model->Release();
}

HRESULT NUVTestBuildPathTearOff::QueryInterface(REFIID iIID, void** oPPV) {
  if (!oPPV) return E_POINTER;
  // Answered here, because the model would create another interface object and record one more
  // query.
  if (iIID == NUVIBuildPath::ClassIID()) {
    AddRef();
    *oPPV = static_cast<NUVBaseUnknown*>(this);
    return S_OK;
  }
  return _Model->QueryInterface(iIID, oPPV);
}

HRESULT NUVTestBuildPathTearOff::BuildPathElement(NUVPathElement* iContext,
                                                  NUVPathElement** oPath) {
  return _Model->BuildPathElement(iContext, oPath);
}
