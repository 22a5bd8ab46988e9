// NUVDeskRootProperties: the extension that answers NUVIRootProperties for
// the Desk root object (late type "NUVDeskRootObject") with the names of the
// property editors to show for it. Internal to the module: the
// runtime makes its objects through the creation function below.
#pragma once

#include "NUVFillDictionary.h"
#include "NUVFmuLinksExport.h"
#include "NUVIRootProperties.h"

class NUVDeskRootProperties : public NUVIRootProperties {
 public:
  NUVDeskRootProperties() = default;
  NUVDeskRootProperties(const NUVDeskRootProperties&) = delete;
  NUVDeskRootProperties& operator=(const NUVDeskRootProperties&) = delete;
  ~NUVDeskRootProperties() override;

  NUVMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;

  // "NUVDocumentPropertyEditor", "NUVStdPropEditor",
  // "NUVFmuPublishPropertyEditor", "NUVZentaPropEditor": a new list each call.
  NUVListValNUVString GetEditorNames() override;
  // Empty: reads nothing, changes nothing, sets nothing.
  void GetEditorOptions(const NUVString& iEditorName, NUVListValNUVString& ioOptions) override;

  // The meta-object (kind NUVTypeOfClass_Extension, late type
  // "NUVDeskRootObject"), retrieved on first need, then kept.
  static NUVMetaClass* MetaObject();
  // The creation callback handed to ToCreateBOA: a new extension with one
  // reference for the caller, or null when its allocation fails.
  static NUVBaseUnknown* CreateInstance();

  // The dictionary entry, constructed at load (NUVFmuLinksModule.cpp, the
  // first initialiser); trivially destructible, so never destroyed.
  static NUVFillDictionary _DictionaryEntry;

 private:
  static NUVMetaClass* _MetaObject;  // null until first needed; never released
};

// The creation function that the runtime's dictionary calls for
// NUVIRootProperties on a Desk root object: iFirst is the root object, iSecond
// the first part of its component (both borrowed, passed on unchanged to
// ToCreateBOA). The extension, with one reference for the caller, or null.
extern "C" ExportedByNUVFmuLinks IUnknown* CreateBOANUVIRootPropertiesNUVDeskRootProperties(
    NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond);
