// A small component of the tests' own, to run the runtime's TIE functions
// directly: the interface NUVITestGreeter, its implementation
// NUVTestGreeterImpl, and NUVTestGreeterTIE, a TIE built on the runtime's
// TIE functions like the library's, with the choices (shared or private,
// identity or not, the class it serves) that a test wants to try.
#pragma once

#include "ENUMTypeOfClass.h"
#include "NUVBaseUnknown.h"
#include "NUVTieFunctions.h"

extern const IID IID_NUVITestGreeter;

class NUVITestGreeter : public NUVBaseUnknown {
 public:
  virtual int Greet() = 0;
  static const IID& ClassIID() { return IID_NUVITestGreeter; }
  static NUVMetaClass* MetaObject();

 protected:
  NUVITestGreeter() = default;
};

class NUVTestGreeterImpl : public NUVBaseUnknown {
 public:
  explicit NUVTestGreeterImpl(int iGreeting = 42) : _Greeting(iGreeting) {}
  ~NUVTestGreeterImpl() override { ++_Destroyed; }
  int Greet() const { return _Greeting; }

  NUVMetaClass* GetMetaObject() const override { return MetaObject(); }
  static NUVMetaClass* MetaObject();
  // A self-creation function that makes an implementation greeting 7.
  static NUVBaseUnknown* CreateSeven();

  static inline int _Destroyed = 0;

 private:
  int _Greeting;
};

class NUVTestGreeterTIE : public NUVITestGreeter {
 public:
  struct Options {
    int Shared = 1;                     // Tie_Construct's 1
    int Identity = 1;                   // Tie_Query's 1
    const GUID* ImplClassId = nullptr;  // null: NUVTestGreeterImpl's
    int ImplKind = NUVTypeOfClass_Implementation;
    NUVSelfCreation CreateItself = nullptr;
  };
  // Tie_Link first, then a new TIE; null when the allocation fails.
  static NUVITestGreeter* Make(NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond,
                               const Options& iOptions);
  // The creation function for the dictionary: Make with the default options.
  static IUnknown* Create(NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond);

  using NUVBaseUnknown::QueryInterface;
  HRESULT QueryInterface(REFIID iIID, void** oPPV) override;
  ULONG AddRef() override;
  ULONG Release() override;
  ~NUVTestGreeterTIE() override;
  NUVMetaClass* GetMetaObject() const override { return TieMeta(); }

  // The implementation's greeting, or -1 without one.
  int Greet() override;

  static NUVMetaClass* TieMeta();
  // What the latest Tie_Construct gave back.
  static inline NUVBaseUnknown* _LastContext = nullptr;

 private:
  NUVTestGreeterTIE() = default;
  int _Identity = 1;
};

// The creation function, as a module would export it.
IUnknown* CreateTIENUVITestGreeterNUVTestGreeterImpl(NUVBaseUnknown* iFirst,
                                                     NUVBaseUnknown* iSecond);
