// NUVLinksBuildPathTearOff: the NUVIBuildPath of an object of the browser's
// model, an interface object whose implementation (GetImpl(0)) is that object.
#pragma once

#include "NUVIBuildPath.h"

class NUVLinksModelObject;

class NUVLinksBuildPathTearOff : public NUVIBuildPath {
 public:
  // Holds one reference to iObject for its whole life.
  explicit NUVLinksBuildPathTearOff(NUVLinksModelObject* iObject);
  ~NUVLinksBuildPathTearOff() override;
  NUVLinksBuildPathTearOff(const NUVLinksBuildPathTearOff&) = delete;
  NUVLinksBuildPathTearOff& operator=(const NUVLinksBuildPathTearOff&) = delete;

  // NUVIBuildPath is this object; every other interface is the model object's.
  using NUVBaseUnknown::QueryInterface;
  HRESULT QueryInterface(REFIID iIID, void** oPPV) override;
  HRESULT BuildPathElement(NUVPathElement* iContext, NUVPathElement** oPath) override;

 private:
  NUVLinksModelObject* _Object;  // holds one reference
};
