// The adapter's TIE: forwarding, the root's operations through the runtime,
// and the creation function.
#include "TIENUVIExternalLinkNUVFecExternalLink.h"

#include "NUVFecExternalLink.h"
#include "NUVMetaClass.h"
#include "NUVTieFunctions.h"
#include "Tie_StackCtx.h"

// Presents an adapter object as a NUVIExternalLink: each interface method wraps its call in a
// lambda, and Forward finds the adapter and runs the lambda on it. Create is the way in: it
// returns a TIE that is already linked or builds one over raw memory, with the class's meta class
// made beforehand. Reference counting, queries, automation calls and destruction go to the
// runtime's Tie_ functions, which receive that meta class or its kind. The meta class and the
// context are shared by the TIEs of the class, so the meta class must exist before a TIE is used.
typedef TIENUVIExternalLinkNUVFecExternalLink TIE;

// Create allocates the size of the interface class and constructs a TIE in that block, so a data
// member added to the TIE would lie past its end.
static_assert(sizeof(TIE) == sizeof(NUVIExternalLink), "the TIE adds no data");

NUVMetaClass* TIE::_TieMeta = nullptr;
NUVBaseUnknown* TIE::_Context = nullptr;

NUVMetaClass* TIE::TieMetaClass() {
  if (_TieMeta) return _TieMeta;
  // The meta class's own class-level operator new: null when it fails, and
  // then nothing is constructed.
  _TieMeta =
      new NUVMetaClass(&IID_NUVIExternalLink, "NUVIExternalLink", NUVIExternalLink::MetaObject(),
                       NUVFecExternalLink::MetaObject(), NUVTypeOfClass_TIE);
  return _TieMeta;
}

IUnknown* TIE::Create(NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond) {
  // The runtime is asked first: when it answers with a TIE for this pair, nothing is allocated or
  // constructed.
  if (IUnknown* live = Tie_Link(iFirst, iSecond, IID_NUVIExternalLink)) return live;
  // The root's class-level operator new, at the size of the interface class.
  void* memory = NUVBaseUnknown::operator new(sizeof(NUVIExternalLink));
  if (!memory) return nullptr;
  // The TIE meta class is made before the TIE is constructed: when its
  // allocation fails, the memory goes back and nothing else has changed.
  NUVMetaClass* tieMeta = TieMetaClass();
  if (!tieMeta) {
    NUVBaseUnknown::operator delete(memory);
    return nullptr;
  }
  TIE* tie = new (memory) TIE;
  // The context left by the previous construction goes in and the result replaces it, so Forward
  // sees the latest one whichever TIE it serves.
  NUVBaseUnknown* context = _Context;
  NUVMetaClass* adapterMeta = NUVFecExternalLink::MetaObject();
  _Context = Tie_Construct(tie, tieMeta, tie->ImplAddress(), 1, iFirst, adapterMeta->ClassId(),
                           adapterMeta->Kind(), context, &NUVFecExternalLink::CreateItself, iSecond,
                           tie->SecondObjectAddress());
  return tie;
}

template <class Operation>
HRESULT TIE::Forward(Operation iOperation) {
  NUVBaseUnknown* impl = *ImplAddress();
  // Without a context the implementation pointer is itself the adapter; with one, the frame
  // decides which object the operation runs on. The operation's own HRESULT comes back unchanged.
  if (!_Context) {
    return impl ? iOperation(static_cast<NUVFecExternalLink*>(impl)) : E_FAIL;
  }
  // The frame ends when the operation returns or an exception passes.
  Tie_StackCtx frame;
  NUVBaseUnknown* adapter = frame.Run(_Context, impl);
  return adapter ? iOperation(static_cast<NUVFecExternalLink*>(adapter)) : E_FAIL;
}

// Capturing by reference is enough here and in the methods below, because Forward runs the lambda
// before it returns and does not keep it.
HRESULT TIE::GetOwner(NUVBaseUnknown** oOwner) {
  return Forward([&](NUVFecExternalLink* a) { return a->GetOwner(oOwner); });
}

HRESULT TIE::GetPointingAttribute(NUVUnicodeString& oAttribute) {
  return Forward([&](NUVFecExternalLink* a) { return a->GetPointingAttribute(oAttribute); });
}

HRESULT TIE::GetPointedElement(NUVBaseUnknown** oElement, int iMode) {
  return Forward([&](NUVFecExternalLink* a) { return a->GetPointedElement(oElement, iMode); });
}

HRESULT TIE::GetPointingElement(NUVBaseUnknown** oElement) {
  return Forward([&](NUVFecExternalLink* a) { return a->GetPointingElement(oElement); });
}

HRESULT TIE::GetRelayLink(NUVIExternalLink** oRelay) {
  return Forward([&](NUVFecExternalLink* a) { return a->GetRelayLink(oRelay); });
}

HRESULT TIE::GetModelLink(_SEQUENCE_octet& oModelLink) {
  return Forward([&](NUVFecExternalLink* a) { return a->GetModelLink(oModelLink); });
}

HRESULT TIE::GetType(NUVUnicodeString& oType) {
  return Forward([&](NUVFecExternalLink* a) { return a->GetType(oType); });
}

HRESULT TIE::VisuStatus(int& oStatus) {
  return Forward([&](NUVFecExternalLink* a) { return a->VisuStatus(oStatus); });
}

HRESULT TIE::QueryInterface(REFIID iIID, void** oPPV) {
  return Tie_Query(this, *ImplAddress(), SecondObject(), _TieMeta, 1, iIID, oPPV);
}

// Reads _TieMeta without a test: Create constructs no TIE until the meta class exists.
ULONG TIE::AddRef() {
  return Tie_AddRef(*ImplAddress(), _TieMeta->Kind(), RefCountAddress());
}

ULONG TIE::Release() {
  int destroy = 0;
  const ULONG left =
      Tie_Release(&destroy, ImplAddress(), SecondObject(), _TieMeta->Kind(), RefCountAddress());
  // The count left is already in a local, so the return after the delete touches no member of the
  // destroyed TIE.
  if (destroy) delete this;
  return left;
}

HRESULT TIE::GetTypeInfoCount(unsigned int* oCount) {
  return Tie_GetTypeInfoCount(this, _TieMeta, oCount);
}

HRESULT TIE::GetTypeInfo(unsigned int iIndex, LCID iLocale, ITypeInfo** oInfo) {
  return Tie_GetTypeInfo(this, _TieMeta, iIndex, iLocale, oInfo);
}

HRESULT TIE::GetIDsOfNames(REFIID iIID, BSTR* iNames, unsigned int iCount, LCID iLocale,
                           DISPID* oIds) {
  return Tie_GetIDsOfNames(this, _TieMeta, iIID, iNames, iCount, iLocale, oIds);
}

HRESULT TIE::Invoke(DISPID iMember, REFIID iIID, LCID iLocale, std::uint16_t iFlags,
                    DISPPARAMS* ioParams, VARIANT* oResult, EXCEPINFO* oException,
                    unsigned int* oArgError) {
  return Tie_Invoke(this, _TieMeta, iMember, iIID, iLocale, iFlags, ioParams, oResult, oException,
                    oArgError);
}

TIE::~TIENUVIExternalLinkNUVFecExternalLink() {
  // The count is read before Tie_Destruct is given the root part that holds it.
  const long count = RefCount();
  Tie_Destruct(this, ImplAddress(), _TieMeta->Kind(), count);
}

NUVMetaClass* TIE::GetMetaObject() const {
  return _TieMeta;
}

extern "C" IUnknown* CreateTIENUVIExternalLinkNUVFecExternalLink(NUVBaseUnknown* iFirst,
                                                                 NUVBaseUnknown* iSecond) {
  return TIE::Create(iFirst, iSecond);
}
