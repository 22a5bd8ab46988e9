// The root object: counting, identity, the root's meta-object and allocation.
#include "NUVBaseUnknown.h"

#include <cstdio>
#include <cstring>

#include "NUVAllocationHook.h"
#include "NUVComponentRuntime.h"
#include "NUVFatalError.h"
#include "NUVMetaClass.h"

extern "C" {
#if !defined(_WIN32)  // on Windows, the system's (its uuid library)
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
#endif
const IID IID_NUVBaseUnknown = {0x4e555600, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
}

namespace {
long gLiveObjects = 0;
}

NUVBaseUnknown::NUVBaseUnknown() : _RefCount(1), _Impl(nullptr), _SecondObject(nullptr) {
  ++gLiveObjects;
}

NUVBaseUnknown::NUVBaseUnknown(const NUVBaseUnknown&)
    : IDispatch(), _RefCount(1), _Impl(nullptr), _SecondObject(nullptr) {
  ++gLiveObjects;
}

NUVBaseUnknown& NUVBaseUnknown::operator=(const NUVBaseUnknown&) {
  return *this;
}

NUVBaseUnknown::~NUVBaseUnknown() {
  // A part that the runtime made leaves its component and lets the
  // implementation go, and an object that a module's entry made is no longer
  // counted against the module's unloading (NUVComponentRuntime::ObjectDestroyed).
  if (_Impl || _SecondObject || NUVComponentRuntime::CountsMadeObjects()) {
    NUVComponentRuntime::ObjectDestroyed(this);
  }
#ifndef NDEBUG
  // Destroyed while others hold references: `delete` on an object that is
  // shared (a line that a list holds, for one), or an object on the stack or
  // in a member that was handed out. Its holders would then use freed
  // memory; a debug build stops here instead. One reference, the creator's,
  // is that of an object on the stack, in a member, or deleted by its only
  // holder; none is the last Release's.
  if (_RefCount > 1) {
    char message[400];
    std::snprintf(message, sizeof message,
                  "an object of the model (at %p) was destroyed while %ld references to it are "
                  "held: do not delete an object that others hold (a line that a list holds, "
                  "for one) or hand out one on the stack; release your reference, and the "
                  "last Release destroys it",
                  static_cast<void*>(this), _RefCount);
    NUVFatalError(message);
  }
#endif
  --gLiveObjects;
}

long NUVBaseUnknown::LiveObjectCount() {
  return gLiveObjects;
}

HRESULT NUVBaseUnknown::QueryInterface(REFIID iIID, void** oPPV) {
  if (!oPPV) return E_POINTER;
  if (iIID == IID_IUnknown || iIID == IID_IDispatch || iIID == IID_NUVBaseUnknown) {
    *oPPV = static_cast<NUVBaseUnknown*>(this);
    AddRef();
    return S_OK;
  }
  return NUVComponentRuntime::QueryInterface(this, iIID, oPPV);
}

HRESULT NUVBaseUnknown::QueryInterface(const char* iInterfaceName, void** oPPV) {
  if (!oPPV) return E_POINTER;
  if (iInterfaceName && (std::strcmp(iInterfaceName, "IUnknown") == 0 ||
                         std::strcmp(iInterfaceName, "IDispatch") == 0 ||
                         std::strcmp(iInterfaceName, "NUVBaseUnknown") == 0)) {
    *oPPV = static_cast<NUVBaseUnknown*>(this);
    AddRef();
    return S_OK;
  }
  return NUVComponentRuntime::QueryInterface(this, iInterfaceName, oPPV);
}

ULONG NUVBaseUnknown::AddRef() {
  return static_cast<ULONG>(++_RefCount);
}

ULONG NUVBaseUnknown::Release() {
  const long left = --_RefCount;
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT NUVBaseUnknown::GetTypeInfoCount(unsigned int*) {
  return E_NOTIMPL;
}
HRESULT NUVBaseUnknown::GetTypeInfo(unsigned int, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}
HRESULT NUVBaseUnknown::GetIDsOfNames(REFIID, BSTR*, unsigned int, LCID, DISPID*) {
  return E_NOTIMPL;
}
HRESULT NUVBaseUnknown::Invoke(DISPID, REFIID, LCID, std::uint16_t, DISPPARAMS*, VARIANT*,
                               EXCEPINFO*, unsigned int*) {
  return E_NOTIMPL;
}

NUVMetaClass* NUVBaseUnknown::MetaObject() {
  // Built once and kept for the life of the process, like every meta class.
  static NUVMetaClass* meta = ::new NUVMetaClass("NUVBaseUnknown", &IID_NUVBaseUnknown, 0, nullptr,
                                                 "NUVnull", "System", sizeof(NUVBaseUnknown));
  return meta;
}

// Described as the library loads (see fct_RetrieveMetaObject.h).
namespace {
[[maybe_unused]] NUVMetaClass* const kDescribedAtLoad = NUVBaseUnknown::MetaObject();
}  // namespace

const char* NUVBaseUnknown::ClassName() {
  return "NUVBaseUnknown";
}

NUVMetaClass* NUVBaseUnknown::GetMetaObject() const {
  return MetaObject();
}

const char* NUVBaseUnknown::IsA() const {
  return GetMetaObject()->ClassName();
}

int NUVBaseUnknown::IsAKindOf(const char* iClassName) const {
  return GetMetaObject()->IsAKindOf(iClassName);
}

NUVBaseUnknown* NUVBaseUnknown::GetImpl(int) const {
  return _Impl ? _Impl : const_cast<NUVBaseUnknown*>(this);
}

void NUVBaseUnknown::SetImpl(NUVBaseUnknown* iImpl) {
  _Impl = iImpl;
}

int NUVBaseUnknown::IsNull() const {
  return 0;
}

int NUVBaseUnknown::IsEqual(const NUVBaseUnknown* iOther) const {
  return iOther && iOther->GetImpl(0) == GetImpl(0) ? 1 : 0;
}

HRESULT NUVBaseUnknown::ChangeComponentState(int, int, const NUVBaseUnknown*) {
  return S_OK;
}

void* NUVBaseUnknown::operator new(std::size_t iSize) noexcept {
  return NUVAllocationHook::Allocate(iSize);
}

void NUVBaseUnknown::operator delete(void* iPtr) noexcept {
  NUVAllocationHook::Free(iPtr);
}
