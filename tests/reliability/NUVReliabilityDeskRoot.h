// NUVReliabilityDeskRoot: a Desk root object of this folder's tests, an
// implementation whose late type is "NUVDeskRootObject".
#pragma once

#include "ENUMTypeOfClass.h"
#include "NUVBaseUnknown.h"
#include "fct_RetrieveMetaObject.h"

class NUVReliabilityDeskRoot : public NUVBaseUnknown {
 public:
  NUVMetaClass* GetMetaObject() const override { return MetaObject(); }
  static NUVMetaClass* MetaObject() {
    static NUVMetaClass* meta = fct_RetrieveMetaObject(
        "NUVReliabilityDeskRoot", NUVTypeOfClass_Implementation, NUVBaseUnknown::MetaObject(),
        "NUVDeskRootObject", "Test", sizeof(NUVReliabilityDeskRoot));
    return meta;
  }
};
