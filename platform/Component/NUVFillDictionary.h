// NUVFillDictionary: one entry of the runtime's dictionary of creation
// functions, made by constructing the object (a module does it at load).
//
// The dictionary maps (type name, interface) to the function that supplies
// the interface for objects of that type name. When QueryInterface is asked
// for an interface that an object's class does not implement itself, the
// runtime walks the implementation's meta-class chain, takes each meta
// class's type name (late type, or class name where the late type is
// "NUVnull"), and calls the creation function of the first entry it finds as
//   Create(first, second)
// with first = the implementation object of the component (GetImpl(0) of the
// object asked) and second = the first part of that component (the TIE or
// extension that was made last for it, or null; see NUVComponentRuntime).
// Both are borrowed for the call.
//
// The object holds no resource: its destructor is trivial, so that an entry
// made by a module's static initialiser is never destroyed, not even when the
// module is unloaded. (The module loader forgets, after a real unload, the
// entries that the module's load made, since their functions are gone.)
#pragma once

#include "NUVPlatformExport.h"

class IUnknown;
class NUVBaseUnknown;
class NUVMetaClass;

// A creation function: the interface for first, as an IUnknown* that is a
// NUVBaseUnknown (every interface derives from the root alone), or null.
typedef IUnknown* (*NUVCreateFunction)(NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond);

class NUVPLATFORM_API NUVFillDictionary {
 public:
  // iImplementationMeta: the class whose objects the entry serves (borrowed).
  // iInterfaceMeta: the interface supplied; its class identifier is the
  //   interface identifier and its class name the interface name (borrowed).
  // iCreate: the creation function.
  // iTypeName: the type name the entry is for; null (the usual value): the
  //   type name of iImplementationMeta (its late type, or its class name).
  // iTransfersReference: 1 (the usual value): the creation function's result
  //   carries one reference for the caller, which QueryInterface hands on;
  //   0: the result is borrowed and QueryInterface adds the caller's reference.
  // The latest entry for a (type name, interface) is the one in force. With a
  // null meta class or function no entry is made (EntryNumber() is 0).
  NUVFillDictionary(NUVMetaClass* iImplementationMeta, NUVMetaClass* iInterfaceMeta,
                    NUVCreateFunction iCreate, const char* iTypeName, int iTransfersReference);

  // The number the runtime gave the entry (1, 2, ...); 0 when none was made.
  int EntryNumber() const noexcept { return _EntryNumber; }

 private:
  int _EntryNumber;
};
