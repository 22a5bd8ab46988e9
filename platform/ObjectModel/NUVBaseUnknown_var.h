// NUVBaseUnknown_var: a smart pointer that holds one reference to the object
// it points to (none when null).
#pragma once

#include <utility>

#include "NUVBaseUnknown.h"

// Stops the process: a null smart pointer was dereferenced.
[[noreturn]] NUVPLATFORM_API void ThrowErrorNullVar();

class NUVPLATFORM_API NUVBaseUnknown_var {
 public:
  NUVBaseUnknown_var() noexcept : _Ptr(nullptr) {}
  // Takes a reference of its own to iPtr (not null); the caller keeps its own.
  NUVBaseUnknown_var(NUVBaseUnknown* iPtr) noexcept : _Ptr(iPtr) {
    if (_Ptr) _Ptr->AddRef();
  }
  NUVBaseUnknown_var(const NUVBaseUnknown_var& iOther) noexcept : _Ptr(iOther._Ptr) {
    if (_Ptr) _Ptr->AddRef();
  }
  NUVBaseUnknown_var(NUVBaseUnknown_var&& iOther) noexcept : _Ptr(iOther._Ptr) {
    iOther._Ptr = nullptr;
  }
  ~NUVBaseUnknown_var() {
    if (_Ptr) _Ptr->Release();
  }

  NUVBaseUnknown_var& operator=(NUVBaseUnknown* iPtr) noexcept {
    if (iPtr) iPtr->AddRef();
    NUVBaseUnknown* old = _Ptr;
    _Ptr = iPtr;
    if (old) old->Release();
    return *this;
  }
  NUVBaseUnknown_var& operator=(const NUVBaseUnknown_var& iOther) noexcept {
    return *this = iOther._Ptr;
  }
  NUVBaseUnknown_var& operator=(NUVBaseUnknown_var&& iOther) noexcept {
    if (this != &iOther) {
      NUVBaseUnknown* old = _Ptr;
      _Ptr = iOther._Ptr;
      iOther._Ptr = nullptr;
      if (old) old->Release();
    }
    return *this;
  }

  int operator!() const noexcept { return _Ptr == nullptr ? 1 : 0; }
  NUVBaseUnknown* operator->() const {
    if (!_Ptr) ThrowErrorNullVar();
    return _Ptr;
  }
  // The pointer, borrowed.
  operator NUVBaseUnknown*() const noexcept { return _Ptr; }
  NUVBaseUnknown* Get() const noexcept { return _Ptr; }

  // Non-zero when both designate the same object (or both are null).
  static int equal_to(const NUVBaseUnknown_var& iA, const NUVBaseUnknown* iB) noexcept {
    return iA._Ptr == iB ? 1 : 0;
  }
  friend bool operator==(const NUVBaseUnknown_var& iA, const NUVBaseUnknown_var& iB) noexcept {
    return iA._Ptr == iB._Ptr;
  }
  friend bool operator!=(const NUVBaseUnknown_var& iA, const NUVBaseUnknown_var& iB) noexcept {
    return iA._Ptr != iB._Ptr;
  }
  // Against a raw pointer (or nullptr). Without these, the conversion to
  // NUVBaseUnknown* and the converting constructor make `v == p` ambiguous.
  friend bool operator==(const NUVBaseUnknown_var& iA, NUVBaseUnknown* iB) noexcept {
    return iA._Ptr == iB;
  }
  friend bool operator==(NUVBaseUnknown* iA, const NUVBaseUnknown_var& iB) noexcept {
    return iA == iB._Ptr;
  }
  friend bool operator!=(const NUVBaseUnknown_var& iA, NUVBaseUnknown* iB) noexcept {
    return iA._Ptr != iB;
  }
  friend bool operator!=(NUVBaseUnknown* iA, const NUVBaseUnknown_var& iB) noexcept {
    return iA != iB._Ptr;
  }

 private:
  NUVBaseUnknown* _Ptr;  // holds one reference when not null
};
