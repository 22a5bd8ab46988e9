// NUVMetaClass: what the component runtime knows of a class or an interface:
// its name, identifier, kind, base, late type, framework and instance size.
//
// A meta class keeps its own copies of the texts it is given, so that it
// outlives the module that described it (a module may be unloaded while the
// runtime keeps its meta classes). Every meta class enters the runtime's
// registry when it is made; those that are not TIE meta classes are found by
// class name there (fct_RetrieveMetaObject). Meta classes made by the runtime
// live for the life of the process and are never released.
#pragma once

#include <cstddef>
#include <string>

#include "ENUMTypeOfClass.h"
#include "NUVGuid.h"
#include "NUVPlatformExport.h"

class NUVPLATFORM_API NUVMetaClass {
 public:
  // A class or an interface. The texts are copied; null texts count as ""
  // (late type: "NUVnull"). iClassId may be null (no identifier: all zero);
  // its value is copied. iBase is borrowed and must be a meta class that
  // lives as long as this one (in practice: one made by the runtime).
  NUVMetaClass(const char* iClassName, const GUID* iClassId, int iKind, NUVMetaClass* iBase,
               const char* iLateType, const char* iFramework, std::size_t iInstanceSize);
  // The meta class of a TIE: the interface it presents (identifier, name,
  // meta-object, which becomes the base) and the meta-object of the class it
  // serves. Its class identifier is the interface identifier.
  NUVMetaClass(const IID* iInterfaceId, const char* iInterfaceName, NUVMetaClass* iInterfaceMeta,
               NUVMetaClass* iImplementationMeta, int iKind);
  // Leaves the runtime's registry (only meta classes of a test's own ever end).
  ~NUVMetaClass();
  NUVMetaClass(const NUVMetaClass&) = delete;
  NUVMetaClass& operator=(const NUVMetaClass&) = delete;

  const char* ClassName() const noexcept { return _ClassName.c_str(); }
  // The class identifier; an all-zero GUID when none was given.
  const GUID& ClassId() const noexcept { return _ClassId; }
  int Kind() const noexcept { return _Kind; }
  NUVMetaClass* Base() const noexcept { return _Base; }
  // "NUVnull" when the class has no late type of its own.
  const char* LateType() const noexcept { return _LateType.c_str(); }
  const char* Framework() const noexcept { return _Framework.c_str(); }
  std::size_t InstanceSize() const noexcept { return _InstanceSize; }
  // For a TIE's meta class: the meta-object of the class it serves.
  NUVMetaClass* ImplementationMeta() const noexcept { return _ImplementationMeta; }
  // The name under which the dictionary knows the class: its late type, or
  // its class name where the late type is "NUVnull".
  const char* TypeName() const noexcept;

  // Non-zero when iClassName names this class or one of its bases.
  int IsAKindOf(const char* iClassName) const;
  // Non-zero when iId is the identifier of this class or of one of its bases
  // (for an interface: the object is that interface).
  int IsAKindOf(const GUID& iId) const;

  // Meta classes are allocated like the objects of the model: the allocation
  // may give null (NUVAllocationHook); the new-expression then yields null.
  static void* operator new(std::size_t iSize) noexcept;
  static void operator delete(void* iPtr) noexcept;
  static void* operator new(std::size_t, void* iWhere) noexcept { return iWhere; }
  static void operator delete(void*, void*) noexcept {}

 private:
  std::string _ClassName;
  GUID _ClassId;
  int _Kind;
  NUVMetaClass* _Base;  // borrowed; null for a root class
  std::string _LateType;
  std::string _Framework;
  std::size_t _InstanceSize;
  NUVMetaClass* _ImplementationMeta;  // borrowed; null except for a TIE's meta class
};
