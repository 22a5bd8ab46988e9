// NUVIExternalLink: the platform interface of an external link, a link from
// an element of one document to an element of another. The adapter
// NUVFecExternalLink answers it through a TIE.
#pragma once

#include "NUVBaseUnknown.h"
#include "NUVInterfaceVar.h"
#include "_SEQUENCE_octet.h"

class NUVMetaClass;
class NUVUnicodeString;

extern "C" NUVPLATFORM_API const IID IID_NUVIExternalLink;

class NUVPLATFORM_API NUVIExternalLink : public NUVBaseUnknown {
 public:
  ~NUVIExternalLink() override;

  // The eight operations, in the order of the interface. Out-parameters that
  // are pointers receive an object with one reference for the caller; a
  // failing operation leaves them alone.

  // 1. The object that owns the link.
  virtual HRESULT GetOwner(NUVBaseUnknown** oOwner) = 0;
  // 2. The name of the attribute of the pointing element that holds the link.
  virtual HRESULT GetPointingAttribute(NUVUnicodeString& oAttribute) = 0;
  // 3. The element the link points to; iMode is the implementer's (how far
  //    to go to reach it, e.g. whether the pointed document may be loaded).
  virtual HRESULT GetPointedElement(NUVBaseUnknown** oElement, int iMode) = 0;
  // 4. The element the link starts from.
  virtual HRESULT GetPointingElement(NUVBaseUnknown** oElement) = 0;
  // 5. The link this one is relayed through, if any.
  virtual HRESULT GetRelayLink(NUVIExternalLink** oRelay) = 0;
  // 6. The model link: the link's persistent form, as bytes.
  virtual HRESULT GetModelLink(_SEQUENCE_octet& oModelLink) = 0;
  // 7. The type of the link.
  virtual HRESULT GetType(NUVUnicodeString& oType) = 0;
  // 8. How the link is shown (the implementer's code).
  virtual HRESULT VisuStatus(int& oStatus) = 0;

  static const IID& ClassIID() { return IID_NUVIExternalLink; }
  static const char* ClassName() { return "NUVIExternalLink"; }
  // The interface's meta-object (kind NUVTypeOfClass_Interface; its class
  // identifier is IID_NUVIExternalLink). Made once, never released.
  static NUVMetaClass* MetaObject();

 protected:
  NUVIExternalLink() = default;
  NUVIExternalLink(const NUVIExternalLink&) = default;
  NUVIExternalLink& operator=(const NUVIExternalLink&) = default;
};

// Holds the NUVIExternalLink of an object, with one reference, or null.
typedef NUVInterfaceVar<NUVIExternalLink> NUVIExternalLink_var;
