// NUVTestBuildPathTearOff: the NUVIBuildPath of a test model object; its
// path building is the model's.
#pragma once

#include "NUVIBuildPath.h"
#include "NUVTestTearOff.h"

class NUVTestBuildPathTearOff : public NUVTestTearOff<NUVIBuildPath> {
 public:
  using NUVTestTearOff::NUVTestTearOff;

  HRESULT BuildPathElement(NUVPathElement* iContext, NUVPathElement** oPath) override {
    return _Model->BuildPathElement(iContext, oPath);
  }
};
