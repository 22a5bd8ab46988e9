// The tests' own component: interface, implementation and TIE.
#include "NUVTestGreeter.h"

#include "ENUMTypeOfClass.h"
#include "NUVMetaClass.h"
#include "fct_RetrieveMetaObject.h"

const IID IID_NUVITestGreeter = {
    0xb413bf4d, 0x9a5c, 0x4883, {0x95, 0x9d, 0xba, 0xf7, 0x3a, 0x70, 0x32, 0xfb}};

NUVMetaClass* NUVITestGreeter::MetaObject() {
  // The static local is built on the first call, and later calls return the same pointer. The
  // leading :: picks the global operator new even if the class declares its own.
  static NUVMetaClass* meta =
      ::new NUVMetaClass("NUVITestGreeter", &IID_NUVITestGreeter, NUVTypeOfClass_Interface,
                         NUVBaseUnknown::MetaObject(), "NUVnull", "Test", sizeof(NUVITestGreeter));
  return meta;
}

NUVMetaClass* NUVTestGreeterImpl::MetaObject() {
  static NUVMetaClass* meta = fct_RetrieveMetaObject(
      "NUVTestGreeterImpl", NUVTypeOfClass_Implementation, NUVBaseUnknown::MetaObject(), "NUVnull",
      "Test", sizeof(NUVTestGreeterImpl));
  return meta;
}

NUVBaseUnknown* NUVTestGreeterImpl::CreateSeven() {
  return new NUVTestGreeterImpl(7);
}

NUVMetaClass* NUVTestGreeterTIE::TieMeta() {
  static NUVMetaClass* meta =
      ::new NUVMetaClass(&IID_NUVITestGreeter, "NUVITestGreeter", NUVITestGreeter::MetaObject(),
                         NUVTestGreeterImpl::MetaObject(), NUVTypeOfClass_TIE);
  return meta;
}

// Tie_Link is asked first, and a TIE it returns is handed back as it is, so iOptions only matter
// when a new one is built. If the allocation gives null, the function returns before Tie_Construct
// and _LastContext keeps its earlier value.
NUVITestGreeter* NUVTestGreeterTIE::Make(NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond,
                                         const Options& iOptions) {
  if (IUnknown* live = Tie_Link(iFirst, iSecond, IID_NUVITestGreeter)) {
    return static_cast<NUVITestGreeter*>(static_cast<NUVBaseUnknown*>(live));
  }
  NUVTestGreeterTIE* tie = new NUVTestGreeterTIE;
  if (!tie) return nullptr;
  tie->_Identity = iOptions.Identity;
  const GUID& classId =
      iOptions.ImplClassId ? *iOptions.ImplClassId : NUVTestGreeterImpl::MetaObject()->ClassId();
  // _LastContext goes in as an argument and is replaced by the result, so each construction
  // receives what the previous one gave back. The variable is static and therefore shared by all
  // TIEs of this class.
  _LastContext = Tie_Construct(tie, TieMeta(), tie->ImplAddress(), iOptions.Shared, iFirst, classId,
                               iOptions.ImplKind, _LastContext, iOptions.CreateItself, iSecond,
                               tie->SecondObjectAddress());
  return tie;
}

IUnknown* NUVTestGreeterTIE::Create(NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond) {
  return Make(iFirst, iSecond, Options());
}

IUnknown* CreateTIENUVITestGreeterNUVTestGreeterImpl(NUVBaseUnknown* iFirst,
                                                     NUVBaseUnknown* iSecond) {
  return NUVTestGreeterTIE::Create(iFirst, iSecond);
}

HRESULT NUVTestGreeterTIE::QueryInterface(REFIID iIID, void** oPPV) {
  return Tie_Query(this, *ImplAddress(), SecondObject(), TieMeta(), _Identity, iIID, oPPV);
}

ULONG NUVTestGreeterTIE::AddRef() {
  return Tie_AddRef(*ImplAddress(), TieMeta()->Kind(), RefCountAddress());
}

// Tie_Release decides through destroy whether this was the last use. The count is kept in a local
// because no member may be touched once the object has deleted itself.
ULONG NUVTestGreeterTIE::Release() {
  int destroy = 0;
  const ULONG left =
      Tie_Release(&destroy, ImplAddress(), SecondObject(), TieMeta()->Kind(), RefCountAddress());
  if (destroy) delete this;
  return left;
}

NUVTestGreeterTIE::~NUVTestGreeterTIE() {
  Tie_Destruct(this, ImplAddress(), TieMeta()->Kind(), RefCount());
}

// The implementation is looked up at each call: one made by CreateSeven gives 7, a default one 42,
// and a null pointer gives -1.
int NUVTestGreeterTIE::Greet() {
  NUVBaseUnknown* impl = *ImplAddress();
  return impl ? static_cast<NUVTestGreeterImpl*>(impl)->Greet() : -1;
}
