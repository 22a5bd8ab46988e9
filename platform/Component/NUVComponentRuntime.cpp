// Interface resolution through meta classes and the dictionary, and the
// linked parts of a component.
#include "NUVComponentRuntime.h"

#include <cstring>
#include <string>

#include "ENUMTypeOfClass.h"
#include "NUVComponentRegistry.h"
#include "NUVFatalError.h"
#include "NUVMetaClass.h"
#include "NUVTieContext.h"

namespace {
// The stop for an implementation destroyed while parts of it are linked:
// names its class (known from a TIE's meta class, or the type name an
// extension serves), the parts, and what to do.
[[noreturn]] void StopForLiveParts(const NUVBaseUnknown* iImpl) {
  std::string implementation;
  std::string parts;
  int count = 0;
  for (const NUVBaseUnknown* part = iImpl->SecondObject(); part; part = part->SecondObject()) {
    const NUVMetaClass* meta = part->GetMetaObject();
    ++count;
    if (count > 4) continue;
    parts += parts.empty() ? "" : ", ";
    if (!meta) {
      parts += "a part";
    } else if (meta->Kind() == NUVTypeOfClass_TIE) {
      parts += std::string("the TIE of ") + meta->ClassName();
      if (implementation.empty() && meta->ImplementationMeta()) {
        implementation = meta->ImplementationMeta()->ClassName();
      }
    } else {
      parts += std::string("the extension ") + meta->ClassName();
    }
  }
  if (count > 4) parts += ", ...";
  const std::string message =
      (implementation.empty() ? std::string("an implementation")
                              : "an implementation of class " + implementation) +
      " was destroyed while " + std::to_string(count) +
      (count == 1 ? " part of it lives (" : " parts of it live (") + parts +
      "), which hold references to it: make it with new and release its reference rather than "
      "delete it or keep it on the stack or in a member; it then goes with its last TIE or "
      "extension";
  NUVFatalError(message.c_str());
}

// The implementation of iObject's component, or null when it refuses.
NUVBaseUnknown* ServingImpl(const NUVBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  NUVBaseUnknown* impl = iObject->GetImpl(0);
  if (!impl || impl->IsNull()) return nullptr;
  return impl;
}

HRESULT Hand(NUVBaseUnknown* iImpl, const NUVComponentRegistry::Entry& iEntry, void** oPPV) {
  // What the call needs of the entry is read before the creation function
  // runs: that host code may make entries or forget a module's, which moves
  // or destroys the entry.
  const NUVCreateFunction create = iEntry.Create;
  const int module = iEntry.Module;
  const int transfersReference = iEntry.TransfersReference;
  IUnknown* made = create(iImpl, NUVComponentRuntime::FirstPart(iImpl));
  if (!made) return E_NOINTERFACE;
  // Every interface of the model derives from the root alone.
  NUVBaseUnknown* object = static_cast<NUVBaseUnknown*>(made);
  // An object other than the implementation runs the code of the entry's
  // module: that module stays loaded while it lives.
  if (object != iImpl) NUVComponentRegistry::Instance().NoteMade(object, module);
  if (!transfersReference) object->AddRef();
  *oPPV = object;
  return S_OK;
}

// The interface iKey (an identifier or a name) of iObject's component: the
// implementation itself when its meta chain is of that interface, otherwise
// what the dictionary's entry for the first type name of the chain makes.
template <class Key>
HRESULT Resolve(const NUVBaseUnknown* iObject, const Key& iKey, void** oPPV) {
  if (!oPPV) return E_POINTER;
  *oPPV = nullptr;
  NUVBaseUnknown* impl = ServingImpl(iObject);
  if (!impl) return E_NOINTERFACE;
  NUVMetaClass* meta = impl->GetMetaObject();
  if (meta && meta->IsAKindOf(iKey)) {
    impl->AddRef();
    *oPPV = impl;
    return S_OK;
  }
  const NUVComponentRegistry& registry = NUVComponentRegistry::Instance();
  for (const NUVMetaClass* m = meta; m; m = m->Base()) {
    if (const NUVComponentRegistry::Entry* entry = registry.FindEntry(m->TypeName(), iKey)) {
      return Hand(impl, *entry, oPPV);
    }
  }
  return E_NOINTERFACE;
}
}  // namespace

HRESULT NUVComponentRuntime::QueryInterface(const NUVBaseUnknown* iObject, REFIID iIID,
                                            void** oPPV) {
  return Resolve(iObject, iIID, oPPV);
}

HRESULT NUVComponentRuntime::QueryInterface(const NUVBaseUnknown* iObject, const char* iName,
                                            void** oPPV) {
  if (!iName) {
    if (oPPV) *oPPV = nullptr;
    return oPPV ? E_NOINTERFACE : E_POINTER;
  }
  return Resolve(iObject, iName, oPPV);
}

NUVBaseUnknown* NUVComponentRuntime::FirstPart(const NUVBaseUnknown* iImpl) {
  return iImpl ? iImpl->SecondObject() : nullptr;
}

void NUVComponentRuntime::LinkPart(NUVBaseUnknown* iImpl, NUVBaseUnknown* iPart) {
  if (!iImpl || !iPart || iPart == iImpl) return;
  *iPart->SecondObjectAddress() = *iImpl->SecondObjectAddress();
  *iImpl->SecondObjectAddress() = iPart;
}

int NUVComponentRuntime::UnlinkPart(NUVBaseUnknown* iImpl, const NUVBaseUnknown* iPart) {
  if (!iImpl || !iPart) return 0;
  for (NUVBaseUnknown** link = iImpl->SecondObjectAddress(); *link;
       link = (*link)->SecondObjectAddress()) {
    if (*link == iPart) {
      *link = iPart->SecondObject();
      return 1;
    }
  }
  return 0;
}

int NUVComponentRuntime::CountsMadeObjects() {
  return NUVComponentRegistry::Instance().HasMadeObjects();
}

int NUVComponentRuntime::MadeObjectCount(int iModule) {
  return NUVComponentRegistry::Instance().MadeObjectCount(iModule);
}

int NUVComponentRuntime::DyingObjectCount(int iModule) {
  return NUVComponentRegistry::Instance().DyingObjectCount(iModule);
}

void NUVComponentRuntime::ObjectDestroyed(NUVBaseUnknown* iObject) {
  NUVBaseUnknown** slot = iObject->ImplAddress();
  if (NUVBaseUnknown* impl = *slot) {
    if (UnlinkPart(impl, iObject)) {
      *iObject->SecondObjectAddress() = nullptr;
      *slot = nullptr;
      // The implementation's destructor, host code, may run here: the part
      // still counts as made by its module (an Unload from there is
      // refused), since the module's code is on the stack until the part's
      // destructor has returned.
      NUVComponentRegistry& made = NUVComponentRegistry::Instance();
      const int module = made.HasMadeObjects() ? made.ModuleOfMade(iObject) : 0;
      made.NoteDying(module, 1);
      impl->Release();
      made.NoteDying(module, -1);
    }
  } else if (iObject->SecondObject()) {
    StopForLiveParts(iObject);
  }
  NUVComponentRegistry& registry = NUVComponentRegistry::Instance();
  if (registry.HasMadeObjects()) registry.ForgetMade(iObject);
}

void NUVComponentRuntime::SetTieContext(NUVTieContext* iContext) {
  NUVComponentRegistry::Instance().SetInstalledContext(iContext);
}

NUVTieContext* NUVComponentRuntime::TieContext() {
  return NUVComponentRegistry::Instance().InstalledContext();
}

int NUVComponentRuntime::BeginModuleLoad(int* oPrevious) {
  NUVComponentRegistry& registry = NUVComponentRegistry::Instance();
  const int previous = registry.BeginModule();
  if (oPrevious) *oPrevious = previous;
  return registry.CurrentModule();
}

void NUVComponentRuntime::EndModuleLoad(int iPrevious) {
  NUVComponentRegistry::Instance().EndModule(iPrevious);
}

int NUVComponentRuntime::ForgetModule(int iModule) {
  return NUVComponentRegistry::Instance().ForgetModule(iModule);
}

int NUVComponentRuntime::DictionaryEntryCount() {
  return NUVComponentRegistry::Instance().EntryCount();
}

int NUVComponentRuntime::EntryNumber(const char* iTypeName, REFIID iIID) {
  const NUVComponentRegistry::Entry* entry =
      NUVComponentRegistry::Instance().FindEntry(iTypeName, iIID);
  return entry ? entry->Number : 0;
}
