// The test link: model link bytes on demand, everything else counted.
#include "NUVTestExternalLink.h"

#include "ENUMTypeOfClass.h"
#include "fct_RetrieveMetaObject.h"

NUVTestExternalLink::~NUVTestExternalLink() = default;

// S_FALSE is a success code, so SUCCEEDED holds for it although the output is left as the caller
// passed it. Callers have to compare the exact value to recognise this answer.
HRESULT NUVTestExternalLink::GetOwner(NUVBaseUnknown**) {
  ++_OtherCalls;
  return S_FALSE;
}
HRESULT NUVTestExternalLink::GetPointingAttribute(NUVUnicodeString&) {
  ++_OtherCalls;
  return S_FALSE;
}
HRESULT NUVTestExternalLink::GetPointedElement(NUVBaseUnknown**, int) {
  ++_OtherCalls;
  return S_FALSE;
}
HRESULT NUVTestExternalLink::GetPointingElement(NUVBaseUnknown**) {
  ++_OtherCalls;
  return S_FALSE;
}
HRESULT NUVTestExternalLink::GetRelayLink(NUVIExternalLink**) {
  ++_OtherCalls;
  return S_FALSE;
}
HRESULT NUVTestExternalLink::GetType(NUVUnicodeString&) {
  ++_OtherCalls;
  return S_FALSE;
}
HRESULT NUVTestExternalLink::VisuStatus(int&) {
  ++_OtherCalls;
  return S_FALSE;
}

// The call is counted before the probe runs, so a probe reading ModelLinkCalls during the first
// call sees 1. The result and bytes are read after the probe, so a SetModelLink made inside it
// already applies to this call. On a failing result oModelLink keeps its old content.
HRESULT NUVTestExternalLink::GetModelLink(_SEQUENCE_octet& oModelLink) {
  ++_ModelLinkCalls;
  if (_OnModelLink) _OnModelLink();
  if (SUCCEEDED(_ModelLinkResult)) oModelLink = _ModelLink;
  return _ModelLinkResult;
}

NUVMetaClass* NUVTestExternalLink::MetaObject() {
  static NUVMetaClass* meta = fct_RetrieveMetaObject(
      "NUVTestExternalLink", NUVTypeOfClass_Implementation, NUVIExternalLink::MetaObject(),
      "NUVnull", "Test", sizeof(NUVTestExternalLink));
  return meta;
}

NUVMetaClass* NUVTestExternalLink::GetMetaObject() const {
  return MetaObject();
}
