// IUnknown and IDispatch: the COM-style interfaces at the root of the object
// model. The destructors are protected and not virtual, as in COM: objects go
// away through Release, and NUVBaseUnknown declares the virtual destructor.
//
// On Windows they are COM's own (<unknwn.h>, <oaidl.h>), with ULONG, LCID,
// DISPID, BSTR, the automation types and IID_IUnknown, IID_IDispatch (from
// the system's uuid library): the same virtual tables and values, and a host
// may include <windows.h> beside the platform's headers. Implementations
// declare their overrides with these type names, which fit both.
#pragma once

#include <cstdint>

#include "NUVGuid.h"
#include "NUVHResult.h"
#include "NUVPlatformExport.h"

#if defined(_WIN32)
#include <oaidl.h>
#include <unknwn.h>
#else

typedef std::uint32_t ULONG;
typedef std::uint32_t LCID;
typedef std::int32_t DISPID;
typedef char16_t* BSTR;

// Automation types: the object model passes them through, it never reads them.
struct ITypeInfo;
struct DISPPARAMS;
struct VARIANT;
struct EXCEPINFO;

extern "C" NUVPLATFORM_API const IID IID_IUnknown;
extern "C" NUVPLATFORM_API const IID IID_IDispatch;

class NUVPLATFORM_API IUnknown {
 public:
  virtual HRESULT QueryInterface(REFIID iIID, void** oPPV) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  IUnknown() = default;
  IUnknown(const IUnknown&) = default;
  IUnknown& operator=(const IUnknown&) = default;
  ~IUnknown() = default;
};

class NUVPLATFORM_API IDispatch : public IUnknown {
 public:
  virtual HRESULT GetTypeInfoCount(unsigned int* oCount) = 0;
  virtual HRESULT GetTypeInfo(unsigned int iIndex, LCID iLocale, ITypeInfo** oInfo) = 0;
  virtual HRESULT GetIDsOfNames(REFIID iIID, BSTR* iNames, unsigned int iCount, LCID iLocale,
                                DISPID* oIds) = 0;
  virtual HRESULT Invoke(DISPID iMember, REFIID iIID, LCID iLocale, std::uint16_t iFlags,
                         DISPPARAMS* ioParams, VARIANT* oResult, EXCEPINFO* oException,
                         unsigned int* oArgError) = 0;

 protected:
  IDispatch() = default;
  IDispatch(const IDispatch&) = default;
  IDispatch& operator=(const IDispatch&) = default;
  ~IDispatch() = default;
};
#endif
