// NUVFecExternalLink: the adapter component that wraps one external link
// (an object implementing NUVIExternalLink) and a doc-link flag, and answers
// NUVIExternalLink for it through a TIE. Host code creates
// adapters with the constructor and reads them through the operations below;
// the rest of the object model asks an adapter for NUVIExternalLink with
// QueryInterface, which the runtime answers with the adapter's TIE.
#pragma once

#include "NUVBaseUnknown.h"
#include "NUVFmuLinksExport.h"
#include "_SEQUENCE_octet.h"

class NUVIExternalLink;
class NUVMetaClass;
class NUVUnicodeString;

class ExportedByNUVFmuLinks NUVFecExternalLink : public NUVBaseUnknown {
 public:
  // iLink: the link to wrap, or null; the adapter takes a reference of its own
  // to it. iDocLink: the doc-link flag, kept exactly as given.
  NUVFecExternalLink(NUVIExternalLink* iLink, int iDocLink);
  // A new adapter (count 1, presenting itself) with a reference of its own to
  // the source's link, and the source's flag.
  NUVFecExternalLink(const NUVFecExternalLink& iOther);
  // Takes the source's link (a reference of its own) and flag, and lets go of
  // the link held so far; assigning an adapter to itself changes no count.
  NUVFecExternalLink& operator=(const NUVFecExternalLink& iOther);
  // Releases the link.
  ~NUVFecExternalLink() override;

  // The link, with one reference for the caller (who releases it), or null.
  NUVIExternalLink* GetAssociatedLink();
  // The doc-link flag exactly as the constructor received it.
  int IsADocLink();

  // The link's own GetModelLink result; E_FAIL without a link (oModelLink
  // is then left as it was).
  HRESULT GetModelLink(_SEQUENCE_octet& oModelLink);
  // *oElement = GetImpl(0), with one reference for the caller. Always S_OK
  // (a null oElement receives nothing).
  HRESULT GetPointingElement(NUVBaseUnknown** oElement);
  // The six others always answer E_FAIL and read or write none of their
  // arguments.
  HRESULT GetOwner(NUVBaseUnknown** oOwner);
  HRESULT GetPointedElement(NUVBaseUnknown** oElement, int iMode);
  HRESULT GetPointingAttribute(NUVUnicodeString& oAttribute);
  HRESULT GetRelayLink(NUVIExternalLink** oRelay);
  HRESULT GetType(NUVUnicodeString& oType);
  HRESULT VisuStatus(int& oStatus);

  // The class's meta-object (retrieved on first need, then kept), and the
  // runtime's questions answered from it: identifier, name, kind.
  static const GUID& ClassId();
  static const char* ClassName();
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;
  static NUVMetaClass* MetaObject();
  NUVMetaClass* GetMetaObject() const override;
  // The self-creation function that the TIE hands to Tie_Construct: makes
  // nothing, returns null.
  static NUVBaseUnknown* CreateItself();

 private:
  NUVIExternalLink* _AssociatedLink;  // holds one reference when not null
  int _DocLink;

  // Null until first needed, then kept for the life of the module.
  static NUVMetaClass* meta_object;
};

// The creation function that the runtime's dictionary calls for
// NUVIExternalLink on a NUVFecExternalLink: iFirst is the adapter, iSecond
// the first part of its component (both borrowed, passed on unchanged). The
// adapter's TIE with one reference for the caller (a live one when there is
// one, else a new one), or null when it cannot be made.
extern "C" ExportedByNUVFmuLinks IUnknown* CreateTIENUVIExternalLinkNUVFecExternalLink(
    NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond);
