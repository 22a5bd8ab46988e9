// NUVTestDerivedGreeter: a class below NUVTestGreeterImpl, with no dictionary
// entry of its own.
#pragma once

#include "ENUMTypeOfClass.h"
#include "NUVMetaClass.h"
#include "NUVTestGreeter.h"
#include "fct_RetrieveMetaObject.h"

// A class below NUVTestGreeterImpl, with no dictionary entry of its own.
class NUVTestDerivedGreeter : public NUVTestGreeterImpl {
 public:
  NUVMetaClass* GetMetaObject() const override { return MetaObject(); }
  static NUVMetaClass* MetaObject() {
    static NUVMetaClass* meta = fct_RetrieveMetaObject(
        "NUVTestDerivedGreeter", NUVTypeOfClass_Implementation, NUVTestGreeterImpl::MetaObject(),
        "NUVnull", "Test", sizeof(NUVTestDerivedGreeter));
    return meta;
  }
};
