// The displayer case's model object.
#include "NUVBenchModelObject.h"

#include "NUVPathElement.h"

// Answers for NUVIBuildPath itself, adding a reference for the caller, and passes other interfaces
// to the base class. BuildPathElement hands out a new path element to which this object is added
// as child.
NUVBenchModelObject::~NUVBenchModelObject() = default;

HRESULT NUVBenchModelObject::QueryInterface(REFIID iIID, void** oPPV) {
  if (!oPPV) return E_POINTER;
  if (iIID == NUVIBuildPath::ClassIID()) {
    AddRef();
    *oPPV = static_cast<NUVBaseUnknown*>(this);
    return S_OK;
  }
  return NUVBaseUnknown::QueryInterface(iIID, oPPV);
}

HRESULT NUVBenchModelObject::BuildPathElement(NUVPathElement*, NUVPathElement** oPath) {
  NUVPathElement* path = new NUVPathElement;
  if (!path) return E_OUTOFMEMORY;
  path->AddChildElement(this);
  *oPath = path;
  return S_OK;
}
