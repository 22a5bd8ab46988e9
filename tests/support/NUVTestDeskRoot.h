// NUVTestDeskRoot: a Desk root object for the tests (components and
// reliability): an implementation class of its own whose late type is
// "NUVDeskRootObject". It can be told to refuse to serve (IsNull); by default
// it serves, as any root does.
#pragma once

#include "ENUMTypeOfClass.h"
#include "NUVBaseUnknown.h"
#include "fct_RetrieveMetaObject.h"

class NUVTestDeskRoot : public NUVBaseUnknown {
 public:
  NUVTestDeskRoot() = default;
  ~NUVTestDeskRoot() override { ++_Destroyed; }

  NUVMetaClass* GetMetaObject() const override { return MetaObject(); }
  static NUVMetaClass* MetaObject() {
    static NUVMetaClass* meta = fct_RetrieveMetaObject(
        "NUVTestDeskRoot", NUVTypeOfClass_Implementation, NUVBaseUnknown::MetaObject(),
        "NUVDeskRootObject", "Test", sizeof(NUVTestDeskRoot));
    return meta;
  }
  int IsNull() const override { return _Refuses; }
  void SetRefuses(int iRefuses) { _Refuses = iRefuses; }

  static inline int _Destroyed = 0;

 private:
  int _Refuses = 0;
};
