// The TIE functions: linking TIEs to their component, counting, and the
// root operations that a TIE forwards to the runtime.
#include "NUVTieFunctions.h"

#include "ENUMTypeOfClass.h"
#include "NUVComponentRuntime.h"
#include "NUVFatalError.h"
#include "NUVMetaClass.h"
#include "NUVTieContext.h"

namespace {
// Every interface of the model derives from the root alone.
NUVBaseUnknown* AsRoot(IUnknown* iObject) {
  // The downcast is unchecked: iObject must really be a NUVBaseUnknown, though null passes through
  // as null.
  return static_cast<NUVBaseUnknown*>(iObject);
}

void CheckTieKind(int iKind, const char* iWho) {
  if (iKind != NUVTypeOfClass_TIE) NUVFatalError(iWho);
}

int IsRootIdentifier(REFIID iIID) {
  return iIID == IID_IUnknown || iIID == IID_IDispatch || iIID == IID_NUVBaseUnknown;
}

// iObject when it is a served implementation of class iClassId, else null.
NUVBaseUnknown* ServableImpl(NUVBaseUnknown* iObject, const GUID& iClassId) {
  // Tie_Construct uses this both for the caller's object and for a self-created one, so null, a
  // missing meta class and a foreign class all end as null.
  if (!iObject) return nullptr;
  const NUVMetaClass* meta = iObject->GetMetaObject();
  return meta && meta->IsAKindOf(iClassId) ? iObject : nullptr;
}
}  // namespace

IUnknown* Tie_Link(NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond, REFIID iIID) {
  if (!iFirst) return nullptr;
  for (NUVBaseUnknown* part = iSecond; part; part = part->SecondObject()) {
    // Parts are matched by the implementation they serve, so a part whose pointer is already
    // cleared is skipped.
    if (*part->ImplAddress() != iFirst) continue;
    const NUVMetaClass* meta = part->GetMetaObject();
    // The identifier must be equal, not merely in the chain: a TIE of a derived interface is not
    // given for its base interface.
    if (meta && meta->Kind() == NUVTypeOfClass_TIE && meta->ClassId() == iIID) {
      part->AddRef();
      return part;
    }
  }
  return nullptr;
}

NUVBaseUnknown* Tie_Construct(IUnknown* iTie, NUVMetaClass* iTieMeta, NUVBaseUnknown** oImplSlot,
                              int iShared, NUVBaseUnknown* iFirst, const GUID& iImplClassId,
                              int iImplKind, NUVBaseUnknown*, NUVSelfCreation iCreateItself,
                              NUVBaseUnknown*, NUVBaseUnknown** oSecondSlot) {
  NUVBaseUnknown* tie = AsRoot(iTie);
  NUVBaseUnknown* impl = nullptr;
  if (iImplKind == NUVTypeOfClass_Implementation) impl = ServableImpl(iFirst, iImplClassId);
  if (impl) {
    impl->AddRef();
  } else if (iCreateItself && iImplKind == NUVTypeOfClass_Implementation) {
    // The TIE takes over the reference that the self-creation gives.
    NUVBaseUnknown* made = iCreateItself();
    // An object of the wrong class is released at once, since nothing else would hold the
    // reference it came with.
    impl = ServableImpl(made, iImplClassId);
    if (!impl && made) made->Release();
  }
  if (oImplSlot) *oImplSlot = impl;
  // This must come before LinkPart, which puts the TIE in front of the other parts; clearing the
  // slot afterwards would cut them off.
  if (oSecondSlot) *oSecondSlot = nullptr;
  const int isTie = iTieMeta && iTieMeta->Kind() == NUVTypeOfClass_TIE;
  // Linking needs the slot to be the TIE's own second object pointer, because the walks over the
  // parts go through SecondObject.
  if (impl && iShared && isTie && tie && oSecondSlot == tie->SecondObjectAddress()) {
    NUVComponentRuntime::LinkPart(impl, tie);
  }
  return NUVComponentRuntime::TieContext();
}

HRESULT Tie_Query(IUnknown* iTie, NUVBaseUnknown* iImpl, NUVBaseUnknown*, NUVMetaClass* iTieMeta,
                  int iIdentity, REFIID iIID, void** oPPV) {
  if (!oPPV) return E_POINTER;
  *oPPV = nullptr;
  NUVBaseUnknown* tie = AsRoot(iTie);
  if (!tie) return E_NOINTERFACE;
  const int root = IsRootIdentifier(iIID);
  // For example, IID_IUnknown with iIdentity 1 and an implementation fails both halves and goes on
  // to the implementation, while with iIdentity 0 the second half holds and the TIE answers. The
  // root identifiers are kept out of the chain test, which would otherwise answer them from the
  // TIE and break COM identity.
  if ((!root && iTieMeta && iTieMeta->IsAKindOf(iIID)) || (root && (!iIdentity || !iImpl))) {
    tie->AddRef();
    *oPPV = tie;
    return S_OK;
  }
  if (!iImpl) return E_NOINTERFACE;
  return iImpl->QueryInterface(iIID, oPPV);
}

ULONG Tie_AddRef(NUVBaseUnknown*, int iKind, long* ioCount) {
  CheckTieKind(iKind, "Tie_AddRef: not the kind of a TIE");
  return static_cast<ULONG>(++*ioCount);
}

ULONG Tie_Release(int* oDestroy, NUVBaseUnknown** iImplSlot, NUVBaseUnknown* iSecond, int iKind,
                  long* ioCount) {
  CheckTieKind(iKind, "Tie_Release: not the kind of a TIE");
  // Tested before the decrement, so a count of 0 stops here instead of becoming -1.
  if (*ioCount <= 0) NUVFatalError("Tie_Release: a TIE was released more often than referenced");
  const long left = --*ioCount;
  if (left == 0) {
    // The TIE leaves the parts: the link that names it (found by the address
    // of its implementation pointer) takes its successor, iSecond, so that
    // Tie_Link can no longer give it.
    NUVBaseUnknown* impl = iImplSlot ? *iImplSlot : nullptr;
    // link is the address of the pointer that names a part, beginning with the implementation's
    // own, so the first part needs no special case. With implementation, A, B, C in a row,
    // removing B finds A's second pointer and writes C into it.
    for (NUVBaseUnknown** link = impl ? impl->SecondObjectAddress() : nullptr; link && *link;
         link = (*link)->SecondObjectAddress()) {
      // The slots' addresses are compared, not their contents: every part serving this
      // implementation holds the same pointer value.
      if ((*link)->ImplAddress() == iImplSlot) {
        *link = iSecond;
        break;
      }
    }
    if (oDestroy) *oDestroy = 1;
  }
  return static_cast<ULONG>(left);
}

void Tie_Destruct(IUnknown* iTie, NUVBaseUnknown** ioImplSlot, int iKind, long iCount) {
  CheckTieKind(iKind, "Tie_Destruct: not the kind of a TIE");
  if (iCount != 0) NUVFatalError("Tie_Destruct: a TIE was destroyed while still referenced");
  NUVBaseUnknown* tie = AsRoot(iTie);
  NUVBaseUnknown* impl = ioImplSlot ? *ioImplSlot : nullptr;
  if (tie) {
    // The TIE's reference still keeps the implementation alive here, so its list of parts can be
    // edited.
    if (impl) NUVComponentRuntime::UnlinkPart(impl, tie);
    *tie->SecondObjectAddress() = nullptr;
  }
  if (ioImplSlot) *ioImplSlot = nullptr;
  // Last, because this may destroy the implementation; by now neither the list of parts nor the
  // TIE's slot connects the two.
  if (impl) impl->Release();
}

HRESULT Tie_GetTypeInfoCount(IUnknown*, NUVMetaClass*, unsigned int*) {
  return E_NOTIMPL;
}

HRESULT Tie_GetTypeInfo(IUnknown*, NUVMetaClass*, unsigned int, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}

HRESULT Tie_GetIDsOfNames(IUnknown*, NUVMetaClass*, REFIID, BSTR*, unsigned int, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT Tie_Invoke(IUnknown*, NUVMetaClass*, DISPID, REFIID, LCID, std::uint16_t, DISPPARAMS*,
                   VARIANT*, EXCEPINFO*, unsigned int*) {
  return E_NOTIMPL;
}
