// NUVTestPathAccessTearOff: the NUVIPathAccess of a test model object, an
// interface object whose implementation (GetImpl(0)) is that model object.
#pragma once

#include "NUVIPathAccess.h"

class NUVTestModelObject;

class NUVTestPathAccessTearOff : public NUVIPathAccess {
 public:
  // Holds one reference to iModel for its whole life.
  explicit NUVTestPathAccessTearOff(NUVTestModelObject* iModel);
  ~NUVTestPathAccessTearOff() override;

  // NUVIPathAccess is this object; every other interface is the model's.
  using NUVBaseUnknown::QueryInterface;
  HRESULT QueryInterface(REFIID iIID, void** oPPV) override;
  NUVPathElement* GetPathElement() override;

 private:
  NUVTestModelObject* _Model;  // holds one reference
};
