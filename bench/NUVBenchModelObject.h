// NUVBenchModelObject: an object of a model that builds its own path element
// (NUVIBuildPath), for the displayer's case: each path is the object alone.
#pragma once

#include "NUVIBuildPath.h"

class NUVBenchModelObject : public NUVIBuildPath {
 public:
  NUVBenchModelObject() = default;
  ~NUVBenchModelObject() override;

  // NUVIBuildPath is the object itself; every other interface is asked of
  // the component runtime, as for any object of the model.
  using NUVBaseUnknown::QueryInterface;
  HRESULT QueryInterface(REFIID iIID, void** oPPV) override;
  // A new path element holding this object, one reference for the caller.
  HRESULT BuildPathElement(NUVPathElement* iContext, NUVPathElement** oPath) override;
};
