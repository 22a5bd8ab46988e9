// The TIE functions of the component runtime: what a TIE class (a forwarder
// that presents one interface for an implementation object) calls
// for its life cycle, its counting and its root operations.
//
// A TIE keeps three values in its root part: the implementation pointer
// (ImplAddress(): one reference to the object it serves), its reference count
// (RefCountAddress()) and its second object pointer (SecondObjectAddress():
// the next part of the same component, see NUVComponentRuntime). The TIE
// hands them over by address or by value; the functions below own their
// meaning. The kind given to the counting functions is the one that the
// TIE's meta class records and must be NUVTypeOfClass_TIE (7): anything else
// is a programming error that stops the process.
#pragma once

#include "NUVBaseUnknown.h"

class NUVMetaClass;

// The self-creation function of an implementation class: a new
// implementation with one reference for the caller, or null.
typedef NUVBaseUnknown* (*NUVSelfCreation)();

// A live TIE of iFirst's component that presents iIID, looked for among the
// component's parts from iSecond on (the runtime passes the component's first
// part). Found: returned with one reference added for the caller. Otherwise
// null. Only parts whose meta class is of kind TIE, whose class identifier is
// iIID and whose implementation is iFirst are taken.
NUVPLATFORM_API IUnknown* Tie_Link(NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond, REFIID iIID);

// Makes iTie (new, count 1) the TIE of an implementation.
//   iTieMeta: the TIE's meta class; borrowed. Only a TIE whose meta class is of
//     kind TIE is linked among the component's parts.
//   oImplSlot: the TIE's implementation pointer, set here to the
//     implementation with one reference of the TIE's own (released by
//     Tie_Destruct): so a TIE keeps its implementation alive.
//   iShared: 1: the TIE is linked in front of the component's parts, so that
//     Tie_Link finds it and asking the component again gives the same TIE;
//     0: a private TIE that Tie_Link never gives.
//   iFirst: the implementation to serve. It must be an object whose meta
//     chain has the class identifier iImplClassId and iImplKind must be
//     NUVTypeOfClass_Implementation; otherwise (iFirst null included) the TIE
//     serves what iCreateItself makes (when it is not null and makes such an
//     object), or nothing: the implementation pointer stays null.
//   iContext: the TIE class's context object so far (borrowed; not needed).
//   iSecond: the component's first part as the caller saw it (not needed:
//     the TIE is put in front of the current first part).
//   oSecondSlot: the TIE's second object pointer: its next part (null for a
//     private TIE).
// Returns the context object that the TIE class keeps from now on: the
// context installed in the runtime (NUVComponentRuntime::SetTieContext), or
// null when none is installed. Borrowed.
NUVPLATFORM_API NUVBaseUnknown* Tie_Construct(
    IUnknown* iTie, NUVMetaClass* iTieMeta, NUVBaseUnknown** oImplSlot, int iShared,
    NUVBaseUnknown* iFirst, const GUID& iImplClassId, int iImplKind, NUVBaseUnknown* iContext,
    NUVSelfCreation iCreateItself, NUVBaseUnknown* iSecond, NUVBaseUnknown** oSecondSlot);

// The TIE's QueryInterface.
//   An identifier of iTieMeta's chain other than the root's own: the TIE
//   itself, with one reference (the interface it presents, and the
//   interfaces that interface derives from).
//   The root's identifiers (IID_IUnknown, IID_IDispatch, IID_NUVBaseUnknown):
//   with iIdentity 1 they are asked of the implementation, which answers with
//   itself: every part of a component gives the same IUnknown (COM identity);
//   with 0 the TIE answers them itself, as any root object does.
//   Any other identifier: asked of the implementation (the component), which
//   may make another TIE or extension.
// iSecond is not needed (the component's parts are reached from the
// implementation). Without an implementation only the TIE's own identifiers
// are answered. oPPV null: E_POINTER.
NUVPLATFORM_API HRESULT Tie_Query(IUnknown* iTie, NUVBaseUnknown* iImpl, NUVBaseUnknown* iSecond,
                                  NUVMetaClass* iTieMeta, int iIdentity, REFIID iIID, void** oPPV);

// Adds one to the TIE's own count (a TIE's count is its own: iImpl is not
// needed). Returns the new count.
NUVPLATFORM_API ULONG Tie_AddRef(NUVBaseUnknown* iImpl, int iKind, long* ioCount);

// Takes one from the TIE's count. When it reaches 0 the TIE leaves its
// component's parts (its successor, iSecond, takes its place, so that
// Tie_Link can no longer give it) and *oDestroy is set to 1: the TIE must
// then delete itself. Returns the new count. A release below 0 is a
// programming error that stops the process.
NUVPLATFORM_API ULONG Tie_Release(int* oDestroy, NUVBaseUnknown** iImplSlot,
                                  NUVBaseUnknown* iSecond, int iKind, long* ioCount);

// Called by the TIE's destructor with its count (0 after the last release;
// anything else is a programming error that stops the process): the TIE
// leaves its component's parts if it is still there, and lets go of its
// implementation (*ioImplSlot becomes null). The implementation is destroyed
// only when that was its last reference.
NUVPLATFORM_API void Tie_Destruct(IUnknown* iTie, NUVBaseUnknown** ioImplSlot, int iKind,
                                  long iCount);

// The four automation operations of a TIE. The runtime keeps no type
// information: like the root's, they answer E_NOTIMPL and touch no argument.
NUVPLATFORM_API HRESULT Tie_GetTypeInfoCount(IUnknown* iTie, NUVMetaClass* iTieMeta,
                                             unsigned int* oCount);
NUVPLATFORM_API HRESULT Tie_GetTypeInfo(IUnknown* iTie, NUVMetaClass* iTieMeta, unsigned int iIndex,
                                        LCID iLocale, ITypeInfo** oInfo);
NUVPLATFORM_API HRESULT Tie_GetIDsOfNames(IUnknown* iTie, NUVMetaClass* iTieMeta, REFIID iIID,
                                          BSTR* iNames, unsigned int iCount, LCID iLocale,
                                          DISPID* oIds);
NUVPLATFORM_API HRESULT Tie_Invoke(IUnknown* iTie, NUVMetaClass* iTieMeta, DISPID iMember,
                                   REFIID iIID, LCID iLocale, std::uint16_t iFlags,
                                   DISPPARAMS* ioParams, VARIANT* oResult, EXCEPINFO* oException,
                                   unsigned int* oArgError);
