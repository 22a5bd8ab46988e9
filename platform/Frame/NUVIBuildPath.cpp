// Identifier and meta-object of the path-building interface.
#include "NUVIBuildPath.h"

#include "ENUMTypeOfClass.h"
#include "NUVMetaClass.h"

extern "C" {
const IID IID_NUVIBuildPath = {0x4e555600, 0x0f01, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
}

NUVMetaClass* NUVIBuildPath::MetaObject() {
  // Built once and kept for the life of the process, like every meta class.
  static NUVMetaClass* meta = ::new NUVMetaClass(
      "NUVIBuildPath", &IID_NUVIBuildPath, NUVTypeOfClass_Interface, NUVBaseUnknown::MetaObject(),
      "NUVnull", "ApplicationFrame", sizeof(NUVIBuildPath));
  return meta;
}

// Described as the library loads (see fct_RetrieveMetaObject.h).
namespace {
[[maybe_unused]] NUVMetaClass* const kDescribedAtLoad = NUVIBuildPath::MetaObject();
}  // namespace
