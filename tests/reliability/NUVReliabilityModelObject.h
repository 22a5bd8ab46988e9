// NUVReliabilityModelObject: an object of a host model whose NUVIBuildPath
// is a new interface object per request, and whose path elements are new
// objects, both allocated through the model's allocator, as a host's are.
// A failed allocation is answered E_OUTOFMEMORY.
#pragma once

#include "NUVBaseUnknown.h"

class NUVPathElement;

class NUVReliabilityModelObject : public NUVBaseUnknown {
 public:
  using NUVBaseUnknown::QueryInterface;
  // NUVIBuildPath: a new interface object, with one reference for the caller.
  HRESULT QueryInterface(REFIID iIID, void** oPPV) override;
  // A new path element holding this object alone.
  HRESULT BuildPathElement(NUVPathElement* iContext, NUVPathElement** oPath);
};
