// NUVIPathAccess: the interface through which an object of the model hands out
// the path element that it knows leads to it.
#pragma once

#include "NUVBaseUnknown.h"
#include "NUVInterfaceVar.h"

class NUVMetaClass;
class NUVPathElement;

extern "C" NUVPLATFORM_API const IID IID_NUVIPathAccess;

class NUVPLATFORM_API NUVIPathAccess : public NUVBaseUnknown {
 public:
  // The object's path element, with one reference that passes to the caller
  // (the caller releases it), or null when the object has none.
  virtual NUVPathElement* GetPathElement() = 0;

  static const IID& ClassIID() { return IID_NUVIPathAccess; }
  static NUVMetaClass* MetaObject();
  static const char* ClassName() { return "NUVIPathAccess"; }

 protected:
  NUVIPathAccess() = default;
};

// Holds the NUVIPathAccess of an object, with one reference, or null.
typedef NUVInterfaceVar<NUVIPathAccess> NUVIPathAccess_var;
