// NUVTestPathAccessTearOff: the NUVIPathAccess of a test model object; its
// path element is the model's.
#pragma once

#include "NUVIPathAccess.h"
#include "NUVTestTearOff.h"

class NUVTestPathAccessTearOff : public NUVTestTearOff<NUVIPathAccess> {
 public:
  using NUVTestTearOff::NUVTestTearOff;

  NUVPathElement* GetPathElement() override { return _Model->GetPathElement(); }
};
