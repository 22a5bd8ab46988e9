// The runtime's process-wide state: meta classes by name, the dictionary,
// module numbers and TIE call contexts.
#include "NUVComponentRegistry.h"

#include <algorithm>
#include <cstring>

#include "NUVMetaClass.h"
#include "NUVTieContext.h"

NUVComponentRegistry& NUVComponentRegistry::Instance() {
  // Never destroyed: see the header.
  static NUVComponentRegistry* registry = new NUVComponentRegistry;
  return *registry;
}

// emplace leaves an existing name alone: a second non-TIE class of the same name joins _Metas, but
// lookups keep finding the first.
void NUVComponentRegistry::AddMeta(NUVMetaClass* iMeta) {
  _Metas.push_back(iMeta);
  // TIE meta classes carry the name of the interface they present: the
  // interface's own meta class keeps that name.
  if (iMeta->Kind() != NUVTypeOfClass_TIE) _MetasByName.emplace(iMeta->ClassName(), iMeta);
}

// iMeta must still be alive here, since its class name is read.
void NUVComponentRegistry::RemoveMeta(NUVMetaClass* iMeta) {
  _Metas.erase(std::remove(_Metas.begin(), _Metas.end(), iMeta), _Metas.end());
  auto found = _MetasByName.find(std::string_view(iMeta->ClassName()));
  // The name may belong to another meta class, as with a TIE and the interface it presents, so the
  // mapping goes only if it points to iMeta itself.
  if (found != _MetasByName.end() && found->second == iMeta) _MetasByName.erase(found);
}

NUVMetaClass* NUVComponentRegistry::FindMeta(const char* iClassName) const {
  if (!iClassName) return nullptr;
  auto found = _MetasByName.find(std::string_view(iClassName));
  return found == _MetasByName.end() ? nullptr : found->second;
}

int NUVComponentRegistry::AddEntry(Entry iEntry) {
  // Number and Module are set here, replacing whatever the caller put in them.
  iEntry.Number = ++_EntryNumber;
  iEntry.Module = _CurrentModule;
  const int number = iEntry.Number;
  // The subscript copies the type name as the map's key before push_back moves the entry. Growing
  // the vector can move its entries, so pointers from FindEntry for this type name must not be
  // kept across this call.
  _Entries[iEntry.TypeName].push_back(std::move(iEntry));
  return number;
}

const NUVComponentRegistry::Entry* NUVComponentRegistry::FindEntry(const char* iTypeName,
                                                                   const IID& iIID) const {
  if (!iTypeName) return nullptr;
  auto found = _Entries.find(std::string_view(iTypeName));
  if (found == _Entries.end()) return nullptr;
  const std::vector<Entry>& entries = found->second;
  // Searching from the newest back puts the latest entry in force. If entries 3 and 7 serve the
  // same interface, 7 is returned; once the module of 7 is forgotten, 3 is in force again.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->Interface == iIID) return &*it;
  }
  return nullptr;
}

const NUVComponentRegistry::Entry* NUVComponentRegistry::FindEntry(
    const char* iTypeName, const char* iInterfaceName) const {
  if (!iTypeName || !iInterfaceName) return nullptr;
  auto found = _Entries.find(std::string_view(iTypeName));
  if (found == _Entries.end()) return nullptr;
  const std::vector<Entry>& entries = found->second;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->InterfaceName == iInterfaceName) return &*it;
  }
  return nullptr;
}

int NUVComponentRegistry::ForgetModule(int iModule) {
  // Module 0 marks entries made outside any module load, which are never forgotten.
  if (iModule == 0) return 0;
  int forgotten = 0;
  for (auto it = _Entries.begin(); it != _Entries.end();) {
    std::vector<Entry>& entries = it->second;
    const auto end = std::remove_if(entries.begin(), entries.end(),
                                    [iModule](const Entry& e) { return e.Module == iModule; });
    forgotten += static_cast<int>(entries.end() - end);
    entries.erase(end, entries.end());
    // A type name with no entries left is dropped. Either branch yields the next valid iterator,
    // so erasing does not break the loop.
    it = entries.empty() ? _Entries.erase(it) : std::next(it);
  }
  return forgotten;
}

int NUVComponentRegistry::EntryCount() const {
  int count = 0;
  for (const auto& byType : _Entries) count += static_cast<int>(byType.second.size());
  return count;
}

void NUVComponentRegistry::NoteMade(const void* iObject, int iModule) {
  if (!iObject || iModule == 0) return;
  // The count rises only when the object is newly inserted, so noting an object twice neither
  // counts it twice nor changes its module.
  if (_MadeObjects.emplace(iObject, iModule).second) ++_MadeCounts[iModule];
}

// Objects are known by address alone. One that stayed noted after its destruction would pass its
// module on to a later object at the same address.
void NUVComponentRegistry::ForgetMade(const void* iObject) {
  auto found = _MadeObjects.find(iObject);
  if (found == _MadeObjects.end()) return;
  auto count = _MadeCounts.find(found->second);
  if (count != _MadeCounts.end() && --count->second == 0) _MadeCounts.erase(count);
  // This erase comes last because found->second, the module number, is needed for the count above.
  _MadeObjects.erase(found);
}

int NUVComponentRegistry::ModuleOfMade(const void* iObject) const {
  auto found = _MadeObjects.find(iObject);
  return found == _MadeObjects.end() ? 0 : found->second;
}

void NUVComponentRegistry::NoteDying(int iModule, int iDelta) {
  if (iModule == 0) return;
  // A missing count starts at 0. Nested destructions add up: +1, +1, -1, -1 gives 1, 2, 1, and
  // then the record is removed.
  int& count = _DyingCounts[iModule];
  count += iDelta;
  if (count <= 0) _DyingCounts.erase(iModule);
}

int NUVComponentRegistry::DyingObjectCount(int iModule) const {
  auto found = _DyingCounts.find(iModule);
  return found == _DyingCounts.end() ? 0 : found->second;
}

int NUVComponentRegistry::MadeObjectCount(int iModule) const {
  auto found = _MadeCounts.find(iModule);
  return found == _MadeCounts.end() ? 0 : found->second;
}

int NUVComponentRegistry::BeginModule() {
  const int previous = _CurrentModule;
  // Numbers start at 1 and are not reused, even after a module is forgotten. If module 2 begins
  // while 1 is loading, 1 is returned, and passing it to EndModule makes later entries belong to 1
  // again.
  _CurrentModule = ++_LastModule;
  return previous;
}

void NUVComponentRegistry::SetInstalledContext(NUVTieContext* iContext) {
  // The new reference is taken before the old one is released, so installing the same context
  // again cannot drop its last reference.
  if (iContext) iContext->AddRef();
  NUVTieContext* old = _InstalledContext;
  _InstalledContext = iContext;
  // The old context is released only after the member has changed, so code run by its destruction
  // finds the new one installed.
  if (old) old->Release();
}

int NUVComponentRegistry::IsLiveContext(const void* iObject) const {
  // The address is only looked up, never dereferenced, so iObject need not point to a context or
  // to a living object.
  return iObject && _LiveContexts.count(iObject) ? 1 : 0;
}
