// Meta classes: identity and the IsAKindOf walk along the base chain.
#include "NUVMetaClass.h"

#include <cstring>

#include "NUVAllocationHook.h"

namespace {
const GUID kNoId = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
}

NUVMetaClass::NUVMetaClass(const char* iClassName, const GUID* iClassId, int iKind,
                           NUVMetaClass* iBase, const char* iLateType, const char* iFramework,
                           std::size_t iInstanceSize)
    : _ClassName(iClassName ? iClassName : ""),
      _ClassId(iClassId),
      _Kind(iKind),
      _Base(iBase),
      _LateType(iLateType ? iLateType : "NUVnull"),
      _Framework(iFramework ? iFramework : ""),
      _InstanceSize(iInstanceSize),
      _ImplementationMeta(nullptr) {}

NUVMetaClass::NUVMetaClass(const IID* iInterfaceId, const char* iInterfaceName,
                           NUVMetaClass* iInterfaceMeta, NUVMetaClass* iImplementationMeta,
                           int iKind)
    : _ClassName(iInterfaceName ? iInterfaceName : ""),
      _ClassId(iInterfaceId),
      _Kind(iKind),
      _Base(iInterfaceMeta),
      _LateType("NUVnull"),
      _Framework(""),
      _InstanceSize(0),
      _ImplementationMeta(iImplementationMeta) {}

const GUID& NUVMetaClass::ClassId() const noexcept {
  return _ClassId ? *_ClassId : kNoId;
}

int NUVMetaClass::IsAKindOf(const char* iClassName) const {
  if (!iClassName) return 0;
  for (const NUVMetaClass* meta = this; meta; meta = meta->_Base) {
    if (std::strcmp(meta->_ClassName, iClassName) == 0) return 1;
  }
  return 0;
}

void* NUVMetaClass::operator new(std::size_t iSize) noexcept {
  return NUVAllocationHook::Allocate(iSize);
}

void NUVMetaClass::operator delete(void* iPtr) noexcept {
  NUVAllocationHook::Free(iPtr);
}
