// Identifier and meta-object of the external-link interface.
#include "NUVIExternalLink.h"

#include "ENUMTypeOfClass.h"
#include "NUVMetaClass.h"

extern "C" {
// {6c4f325e-3db6-46db-a83c-9a17f0f708eb}
const IID IID_NUVIExternalLink = {
    0x6c4f325e, 0x3db6, 0x46db, {0xa8, 0x3c, 0x9a, 0x17, 0xf0, 0xf7, 0x08, 0xeb}};
}

NUVIExternalLink::~NUVIExternalLink() = default;

NUVMetaClass* NUVIExternalLink::MetaObject() {
  // Built once and kept for the life of the process, like every meta class.
  static NUVMetaClass* meta = ::new NUVMetaClass(
      "NUVIExternalLink", &IID_NUVIExternalLink, NUVTypeOfClass_Interface,
      NUVBaseUnknown::MetaObject(), "NUVnull", "System", sizeof(NUVIExternalLink));
  return meta;
}

// Described as the library loads (see fct_RetrieveMetaObject.h).
namespace {
[[maybe_unused]] NUVMetaClass* const kDescribedAtLoad = NUVIExternalLink::MetaObject();
}  // namespace
