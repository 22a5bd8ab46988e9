// NUVTestLateTyped: a class of the tests with a late type of its own,
// "NUVTestLateType".
#pragma once

#include "ENUMTypeOfClass.h"
#include "NUVBaseUnknown.h"
#include "NUVMetaClass.h"
#include "fct_RetrieveMetaObject.h"

// A class with a late type of its own.
class NUVTestLateTyped : public NUVBaseUnknown {
 public:
  NUVMetaClass* GetMetaObject() const override { return MetaObject(); }
  static NUVMetaClass* MetaObject() {
    static NUVMetaClass* meta = fct_RetrieveMetaObject(
        "NUVTestLateTyped", NUVTypeOfClass_Implementation, NUVBaseUnknown::MetaObject(),
        "NUVTestLateType", "Test", sizeof(NUVTestLateTyped));
    return meta;
  }
};
