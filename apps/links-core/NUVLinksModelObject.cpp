// Objects of the browser's model and the paths that lead to them.
#include "NUVLinksModelObject.h"

#include <vector>

#include "NUVIBuildPath.h"
#include "NUVLinksBuildPathTearOff.h"
#include "NUVPathElement.h"

NUVLinksModelObject::NUVLinksModelObject(const NUVUnicodeString& iName,
                                         NUVLinksModelObject* iParent)
    : _Name(iName), _Parent(iParent) {
  if (_Parent) _Parent->AddRef();
}

NUVLinksModelObject::~NUVLinksModelObject() {
  if (_Parent) _Parent->Release();
}

HRESULT NUVLinksModelObject::QueryInterface(REFIID iIID, void** oPPV) {
  if (!oPPV) return E_POINTER;
  if (iIID == NUVIBuildPath::ClassIID()) {
    // The new interface object carries the caller's reference.
    NUVLinksBuildPathTearOff* tearOff = new NUVLinksBuildPathTearOff(this);
    *oPPV = static_cast<NUVBaseUnknown*>(tearOff);
    return tearOff ? S_OK : E_OUTOFMEMORY;
  }
  return NUVBaseUnknown::QueryInterface(iIID, oPPV);
}

HRESULT NUVLinksModelObject::BuildPathElement(NUVPathElement* iContext, NUVPathElement** oPath) {
  if (!oPath) return E_POINTER;
  NUVPathElement* path = new NUVPathElement;
  if (!path) return E_OUTOFMEMORY;
  if (iContext) {
    for (int i = 1; i <= iContext->GetSize(); ++i) path->AddChildElement(iContext->GetItem(i));
  } else {
    std::vector<NUVLinksModelObject*> ancestors;  // borrowed, leaf first
    for (NUVLinksModelObject* o = _Parent; o; o = o->_Parent) ancestors.push_back(o);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) path->AddChildElement(*it);
  }
  path->AddChildElement(this);
  *oPath = path;  // the creation reference passes to the caller
  return S_OK;
}
