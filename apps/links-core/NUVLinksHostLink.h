// NUVLinksHostLink: the host's own external link, the object behind a line of
// the links file: from an element of the pointing document to the pointed
// document. It is what a NUVFecExternalLink adapter wraps.
#pragma once

#include "NUVIExternalLink.h"

class NUVLinksLine;

class NUVLinksHostLink : public NUVIExternalLink {
 public:
  // Holds one reference to iLine, whose texts describe the link.
  explicit NUVLinksHostLink(NUVLinksLine* iLine);
  ~NUVLinksHostLink() override;
  NUVLinksHostLink(const NUVLinksHostLink&) = delete;
  NUVLinksHostLink& operator=(const NUVLinksHostLink&) = delete;

  // The pointing document, with one reference for the caller.
  HRESULT GetOwner(NUVBaseUnknown** oOwner) override;
  // The links file names no attribute: E_FAIL.
  HRESULT GetPointingAttribute(NUVUnicodeString& oAttribute) override;
  // The pointed document is not loaded in the browser: E_FAIL.
  HRESULT GetPointedElement(NUVBaseUnknown** oElement, int iMode) override;
  // The line's element (see NUVLinksLine::GetLineObject); E_FAIL without one.
  HRESULT GetPointingElement(NUVBaseUnknown** oElement) override;
  // No link of the file is relayed: E_FAIL.
  HRESULT GetRelayLink(NUVIExternalLink** oRelay) override;
  // The link's persistent form, "pointing>pointed#element" in UTF-8 (without
  // "#element" for a link of the whole document); E_FAIL when the pointed
  // document is unknown (an empty cell).
  HRESULT GetModelLink(_SEQUENCE_octet& oModelLink) override;
  // The link type; E_FAIL when the file gives none.
  HRESULT GetType(NUVUnicodeString& oType) override;
  // 0 OK, 1 out of date, 2 not loaded, 3 broken; E_FAIL for any other status.
  HRESULT VisuStatus(int& oStatus) override;

 private:
  NUVLinksLine* _Line;  // holds one reference
};
