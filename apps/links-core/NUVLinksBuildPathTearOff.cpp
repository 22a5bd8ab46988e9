// The path-building interface of the model's objects: forwards to the object.
#include "NUVLinksBuildPathTearOff.h"

#include "NUVLinksModelObject.h"

// Keeps the model object alive from construction to destruction, answers for path building itself
// and passes other interface requests to that object.
NUVLinksBuildPathTearOff::NUVLinksBuildPathTearOff(NUVLinksModelObject* iObject)
    : _Object(iObject) {
  _Object->AddRef();
  SetImpl(_Object);
}

NUVLinksBuildPathTearOff::~NUVLinksBuildPathTearOff() {
  _Object->Release();
}

HRESULT NUVLinksBuildPathTearOff::QueryInterface(REFIID iIID, void** oPPV) {
  if (!oPPV) return E_POINTER;
  if (iIID == NUVIBuildPath::ClassIID()) {
    // The caller gets a reference of its own and must release it.
    AddRef();
    *oPPV = static_cast<NUVBaseUnknown*>(this);
    return S_OK;
  }
  // The result, failure included, is the model object's own; oPPV is non-null here.
  return _Object->QueryInterface(iIID, oPPV);
}

HRESULT NUVLinksBuildPathTearOff::BuildPathElement(NUVPathElement* iContext,
                                                   NUVPathElement** oPath) {
  return _Object->BuildPathElement(iContext, oPath);
}
