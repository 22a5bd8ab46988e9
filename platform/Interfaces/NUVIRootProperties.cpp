// Identifier and meta-object of the root-properties interface.
#include "NUVIRootProperties.h"

#include "ENUMTypeOfClass.h"
#include "NUVMetaClass.h"

extern "C" {
// {e0900c03-e4ad-402f-a7ec-451489f977c0}
const IID IID_NUVIRootProperties = {
    0xe0900c03, 0xe4ad, 0x402f, {0xa7, 0xec, 0x45, 0x14, 0x89, 0xf9, 0x77, 0xc0}};
}

NUVIRootProperties::~NUVIRootProperties() = default;

NUVMetaClass* NUVIRootProperties::MetaObject() {
  // Built once and kept for the life of the process, like every meta class.
  static NUVMetaClass* meta = ::new NUVMetaClass(
      "NUVIRootProperties", &IID_NUVIRootProperties, NUVTypeOfClass_Interface,
      NUVBaseUnknown::MetaObject(), "NUVnull", "System", sizeof(NUVIRootProperties));
  return meta;
}

// Described as the library loads (see fct_RetrieveMetaObject.h).
namespace {
[[maybe_unused]] NUVMetaClass* const kDescribedAtLoad = NUVIRootProperties::MetaObject();
}  // namespace
