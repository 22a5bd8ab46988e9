// The Desk root object and its meta-object.
#include "NUVLinksDeskRoot.h"

#include "ENUMTypeOfClass.h"
#include "NUVMetaClass.h"
#include "fct_RetrieveMetaObject.h"

// Gives the root object its run-time type: the instance queries go through the one meta-object
// that the static MetaObject() keeps, and the object itself is a model object without a parent.
NUVLinksDeskRoot::NUVLinksDeskRoot(const NUVUnicodeString& iName)
    : NUVLinksModelObject(iName, nullptr) {}

NUVLinksDeskRoot::~NUVLinksDeskRoot() = default;

NUVMetaClass* NUVLinksDeskRoot::MetaObject() {
  // The static local is initialised once, on the first call, even when several threads arrive
  // together.
  static NUVMetaClass* meta = fct_RetrieveMetaObject(
      "NUVLinksDeskRoot", NUVTypeOfClass_Implementation, NUVBaseUnknown::MetaObject(),
      "NUVDeskRootObject", "LinksBrowser", sizeof(NUVLinksDeskRoot));
  return meta;
}

NUVMetaClass* NUVLinksDeskRoot::GetMetaObject() const {
  return MetaObject();
}

const char* NUVLinksDeskRoot::IsA() const {
  return MetaObject()->ClassName();
}

int NUVLinksDeskRoot::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}
