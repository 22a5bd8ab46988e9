// The host model object of the displayer's allocation-failure runs, and its
// path-building interface object.
#include "NUVReliabilityModelObject.h"

#include "NUVIBuildPath.h"
#include "NUVPathElement.h"

namespace {

// The NUVIBuildPath of one model object; holds one reference to it.
class BuildPathTearOff : public NUVIBuildPath {
 public:
  explicit BuildPathTearOff(NUVReliabilityModelObject* iModel) : _Model(iModel) {
    _Model->AddRef();
    SetImpl(_Model);
  }
  ~BuildPathTearOff() override { _Model->Release(); }
  HRESULT BuildPathElement(NUVPathElement* iContext, NUVPathElement** oPath) override {
    return _Model->BuildPathElement(iContext, oPath);
  }

 private:
  NUVReliabilityModelObject* _Model;  // holds one reference
};

}  // namespace

HRESULT NUVReliabilityModelObject::QueryInterface(REFIID iIID, void** oPPV) {
  if (!oPPV) return E_POINTER;
  if (iIID != NUVIBuildPath::ClassIID()) return NUVBaseUnknown::QueryInterface(iIID, oPPV);
  NUVIBuildPath* tearOff = new BuildPathTearOff(this);  // its creator's reference is the caller's
  *oPPV = static_cast<NUVBaseUnknown*>(tearOff);
  return tearOff ? S_OK : E_OUTOFMEMORY;
}

HRESULT NUVReliabilityModelObject::BuildPathElement(NUVPathElement*, NUVPathElement** oPath) {
  NUVPathElement* path = new NUVPathElement;  // its creator's reference passes to the caller
  if (!path) return E_OUTOFMEMORY;
  path->AddChildElement(this);
  *oPath = path;
  return S_OK;
}
