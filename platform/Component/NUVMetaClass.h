// NUVMetaClass: what the component runtime knows of a class or an interface:
// its name, identifier, kind, base, late type, framework and instance size.
// Meta classes live for the life of the process and are never released.
#pragma once

#include <cstddef>

#include "NUVGuid.h"
#include "NUVPlatformExport.h"

class NUVPLATFORM_API NUVMetaClass {
 public:
  // A class or an interface. The texts are borrowed and must outlive the meta
  // class (string literals in practice); iClassId may be null (no identifier).
  NUVMetaClass(const char* iClassName, const GUID* iClassId, int iKind, NUVMetaClass* iBase,
               const char* iLateType, const char* iFramework, std::size_t iInstanceSize);
  // The meta class of a TIE: the interface it presents (identifier, name,
  // meta-object) and the meta-object of the class it serves.
  NUVMetaClass(const IID* iInterfaceId, const char* iInterfaceName, NUVMetaClass* iInterfaceMeta,
               NUVMetaClass* iImplementationMeta, int iKind);

  const char* ClassName() const noexcept { return _ClassName; }
  // The class identifier; an all-zero GUID when none was given.
  const GUID& ClassId() const noexcept;
  int Kind() const noexcept { return _Kind; }
  NUVMetaClass* Base() const noexcept { return _Base; }
  // "NUVnull" when the class has no late type of its own.
  const char* LateType() const noexcept { return _LateType; }
  const char* Framework() const noexcept { return _Framework; }
  std::size_t InstanceSize() const noexcept { return _InstanceSize; }
  // For a TIE's meta class: the meta-object of the class it serves.
  NUVMetaClass* ImplementationMeta() const noexcept { return _ImplementationMeta; }

  // Non-zero when iClassName names this class or one of its bases.
  int IsAKindOf(const char* iClassName) const;

  // Meta classes are allocated like the objects of the model: the allocation
  // may give null (NUVAllocationHook).
  static void* operator new(std::size_t iSize) noexcept;
  static void operator delete(void* iPtr) noexcept;

 private:
  const char* _ClassName;
  const GUID* _ClassId;
  int _Kind;
  NUVMetaClass* _Base;
  const char* _LateType;
  const char* _Framework;
  std::size_t _InstanceSize;
  NUVMetaClass* _ImplementationMeta;
};
