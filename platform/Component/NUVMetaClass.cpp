// Meta classes: identity, registration with the runtime and the IsAKindOf
// walk along the base chain.
#include "NUVMetaClass.h"

#include <cstring>

#include "NUVAllocationHook.h"
#include "NUVComponentRegistry.h"

namespace {
const GUID kNoId = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
}

// A null or empty late type is stored as "NUVnull", so TypeName() has a single case to test.
NUVMetaClass::NUVMetaClass(const char* iClassName, const GUID* iClassId, int iKind,
                           NUVMetaClass* iBase, const char* iLateType, const char* iFramework,
                           std::size_t iInstanceSize)
    : _ClassName(iClassName ? iClassName : ""),
      _ClassId(iClassId ? *iClassId : kNoId),
      _Kind(iKind),
      _Base(iBase),
      _LateType(iLateType && *iLateType ? iLateType : "NUVnull"),
      _Framework(iFramework ? iFramework : ""),
      _InstanceSize(iInstanceSize),
      _ImplementationMeta(nullptr) {
  NUVComponentRegistry::Instance().AddMeta(this);
}

// The interface's meta class becomes the base, so IsAKindOf climbs from the TIE through the
// interface's bases; the implementation's class is kept aside and never matched.
NUVMetaClass::NUVMetaClass(const IID* iInterfaceId, const char* iInterfaceName,
                           NUVMetaClass* iInterfaceMeta, NUVMetaClass* iImplementationMeta,
                           int iKind)
    : _ClassName(iInterfaceName ? iInterfaceName : ""),
      _ClassId(iInterfaceId ? *iInterfaceId : kNoId),
      _Kind(iKind),
      _Base(iInterfaceMeta),
      _LateType("NUVnull"),
      _Framework(""),
      _InstanceSize(0),
      _ImplementationMeta(iImplementationMeta) {
  NUVComponentRegistry::Instance().AddMeta(this);
}

NUVMetaClass::~NUVMetaClass() {
  // Done in the body, while the names and identifier still exist; the members are destroyed only
  // afterwards.
  NUVComponentRegistry::Instance().RemoveMeta(this);
}

const char* NUVMetaClass::TypeName() const noexcept {
  // Late type "NUVnull" with class name "Part" gives "Part"; the pointer is into a member and ends
  // with this meta class.
  return _LateType == "NUVnull" ? _ClassName.c_str() : _LateType.c_str();
}

int NUVMetaClass::IsAKindOf(const char* iClassName) const {
  if (!iClassName) return 0;
  for (const NUVMetaClass* meta = this; meta; meta = meta->_Base) {
    if (meta->_ClassName == iClassName) return 1;
  }
  return 0;
}

int NUVMetaClass::IsAKindOf(const GUID& iId) const {
  // Without this test a zero iId would match the first class in the chain that was given no
  // identifier.
  if (iId == kNoId) return 0;
  for (const NUVMetaClass* meta = this; meta; meta = meta->_Base) {
    if (meta->_ClassId == iId) return 1;
  }
  return 0;
}

void* NUVMetaClass::operator new(std::size_t iSize) noexcept {
  // When this gives null, noexcept makes the new-expression skip the constructor, so nothing
  // enters the registry.
  return NUVAllocationHook::Allocate(iSize);
}

void NUVMetaClass::operator delete(void* iPtr) noexcept {
  NUVAllocationHook::Free(iPtr);
}
