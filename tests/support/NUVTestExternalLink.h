// NUVTestExternalLink: an external link for the tests, an object whose class
// derives from NUVIExternalLink. It answers GetModelLink with the bytes and
// the result a test gives it, runs a probe during that call (to look at the
// world from inside a forwarded call), and counts every call it receives.
// Its other operations answer S_FALSE, so that a test can tell a forwarded
// call from the adapter's own E_FAIL.
#pragma once

#include <functional>

#include "NUVIExternalLink.h"

class NUVTestExternalLink : public NUVIExternalLink {
 public:
  NUVTestExternalLink() = default;
  ~NUVTestExternalLink() override;

  HRESULT GetOwner(NUVBaseUnknown** oOwner) override;
  HRESULT GetPointingAttribute(NUVUnicodeString& oAttribute) override;
  HRESULT GetPointedElement(NUVBaseUnknown** oElement, int iMode) override;
  HRESULT GetPointingElement(NUVBaseUnknown** oElement) override;
  HRESULT GetRelayLink(NUVIExternalLink** oRelay) override;
  HRESULT GetModelLink(_SEQUENCE_octet& oModelLink) override;
  HRESULT GetType(NUVUnicodeString& oType) override;
  HRESULT VisuStatus(int& oStatus) override;

  // An implementation class whose chain has NUVIExternalLink: asked for it,
  // the runtime answers with the object itself.
  NUVMetaClass* GetMetaObject() const override;
  static NUVMetaClass* MetaObject();

  // What GetModelLink gives: these bytes (written only when the result
  // succeeds) and this result.
  void SetModelLink(const _SEQUENCE_octet& iModelLink, HRESULT iResult) {
    _ModelLink = iModelLink;
    _ModelLinkResult = iResult;
  }
  // Run at the start of every GetModelLink.
  void SetOnModelLink(std::function<void()> iProbe) { _OnModelLink = std::move(iProbe); }

  int ModelLinkCalls() const { return _ModelLinkCalls; }
  int OtherCalls() const { return _OtherCalls; }

 private:
  _SEQUENCE_octet _ModelLink{0x4c, 0x4b};
  HRESULT _ModelLinkResult = S_OK;
  std::function<void()> _OnModelLink;
  int _ModelLinkCalls = 0;
  int _OtherCalls = 0;
};
