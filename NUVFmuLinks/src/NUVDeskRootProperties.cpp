// The Desk root's property editors, and the extension's creation.
#include "NUVDeskRootProperties.h"

#include "ENUMTypeOfClass.h"
#include "NUVMetaClass.h"
#include "ToCreateBOA.h"
#include "fct_RetrieveMetaObject.h"

// Answers which property editors the Desk root gets: the exported creation function hands the
// meta-object and CreateInstance to ToCreateBOA, and the resulting extension returns a fixed list
// of editor names.
NUVMetaClass* NUVDeskRootProperties::_MetaObject = nullptr;

NUVDeskRootProperties::~NUVDeskRootProperties() = default;

NUVMetaClass* NUVDeskRootProperties::MetaObject() {
  if (!_MetaObject) {
    // The parent's meta-object is an argument here, so it is obtained before this class's own is
    // requested.
    _MetaObject = fct_RetrieveMetaObject("NUVDeskRootProperties", NUVTypeOfClass_Extension,
                                         NUVIRootProperties::MetaObject(), "NUVDeskRootObject",
                                         "FileMenu", sizeof(NUVDeskRootProperties));
  }
  return _MetaObject;
}

NUVMetaClass* NUVDeskRootProperties::GetMetaObject() const {
  return MetaObject();
}

// The name is read from the meta-object, so even a first call here can trigger its retrieval.
const char* NUVDeskRootProperties::IsA() const {
  return MetaObject()->ClassName();
}

int NUVDeskRootProperties::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}

// Append keeps the order written here, so moving a line changes the order callers receive.
NUVListValNUVString NUVDeskRootProperties::GetEditorNames() {
  NUVListValNUVString names;
  names.Append(NUVString("NUVDocumentPropertyEditor"));
  names.Append(NUVString("NUVStdPropEditor"));
  names.Append(NUVString("NUVFmuPublishPropertyEditor"));
  names.Append(NUVString("NUVZentaPropEditor"));
  return names;
}

// Entries already in the caller's list stay there.
void NUVDeskRootProperties::GetEditorOptions(const NUVString&, NUVListValNUVString&) {}

NUVBaseUnknown* NUVDeskRootProperties::CreateInstance() {
  // The root's class-level operator new: null when it fails, and then no
  // constructor runs.
  NUVDeskRootProperties* extension = new NUVDeskRootProperties;
  return extension;
}

extern "C" IUnknown* CreateBOANUVIRootPropertiesNUVDeskRootProperties(NUVBaseUnknown* iFirst,
                                                                      NUVBaseUnknown* iSecond) {
  // CreateInstance is passed as a pointer, not called here.
  return ToCreateBOA(iFirst, iSecond, NUVDeskRootProperties::MetaObject(), IID_NUVIRootProperties,
                     &NUVDeskRootProperties::CreateInstance);
}
