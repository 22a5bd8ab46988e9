// NUVIBuildPath: the interface through which an object of the model builds its
// own path element, inside a context path or from its root.
#pragma once

#include "NUVBaseUnknown.h"
#include "NUVInterfaceVar.h"

class NUVMetaClass;
class NUVPathElement;

extern "C" NUVPLATFORM_API const IID IID_NUVIBuildPath;

class NUVPLATFORM_API NUVIBuildPath : public NUVBaseUnknown {
 public:
  // Builds the path element that leads to the object.
  //   iContext: the path inside which the object's path is built; borrowed,
  //     not kept, not released. Null: the object's path from its own root.
  //   oPath: receives the new path element, with one reference that passes to
  //     the caller (the caller releases it). The caller sets *oPath to null
  //     beforehand; the operation leaves it alone when it fails.
  // Results: E_FAIL when the object has no path in that context (the caller
  // may try another context); any other failure code is final; a result that
  // is not negative means *oPath holds the path element.
  virtual HRESULT BuildPathElement(NUVPathElement* iContext, NUVPathElement** oPath) = 0;

  static const IID& ClassIID() { return IID_NUVIBuildPath; }
  static NUVMetaClass* MetaObject();
  static const char* ClassName() { return "NUVIBuildPath"; }

 protected:
  NUVIBuildPath() = default;
};

// Holds the NUVIBuildPath of an object, with one reference, or null.
typedef NUVInterfaceVar<NUVIBuildPath> NUVIBuildPath_var;
