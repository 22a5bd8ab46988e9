// NUVComponentRuntime: the component runtime's side of QueryInterface, and
// the bookkeeping of the parts of a component.
//
// A component is one implementation object plus the parts that present it:
// TIEs (forwarders made per interface, Tie_Construct) and extensions (objects
// of their own class made per late type, ToCreateBOA). Every part answers
// GetImpl(0) with the implementation and holds one reference to it, so that
// the implementation lives at least as long as its parts.
//
// The second object pointer of the root part links the parts of a component:
//   - in the implementation, it names the first part (the one made last);
//   - in a part, it names the next part; null ends the list.
// The pointers are borrowed: a part leaves the list when its last reference
// goes (Tie_Release) or when it is destroyed (Tie_Destruct, or the root's
// destructor for extensions). An object whose implementation pointer was set
// through the root's SetImpl is not a linked part: that pointer is borrowed. Tie_Link and
// ToCreateBOA walk the list to find a live part again, so that asking a component twice for an
// interface gives the same TIE or extension while it lives.
#pragma once

#include "NUVBaseUnknown.h"

class NUVTieContext;

class NUVPLATFORM_API NUVComponentRuntime {
 public:
  // Resolves iIID for the component that iObject presents: the implementation
  // impl = iObject->GetImpl(0) refuses when impl->IsNull() is non-zero; a meta
  // class of impl's chain whose class identifier is iIID means impl itself is
  // that interface; otherwise the dictionary entry in force for the first
  // type name of the chain that has one (late type, or class name where the
  // late type is "NUVnull", from impl's class up its bases) is called as
  // Create(impl, first part of impl). On success *oPPV holds the interface
  // (a NUVBaseUnknown*) with one reference for the caller; otherwise it is
  // null and the result is E_NOINTERFACE (E_POINTER when oPPV is null).
  static HRESULT QueryInterface(const NUVBaseUnknown* iObject, REFIID iIID, void** oPPV);
  // The same by interface name: a meta class of the chain with that class
  // name, then the entries whose interface meta class has that name.
  static HRESULT QueryInterface(const NUVBaseUnknown* iObject, const char* iName, void** oPPV);

  // --- parts of a component ---

  // The first part of iImpl's component (borrowed), or null.
  static NUVBaseUnknown* FirstPart(const NUVBaseUnknown* iImpl);
  // Puts iPart in front of iImpl's parts (iPart's next becomes the old first).
  static void LinkPart(NUVBaseUnknown* iImpl, NUVBaseUnknown* iPart);
  // Takes iPart out of iImpl's parts, if it is there; its next pointer is
  // left as it was. Non-zero when it was found.
  static int UnlinkPart(NUVBaseUnknown* iImpl, const NUVBaseUnknown* iPart);

  // Called by the root's destructor for an object that has an implementation
  // pointer or a second object pointer, and for every object while
  // CountsMadeObjects() is non-zero. An object made by a module's entry stops
  // being counted (MadeObjectCount). A part that the runtime linked
  // leaves its component's parts and lets go of the reference it held to the
  // implementation; an implementation pointer set through SetImpl is
  // borrowed and left alone. An implementation destroyed while parts of it
  // are linked is a programming error (they hold references to it): the
  // process stops with a message.
  static void ObjectDestroyed(NUVBaseUnknown* iObject);

  // --- the TIE call context ---

  // Installs iContext (null: none) as the context that Tie_Construct hands to
  // the TIE classes from now on. The runtime holds one reference to it while
  // it is installed.
  static void SetTieContext(NUVTieContext* iContext);
  static NUVTieContext* TieContext();  // borrowed, or null

  // --- for module loaders ---

  // Entries of the dictionary made between BeginModuleLoad and EndModuleLoad
  // belong to the module being loaded; ForgetModule drops them once that
  // module is really unloaded (their functions are gone with it).
  static int BeginModuleLoad(int* oPrevious);  // returns the new module's number
  static void EndModuleLoad(int iPrevious);
  static int ForgetModule(int iModule);  // number of entries dropped
  // The objects alive that creation functions of module iModule's entries
  // made (any object they handed out other than the implementation asked);
  // the module's code runs in them, so the module must stay loaded while
  // this is above 0.
  static int MadeObjectCount(int iModule);
  // Of those, the objects being destroyed: their destruction runs host code
  // (the implementation they let go), and their module's code is on the
  // stack until it has returned.
  static int DyingObjectCount(int iModule);
  // Non-zero while some such object of any module is alive.
  static int CountsMadeObjects();
  // Number of entries in the dictionary (all modules).
  static int DictionaryEntryCount();
  // The number (1, 2, ... in the order the entries were made) of the entry
  // in force for (iTypeName, iIID); 0 when there is none.
  static int EntryNumber(const char* iTypeName, REFIID iIID);
};
