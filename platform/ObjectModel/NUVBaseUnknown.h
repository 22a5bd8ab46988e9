// NUVBaseUnknown: the reference-counted root of every object of the model.
//
// Reference rules (those of COM): a new object carries one reference, its
// creator's; AddRef adds one; Release drops one and destroys the object when
// the last goes. Objects are single-threaded: they belong to the thread that
// runs the host's dialogs.
//
// The root part keeps three values that the component runtime reads and
// writes through their addresses (see platform/Component): the reference
// count, the implementation pointer (the object that implements the component
// this object presents; null means the object itself) and a second object
// pointer that the runtime gives a meaning of its own.
#pragma once

#include <cstddef>

#include "IUnknown.h"

class NUVMetaClass;

extern "C" NUVPLATFORM_API const IID IID_NUVBaseUnknown;

// COM's own IDispatch (Windows) declares no destructor; this class declares
// the virtual one, so the warning about its base has no ground here.
#if defined(_WIN32) && defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
class NUVPLATFORM_API NUVBaseUnknown : public IDispatch {
 public:
  NUVBaseUnknown();
  // A copy is a new object: it has its own count (one reference, its
  // creator's) and presents itself, whatever the source presented.
  NUVBaseUnknown(const NUVBaseUnknown& iOther);
  // Assignment leaves the count and the runtime's values of the target alone.
  NUVBaseUnknown& operator=(const NUVBaseUnknown& iOther);

  // --- virtual operations, in the order of the object model ---

  // Answers IID_IUnknown, IID_IDispatch and IID_NUVBaseUnknown with the object
  // itself; any other identifier is resolved by the component runtime (its
  // dictionary of creation functions). On success *oPPV holds the interface,
  // stored as a NUVBaseUnknown* (every interface derives from the root alone),
  // with one reference
  // for the caller; on failure it is set to null. oPPV null: E_POINTER.
  HRESULT QueryInterface(REFIID iIID, void** oPPV) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // Automation is not offered: the four answer E_NOTIMPL.
  HRESULT GetTypeInfoCount(unsigned int* oCount) override;
  HRESULT GetTypeInfo(unsigned int iIndex, LCID iLocale, ITypeInfo** oInfo) override;
  HRESULT GetIDsOfNames(REFIID iIID, BSTR* iNames, unsigned int iCount, LCID iLocale,
                        DISPID* oIds) override;
  HRESULT Invoke(DISPID iMember, REFIID iIID, LCID iLocale, std::uint16_t iFlags,
                 DISPPARAMS* ioParams, VARIANT* oResult, EXCEPINFO* oException,
                 unsigned int* oArgError) override;
  // The same, with the interface given by name ("NUVIBuildPath").
  virtual HRESULT QueryInterface(const char* iInterfaceName, void** oPPV);
  virtual ~NUVBaseUnknown();
  virtual NUVMetaClass* GetMetaObject() const;
  virtual const char* IsA() const;
  virtual int IsAKindOf(const char* iClassName) const;
  // The object that implements the component: the implementation pointer, or
  // the object itself when that is null. Borrowed: no reference is added. The
  // argument is reserved and must be 0.
  virtual NUVBaseUnknown* GetImpl(int iFlag = 0) const;
  virtual void SetImpl(NUVBaseUnknown* iImpl);
  // Non-zero when the object refuses to serve (a null component).
  virtual int IsNull() const;
  // Non-zero when both present the same component (same GetImpl(0)).
  virtual int IsEqual(const NUVBaseUnknown* iOther) const;
  // The runtime's state changes are not modelled: S_OK, nothing happens.
  virtual HRESULT ChangeComponentState(int iFromState, int iToState,
                                       const NUVBaseUnknown* iContext = nullptr);

  // --- class-level ---

  static NUVMetaClass* MetaObject();
  static const char* ClassName();

  // Allocation of every object derived from the root. Returns null when the
  // memory cannot be had, or when a test told the platform to fail this
  // allocation (NUVAllocationHook); the new-expression then yields null and
  // runs no constructor.
  static void* operator new(std::size_t iSize) noexcept;
  static void operator delete(void* iPtr) noexcept;
  // Placement forms, for containers that construct in storage of their own.
  static void* operator new(std::size_t, void* iWhere) noexcept { return iWhere; }
  static void operator delete(void*, void*) noexcept {}

  // Number of root objects alive in the process (constructed, not yet
  // destroyed), whatever their storage. Tests compare it before and after.
  static long LiveObjectCount();

  // --- the root part's values, for the component runtime ---
  long* RefCountAddress() { return &_RefCount; }
  NUVBaseUnknown** ImplAddress() { return &_Impl; }
  NUVBaseUnknown** SecondObjectAddress() { return &_SecondObject; }
  NUVBaseUnknown* SecondObject() const { return _SecondObject; }
  long RefCount() const { return _RefCount; }

 private:
  long _RefCount;
  // Borrowed when set through SetImpl; one reference when the runtime made
  // the object a part of a component (a TIE or an extension). Null: the
  // object itself.
  NUVBaseUnknown* _Impl;
  NUVBaseUnknown* _SecondObject;  // borrowed; links the parts of a component (NUVComponentRuntime)
};
#if defined(_WIN32) && defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
