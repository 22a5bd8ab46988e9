// NUVInterfaceVar<T>: a smart pointer to one interface T of an object. Made
// from an object p it asks p for T (__CastTo, through QueryInterface) and holds
// the interface with the reference that QueryInterface gave, or null if p does
// not offer T. T must derive from NUVBaseUnknown and declare
//   static const IID& ClassIID();
// The typed pointers of the platform (NUVIBuildPath_var, ...) are this
// template under their own names.
#pragma once

#include "NUVBaseUnknown_var.h"

template <class T>
class NUVInterfaceVar {
 public:
  NUVInterfaceVar() noexcept : _Ptr(nullptr) {}
  // Asks iObject for T; iObject is borrowed.
  NUVInterfaceVar(const NUVBaseUnknown* iObject) : _Ptr(__CastTo(iObject)) {}
  NUVInterfaceVar(const NUVBaseUnknown_var& iObject) : _Ptr(__CastTo(iObject.Get())) {}
  NUVInterfaceVar(const NUVInterfaceVar& iOther) noexcept : _Ptr(iOther._Ptr) {
    if (_Ptr) _Ptr->AddRef();
  }
  NUVInterfaceVar(NUVInterfaceVar&& iOther) noexcept : _Ptr(iOther._Ptr) { iOther._Ptr = nullptr; }
  ~NUVInterfaceVar() {
    if (_Ptr) _Ptr->Release();
  }
  NUVInterfaceVar& operator=(const NUVInterfaceVar& iOther) noexcept {
    if (iOther._Ptr) iOther._Ptr->AddRef();
    T* old = _Ptr;
    _Ptr = iOther._Ptr;
    if (old) old->Release();
    return *this;
  }
  NUVInterfaceVar& operator=(NUVInterfaceVar&& iOther) noexcept {
    if (this != &iOther) {
      T* old = _Ptr;
      _Ptr = iOther._Ptr;
      iOther._Ptr = nullptr;
      if (old) old->Release();
    }
    return *this;
  }

  int operator!() const noexcept { return _Ptr == nullptr ? 1 : 0; }
  T* operator->() const {
    if (!_Ptr) ThrowErrorNullVar();
    return _Ptr;
  }
  operator T*() const noexcept { return _Ptr; }  // borrowed
  T* Get() const noexcept { return _Ptr; }

  // Non-zero when iA holds iB (both null included), as NUVBaseUnknown_var's.
  static int equal_to(const NUVInterfaceVar& iA, const T* iB) noexcept {
    return iA._Ptr == iB ? 1 : 0;
  }

  // The interface T of iObject with one reference for the caller, or null.
  static T* __CastTo(const NUVBaseUnknown* iObject) {
    if (!iObject) return nullptr;
    void* found = nullptr;
    NUVBaseUnknown* object = const_cast<NUVBaseUnknown*>(iObject);
    if (FAILED(object->QueryInterface(T::ClassIID(), &found))) return nullptr;
    return static_cast<T*>(static_cast<NUVBaseUnknown*>(found));
  }

 private:
  T* _Ptr;  // holds one reference when not null
};
