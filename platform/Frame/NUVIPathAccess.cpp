// Identifier and meta-object of the path-access interface.
#include "NUVIPathAccess.h"

#include "ENUMTypeOfClass.h"
#include "NUVMetaClass.h"

extern "C" {
const IID IID_NUVIPathAccess = {0x4e555600, 0x0f02, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
}

NUVMetaClass* NUVIPathAccess::MetaObject() {
  // Built once and kept for the life of the process, like every meta class.
  static NUVMetaClass* meta = ::new NUVMetaClass(
      "NUVIPathAccess", &IID_NUVIPathAccess, NUVTypeOfClass_Interface, NUVBaseUnknown::MetaObject(),
      "NUVnull", "ApplicationFrame", sizeof(NUVIPathAccess));
  return meta;
}

// Described as the library loads (see fct_RetrieveMetaObject.h).
namespace {
[[maybe_unused]] NUVMetaClass* const kDescribedAtLoad = NUVIPathAccess::MetaObject();
}  // namespace
