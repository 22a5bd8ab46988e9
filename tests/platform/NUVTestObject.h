// NUVTestObject: a plain object of the model for the platform's tests. It
// counts how often its constructor and destructor ran, so that a test can tell
// "never built" from "built and destroyed".
#pragma once

#include "NUVBaseUnknown.h"
#include "NUVBaseUnknown_var.h"

class NUVTestObject : public NUVBaseUnknown {
 public:
  explicit NUVTestObject(int iValue = 0) : _Value(iValue) { ++_Constructed; }
  NUVTestObject(const NUVTestObject& iOther) : NUVBaseUnknown(iOther), _Value(iOther._Value) {
    ++_Constructed;
  }
  NUVTestObject& operator=(const NUVTestObject&) = default;
  ~NUVTestObject() override { ++_Destroyed; }

  int Value() const { return _Value; }

  // A new object held only by the returned smart pointer (the creator's
  // reference is handed over to it); null when the allocation failed.
  static NUVBaseUnknown_var Make(int iValue = 0) {
    NUVTestObject* object = new NUVTestObject(iValue);
    NUVBaseUnknown_var held(object);
    if (object) object->Release();
    return held;
  }

  static inline int _Constructed = 0;
  static inline int _Destroyed = 0;

 private:
  int _Value;
};
