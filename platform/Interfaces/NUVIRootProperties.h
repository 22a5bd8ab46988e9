// NUVIRootProperties: the platform interface through which a root object
// names the property editors to show for it. The Desk root object's is the
// extension NUVDeskRootProperties.
#pragma once

#include "NUVBaseUnknown.h"
#include "NUVInterfaceVar.h"
#include "NUVListValNUVString.h"

class NUVMetaClass;

extern "C" NUVPLATFORM_API const IID IID_NUVIRootProperties;

class NUVPLATFORM_API NUVIRootProperties : public NUVBaseUnknown {
 public:
  ~NUVIRootProperties() override;

  // 1. The names of the property-editor components to show, in order; a new
  //    list at every call.
  virtual NUVListValNUVString GetEditorNames() = 0;
  // 2. Options for the editor iEditorName, appended to ioOptions. An
  //    implementation with no options leaves ioOptions as it was.
  virtual void GetEditorOptions(const NUVString& iEditorName, NUVListValNUVString& ioOptions) = 0;

  static const IID& ClassIID() { return IID_NUVIRootProperties; }
  static const char* ClassName() { return "NUVIRootProperties"; }
  // The interface's meta-object (kind NUVTypeOfClass_Interface; its class
  // identifier is IID_NUVIRootProperties). Made once, never released.
  static NUVMetaClass* MetaObject();

 protected:
  NUVIRootProperties() = default;
  NUVIRootProperties(const NUVIRootProperties&) = default;
  NUVIRootProperties& operator=(const NUVIRootProperties&) = default;
};

// Holds the NUVIRootProperties of an object, with one reference, or null.
typedef NUVInterfaceVar<NUVIRootProperties> NUVIRootProperties_var;
