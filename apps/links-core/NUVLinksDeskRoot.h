// NUVLinksDeskRoot: the Desk root object of the browser's model, the root
// above the product's documents. Its late type is "NUVDeskRootObject", so the
// component runtime answers NUVIRootProperties for it with the extension that
// the NUVFmuLinks module registers at load.
#pragma once

#include "NUVLinksModelObject.h"

class NUVMetaClass;

class NUVLinksDeskRoot : public NUVLinksModelObject {
 public:
  explicit NUVLinksDeskRoot(const NUVUnicodeString& iName);
  ~NUVLinksDeskRoot() override;

  NUVMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;

  // The class's meta-object: an implementation of late type
  // "NUVDeskRootObject". Made on first use, never released.
  static NUVMetaClass* MetaObject();
};
