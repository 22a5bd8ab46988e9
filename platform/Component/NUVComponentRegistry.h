// NUVComponentRegistry: the component runtime's process-wide state, shared by
// its parts (meta classes, dictionary, TIE contexts, module loading). Internal
// to the platform library: nothing outside libNUVPlatform sees it.
//
// Made on first use and never destroyed, so that it can serve the load-time
// initialisers of any module, whatever the order of static initialisation,
// and so that the meta classes it keeps stay reachable until the process ends.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "NUVFillDictionary.h"
#include "NUVGuid.h"

class NUVMetaClass;
class NUVTieContext;

class NUVComponentRegistry {
 public:
  // One entry of the dictionary: for objects of type name TypeName, the
  // interface (Interface, InterfaceName) is supplied by Create.
  struct Entry {
    std::string TypeName;
    IID Interface;
    std::string InterfaceName;
    NUVCreateFunction Create = nullptr;
    int TransfersReference = 1;  // 1: Create's result carries the caller's reference
    int Module = 0;              // the module whose load made the entry; 0: none known
    int Number = 0;              // 1, 2, ... in the order the entries were made
  };

  static NUVComponentRegistry& Instance();

  // --- meta classes ---
  void AddMeta(NUVMetaClass* iMeta);
  void RemoveMeta(NUVMetaClass* iMeta);
  NUVMetaClass* FindMeta(const char* iClassName) const;

  // --- dictionary ---
  // Adds an entry; the latest entry for a (type name, interface) is in force.
  // Returns its number.
  int AddEntry(Entry iEntry);
  // The entry in force for (iTypeName, iIID) / (iTypeName, iInterfaceName), or null.
  const Entry* FindEntry(const char* iTypeName, const IID& iIID) const;
  const Entry* FindEntry(const char* iTypeName, const char* iInterfaceName) const;
  // Forgets the entries made while module iModule was being loaded.
  int ForgetModule(int iModule);
  int EntryCount() const;

  // --- objects made by the entries of loaded modules ---
  // iObject was made by a creation function of module iModule (not 0); an
  // object noted already stays with its first module.
  void NoteMade(const void* iObject, int iModule);
  // iObject is being destroyed: it is no longer counted.
  void ForgetMade(const void* iObject);
  int HasMadeObjects() const { return _MadeObjects.empty() ? 0 : 1; }
  int MadeObjectCount(int iModule) const;
  // The module that made iObject, 0 when none did.
  int ModuleOfMade(const void* iObject) const;
  // iDelta (+1 or -1) objects of module iModule are being destroyed: their
  // destructors run host code (an implementation let go).
  void NoteDying(int iModule, int iDelta);
  int DyingObjectCount(int iModule) const;

  // --- modules being loaded ---
  int CurrentModule() const { return _CurrentModule; }
  int BeginModule();  // a new module number, made current; returns the previous current
  void EndModule(int iPrevious) { _CurrentModule = iPrevious; }
  int LastModule() const { return _LastModule; }

  // --- TIE call contexts ---
  NUVTieContext* InstalledContext() const { return _InstalledContext; }
  void SetInstalledContext(NUVTieContext* iContext);  // holds one reference
  void AddLiveContext(const NUVTieContext* iContext) { _LiveContexts.insert(iContext); }
  void RemoveLiveContext(const NUVTieContext* iContext) { _LiveContexts.erase(iContext); }
  int IsLiveContext(const void* iObject) const;

 private:
  NUVComponentRegistry() = default;

  std::vector<NUVMetaClass*> _Metas;  // every meta class alive
  // Both maps are looked up by std::string_view (std::less<>): a lookup makes
  // no std::string.
  std::map<std::string, NUVMetaClass*, std::less<>> _MetasByName;   // first non-TIE meta of a name
  std::map<std::string, std::vector<Entry>, std::less<>> _Entries;  // by type name, oldest first
  int _EntryNumber = 0;
  std::unordered_map<const void*, int> _MadeObjects;  // object -> module
  std::unordered_map<int, int> _MadeCounts;           // module -> objects alive
  std::unordered_map<int, int> _DyingCounts;          // module -> objects being destroyed
  int _CurrentModule = 0;
  int _LastModule = 0;
  NUVTieContext* _InstalledContext = nullptr;  // holds one reference
  std::set<const void*> _LiveContexts;
};
