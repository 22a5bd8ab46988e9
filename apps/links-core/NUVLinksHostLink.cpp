// The host's external link, read from the texts of a links-file line.
#include "NUVLinksHostLink.h"

#include <string>

#include "NUVLinksLine.h"
#include "NUVLinksModelObject.h"
#include "NUVLinksTable.h"

// Presents one line of the links file as an external link: the answers are worked out from the
// line's texts at each call, and nothing is cached here. One reference keeps the line alive from
// construction to destruction. What the texts cannot answer fails with E_FAIL, and objects handed
// out carry a reference that the caller must release.
NUVLinksHostLink::NUVLinksHostLink(NUVLinksLine* iLine) : _Line(iLine) {
  _Line->AddRef();
}

NUVLinksHostLink::~NUVLinksHostLink() {
  _Line->Release();
}

HRESULT NUVLinksHostLink::GetOwner(NUVBaseUnknown** oOwner) {
  if (!oOwner) return E_POINTER;
  NUVLinksModelObject* document = _Line->GetDocument();
  if (!document) return E_FAIL;
  // The line only lends its document, so the caller's reference is added here.
  document->AddRef();
  *oOwner = document;
  return S_OK;
}

HRESULT NUVLinksHostLink::GetPointingAttribute(NUVUnicodeString&) {
  return E_FAIL;
}

HRESULT NUVLinksHostLink::GetPointedElement(NUVBaseUnknown**, int) {
  return E_FAIL;
}

HRESULT NUVLinksHostLink::GetPointingElement(NUVBaseUnknown** oElement) {
  if (!oElement) return E_POINTER;
  NUVBaseUnknown* element = nullptr;
  const HRESULT result = _Line->GetLineObject(&element);
  if (FAILED(result)) return result;
  // GetLineObject answers S_OK with null for a line without an element; here that becomes a
  // failure, and the caller's pointer is left unwritten.
  if (!element) return E_FAIL;
  *oElement = element;
  return S_OK;
}

HRESULT NUVLinksHostLink::GetRelayLink(NUVIExternalLink**) {
  return E_FAIL;
}

HRESULT NUVLinksHostLink::GetModelLink(_SEQUENCE_octet& oModelLink) {
  const NUVUnicodeString& pointed = _Line->GetText(NUVLinksTable::PointedDocument);
  // Tested before anything is built, so a failure leaves oModelLink as it was.
  if (pointed.IsNull()) return E_FAIL;
  std::string text = _Line->GetText(NUVLinksTable::PointingDocument).ConvertToUTF8();
  // A link from A to B at element E becomes "A>B#E".
  text += ">" + pointed.ConvertToUTF8();
  const NUVUnicodeString& element = _Line->GetText(NUVLinksTable::Element);
  if (!element.IsNull()) text += "#" + element.ConvertToUTF8();
  oModelLink =
      _SEQUENCE_octet(reinterpret_cast<const _SEQUENCE_octet::octet*>(text.data()), text.size());
  return S_OK;
}

HRESULT NUVLinksHostLink::GetType(NUVUnicodeString& oType) {
  const NUVUnicodeString& type = _Line->GetText(NUVLinksTable::LinkType);
  if (type.IsNull()) return E_FAIL;
  oType = type;
  return S_OK;
}

HRESULT NUVLinksHostLink::VisuStatus(int& oStatus) {
  static const char* const kStatuses[] = {"OK", "Out of date", "Not loaded", "Broken"};
  const NUVUnicodeString& status = _Line->GetText(NUVLinksTable::Status);
  // The index in the table is the status code: "Not loaded" gives 2. Without a match, oStatus is
  // not written.
  for (int code = 0; code < 4; ++code) {
    if (status == NUVUnicodeString(kStatuses[code])) {
      oStatus = code;
      return S_OK;
    }
  }
  return E_FAIL;
}
