// Extensions made (or found again) for a component.
#include "ToCreateBOA.h"

#include "ENUMTypeOfClass.h"
#include "NUVComponentRuntime.h"
#include "NUVMetaClass.h"

IUnknown* ToCreateBOA(NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond, NUVMetaClass* iExtensionMeta,
                      REFIID iIID, NUVBOACreation iCreate) {
  if (!iFirst || !iExtensionMeta || !iCreate) return nullptr;
  if (iExtensionMeta->Kind() != NUVTypeOfClass_Extension || !iExtensionMeta->IsAKindOf(iIID)) {
    return nullptr;
  }
  for (NUVBaseUnknown* part = iSecond; part; part = part->SecondObject()) {
    // Comparing meta-objects by address takes only this exact extension class; another class
    // presenting iIID is passed over.
    if (*part->ImplAddress() == iFirst && part->GetMetaObject() == iExtensionMeta) {
      part->AddRef();
      return part;
    }
  }
  NUVBaseUnknown* extension = iCreate();
  if (!extension) return nullptr;
  // This reference belongs to the extension and keeps the component alive as long as it. The one
  // from iCreate goes to the caller.
  iFirst->AddRef();
  *extension->ImplAddress() = iFirst;
  NUVComponentRuntime::LinkPart(iFirst, extension);
  return extension;
}
