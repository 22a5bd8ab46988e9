// NUVTestBuildPathTearOff: the NUVIBuildPath of a test model object, an
// interface object whose implementation (GetImpl(0)) is that model object.
#pragma once

#include "NUVIBuildPath.h"

class NUVTestModelObject;

class NUVTestBuildPathTearOff : public NUVIBuildPath {
 public:
  // Holds one reference to iModel for its whole life.
  explicit NUVTestBuildPathTearOff(NUVTestModelObject* iModel);
  ~NUVTestBuildPathTearOff() override;

  // NUVIBuildPath is this object; every other interface is the model's.
  using NUVBaseUnknown::QueryInterface;
  HRESULT QueryInterface(REFIID iIID, void** oPPV) override;
  HRESULT BuildPathElement(NUVPathElement* iContext, NUVPathElement** oPath) override;

 private:
  NUVTestModelObject* _Model;  // holds one reference
};
