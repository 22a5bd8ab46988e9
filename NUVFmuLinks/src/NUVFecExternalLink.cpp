// The external-link adapter: its link, its flag and its meta-object.
#include "NUVFecExternalLink.h"

#include "ENUMTypeOfClass.h"
#include "NUVBaseUnknown_var.h"
#include "NUVIExternalLink.h"
#include "NUVMetaClass.h"
#include "fct_RetrieveMetaObject.h"

NUVMetaClass* NUVFecExternalLink::meta_object = nullptr;

NUVFecExternalLink::NUVFecExternalLink(NUVIExternalLink* iLink, int iDocLink)
    : NUVBaseUnknown(), _AssociatedLink(nullptr), _DocLink(iDocLink) {
  if (iLink) iLink->AddRef();
  _AssociatedLink = iLink;
}

NUVFecExternalLink::NUVFecExternalLink(const NUVFecExternalLink& iOther)
    : NUVBaseUnknown(iOther), _AssociatedLink(iOther._AssociatedLink), _DocLink(iOther._DocLink) {
  if (_AssociatedLink) _AssociatedLink->AddRef();
}

NUVFecExternalLink& NUVFecExternalLink::operator=(const NUVFecExternalLink& iOther) {
  NUVBaseUnknown::operator=(iOther);
  // Referencing the new link before releasing the old one keeps
  // self-assignment (and two adapters of one link) safe.
  // The link let go is released last: its destructor finds the adapter as
  // the assignment made it.
  NUVIExternalLink* link = iOther._AssociatedLink;
  if (link) link->AddRef();
  NUVIExternalLink* old = _AssociatedLink;
  _AssociatedLink = link;
  _DocLink = iOther._DocLink;
  if (old) old->Release();
  return *this;
}

NUVFecExternalLink::~NUVFecExternalLink() {
  NUVIExternalLink* old = _AssociatedLink;
  _AssociatedLink = nullptr;
  if (old) old->Release();
}

NUVIExternalLink* NUVFecExternalLink::GetAssociatedLink() {
  if (_AssociatedLink) _AssociatedLink->AddRef();
  return _AssociatedLink;
}

int NUVFecExternalLink::IsADocLink() {
  return _DocLink;
}

HRESULT NUVFecExternalLink::GetModelLink(_SEQUENCE_octet& oModelLink) {
  NUVIExternalLink* link = _AssociatedLink;
  if (!link) return E_FAIL;
  // The link is held for its call (an exception passing included): its code
  // may let the adapter's reference go (an assignment onto the adapter, the
  // adapter's last release), and the adapter is not touched once it returns.
  const NUVBaseUnknown_var held(link);
  return link->GetModelLink(oModelLink);
}

HRESULT NUVFecExternalLink::GetPointingElement(NUVBaseUnknown** oElement) {
  if (oElement) {
    NUVBaseUnknown* element = GetImpl(0);
    *oElement = element;
    if (element) element->AddRef();
  }
  return S_OK;
}

HRESULT NUVFecExternalLink::GetOwner(NUVBaseUnknown**) {
  return E_FAIL;
}
HRESULT NUVFecExternalLink::GetPointedElement(NUVBaseUnknown**, int) {
  return E_FAIL;
}
HRESULT NUVFecExternalLink::GetPointingAttribute(NUVUnicodeString&) {
  return E_FAIL;
}
HRESULT NUVFecExternalLink::GetRelayLink(NUVIExternalLink**) {
  return E_FAIL;
}
HRESULT NUVFecExternalLink::GetType(NUVUnicodeString&) {
  return E_FAIL;
}
HRESULT NUVFecExternalLink::VisuStatus(int&) {
  return E_FAIL;
}

NUVMetaClass* NUVFecExternalLink::MetaObject() {
  if (!meta_object) {
    meta_object = fct_RetrieveMetaObject("NUVFecExternalLink", NUVTypeOfClass_Implementation,
                                         NUVBaseUnknown::MetaObject(), "NUVnull", "FileMenu",
                                         sizeof(NUVFecExternalLink));
  }
  return meta_object;
}

NUVMetaClass* NUVFecExternalLink::GetMetaObject() const {
  return MetaObject();
}

const GUID& NUVFecExternalLink::ClassId() {
  return MetaObject()->ClassId();
}

const char* NUVFecExternalLink::ClassName() {
  return MetaObject()->ClassName();
}

const char* NUVFecExternalLink::IsA() const {
  return MetaObject()->ClassName();
}

int NUVFecExternalLink::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}

NUVBaseUnknown* NUVFecExternalLink::CreateItself() {
  return nullptr;
}
