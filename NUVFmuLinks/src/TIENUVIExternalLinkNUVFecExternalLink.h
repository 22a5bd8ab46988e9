// TIENUVIExternalLinkNUVFecExternalLink: the TIE that presents
// NUVIExternalLink for one NUVFecExternalLink and forwards each call to it.
// Internal to the module: the runtime makes TIEs through
// CreateTIENUVIExternalLinkNUVFecExternalLink and hands them out as
// NUVIExternalLink. A TIE has no data of its own: its implementation pointer,
// count and second object pointer live in its root part, and their meaning
// belongs to the runtime's TIE functions (NUVTieFunctions.h).
#pragma once

#include "NUVFillDictionary.h"
#include "NUVIExternalLink.h"

class NUVFecExternalLink;

class TIENUVIExternalLinkNUVFecExternalLink : public NUVIExternalLink {
 public:
  TIENUVIExternalLinkNUVFecExternalLink() = default;
  TIENUVIExternalLinkNUVFecExternalLink(const TIENUVIExternalLinkNUVFecExternalLink&) = delete;
  TIENUVIExternalLinkNUVFecExternalLink& operator=(const TIENUVIExternalLinkNUVFecExternalLink&) =
      delete;

  // --- the root's operations, through the runtime's TIE functions ---
  using NUVBaseUnknown::QueryInterface;  // by name: the root's own
  HRESULT QueryInterface(REFIID iIID, void** oPPV) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetTypeInfoCount(unsigned int* oCount) override;
  HRESULT GetTypeInfo(unsigned int iIndex, LCID iLocale, ITypeInfo** oInfo) override;
  HRESULT GetIDsOfNames(REFIID iIID, BSTR* iNames, unsigned int iCount, LCID iLocale,
                        DISPID* oIds) override;
  HRESULT Invoke(DISPID iMember, REFIID iIID, LCID iLocale, std::uint16_t iFlags,
                 DISPPARAMS* ioParams, VARIANT* oResult, EXCEPINFO* oException,
                 unsigned int* oArgError) override;
  ~TIENUVIExternalLinkNUVFecExternalLink() override;
  // The TIE meta class.
  NUVMetaClass* GetMetaObject() const override;

  // --- NUVIExternalLink, each forwarded to the adapter ---
  HRESULT GetOwner(NUVBaseUnknown** oOwner) override;
  HRESULT GetPointingAttribute(NUVUnicodeString& oAttribute) override;
  HRESULT GetPointedElement(NUVBaseUnknown** oElement, int iMode) override;
  HRESULT GetPointingElement(NUVBaseUnknown** oElement) override;
  HRESULT GetRelayLink(NUVIExternalLink** oRelay) override;
  HRESULT GetModelLink(_SEQUENCE_octet& oModelLink) override;
  HRESULT GetType(NUVUnicodeString& oType) override;
  HRESULT VisuStatus(int& oStatus) override;

  // --- class-wide ---

  // The TIE meta class, built on first use (kind NUVTypeOfClass_TIE). Null
  // when its allocation failed; the next use tries again.
  static NUVMetaClass* TieMetaClass();
  // The body of CreateTIENUVIExternalLinkNUVFecExternalLink.
  static IUnknown* Create(NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond);

  // The dictionary entry, constructed at load (NUVFmuLinksModule.cpp, the
  // second initialiser); trivially destructible, so never destroyed.
  static NUVFillDictionary _DictionaryEntry;

 private:
  // Calls iOperation on the adapter that the TIE serves, through a
  // Tie_StackCtx when the class has a context object. E_FAIL when the TIE
  // serves no adapter.
  template <class Operation>
  HRESULT Forward(Operation iOperation);

  static NUVMetaClass* _TieMeta;    // null at load; never released
  static NUVBaseUnknown* _Context;  // the latest Tie_Construct's result; borrowed
};
