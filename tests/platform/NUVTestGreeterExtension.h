// NUVTestGreeterExtension: an extension of the tests, an object of its own
// class that is a NUVITestGreeter for a component of another class; it counts
// the extensions made and destroyed.
#pragma once

#include "ENUMTypeOfClass.h"
#include "NUVMetaClass.h"
#include "NUVTestGreeter.h"
#include "fct_RetrieveMetaObject.h"

class NUVTestGreeterExtension : public NUVITestGreeter {
 public:
  ~NUVTestGreeterExtension() override { ++_Destroyed; }
  int Greet() override { return 99; }
  NUVMetaClass* GetMetaObject() const override { return MetaObject(); }
  static NUVMetaClass* MetaObject() {
    static NUVMetaClass* meta = fct_RetrieveMetaObject(
        "NUVTestGreeterExtension", NUVTypeOfClass_Extension, NUVITestGreeter::MetaObject(),
        "NUVTestGreeterHost", "Test", sizeof(NUVTestGreeterExtension));
    return meta;
  }
  static NUVBaseUnknown* Create() {
    ++_Created;
    return new NUVTestGreeterExtension;
  }
  static NUVBaseUnknown* CreateNothing() { return nullptr; }
  static inline int _Created = 0;
  static inline int _Destroyed = 0;
};
