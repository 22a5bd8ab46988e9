// Loading and unloading modules by name, with their marker checked.
#include "NUVModuleLoader.h"

#include <cstring>
#include <map>

#include "NUVComponentRuntime.h"
#include "NUVSharedLibrary.h"

namespace {
typedef int (*MarkerFunction)();

// An object of this platform library: its address tells where the library lies.
const char kInThePlatformLibrary = 0;

std::string PlatformFolder() {
  return NUVSharedLibrary::FolderOf(&kInThePlatformLibrary);
}

// The modules that loaders of the process hold, by the system's handle (one
// per loaded library, whichever file name or loader opened it): the
// runtime's number of the module (its entries and the objects they made are
// counted under it) and how many loaders hold it. Kept until the system
// really unloads the module, so that a module that stays (the program links
// it) keeps its number. Made on first use and never destroyed, as the
// runtime's state is; loaders belong to one thread, as the runtime does.
struct SharedModule {
  int Number;
  int Holders;
  std::string Path;  // the file it was first opened from
};
std::map<void*, SharedModule>& SharedModules() {
  static auto* modules = new std::map<void*, SharedModule>;
  return *modules;
}
}  // namespace

NUVModuleLoader::NUVModuleLoader(const char* iFolder)
    : _Folder(iFolder && *iFolder ? iFolder : PlatformFolder()) {}

NUVModuleLoader::~NUVModuleLoader() {
  for (std::size_t i = _Modules.size(); i-- > 0;) {
    // A module whose objects still live stays loaded for the rest of the
    // process: its opening is never given back.
    if (LiveObjects(_Modules[i]) == 0) Close(i);
  }
}

int NUVModuleLoader::LiveObjects(const Module& iModule) {
  const auto found = SharedModules().find(iModule.Handle);
  const int number = found != SharedModules().end() ? found->second.Number : iModule.Number;
  return number ? NUVComponentRuntime::MadeObjectCount(number) : 0;
}

std::string NUVModuleLoader::MarkerName(const char* iName) {
  return std::string("KELVARO_MOLTA_INTERNAL_") + (iName ? iName : "");
}

int NUVModuleLoader::Find(const char* iName) const {
  if (!iName) return -1;
  for (std::size_t i = 0; i < _Modules.size(); ++i) {
    if (_Modules[i].Name == iName) return static_cast<int>(i);
  }
  return -1;
}

std::string NUVModuleLoader::PathOf(const char* iName) const {
  const int index = Find(iName);
  if (index >= 0) return _Modules[static_cast<std::size_t>(index)].Path;
  if (!iName || !*iName) return "";
  // The first file name that is there, as Load tries them; the first name
  // when none is.
  for (int variant = 0;; ++variant) {
    const std::string file = NUVSharedLibrary::FileName(iName, variant);
    if (file.empty()) break;
    std::string path = _Folder + NUVSharedLibrary::Separator() + file;
    if (NUVSharedLibrary::Exists(path.c_str())) return path;
  }
  return _Folder + NUVSharedLibrary::Separator() + NUVSharedLibrary::FileName(iName, 0);
}

HRESULT NUVModuleLoader::Load(const char* iName) {
  _LastError.clear();
  if (!iName || !*iName) {
    _LastError = "no module name";
    return E_FAIL;
  }
  if (Find(iName) >= 0) return S_FALSE;

  Module module{iName, "", nullptr, 0};
  int previous = 0;
  module.Number = NUVComponentRuntime::BeginModuleLoad(&previous);
  std::string reasons;
  bool loadedAlready = false;
  for (int variant = 0;; ++variant) {
    const std::string file = NUVSharedLibrary::FileName(iName, variant);
    if (file.empty()) break;
    const std::string path = _Folder + NUVSharedLibrary::Separator() + file;
    // Loaded already (by the program, or another loader): its initialisers
    // do not run again.
    loadedAlready = NUVSharedLibrary::IsLoaded(path.c_str()) != 0;
    std::string reason;
    module.Handle = NUVSharedLibrary::Open(path.c_str(), &reason);
    if (module.Handle) {
      module.Path = path;
      break;
    }
    reasons += (reasons.empty() ? "" : "; ") + path + ": " + reason;
  }
  NUVComponentRuntime::EndModuleLoad(previous);
  if (!module.Handle) {
    NUVComponentRuntime::ForgetModule(module.Number);
    _LastError = "module " + module.Name + " cannot be loaded (" + reasons + ")";
    return E_FAIL;
  }
  // One number per loaded module, whichever loader asked: a module that
  // another loader holds keeps the number its first load got (this load
  // made no entry under the new one).
  const auto shared = SharedModules().find(module.Handle);
  if (shared != SharedModules().end() && loadedAlready) {
    NUVComponentRuntime::ForgetModule(module.Number);
    module.Number = shared->second.Number;
  } else if (!loadedAlready) {
    // Its initialisers ran now. A record of this handle or of this file is
    // about a module that went without its loaders (a holder closed its
    // opening behind them), and so did the code of its entries.
    for (auto it = SharedModules().begin(); it != SharedModules().end();) {
      if (it->first == module.Handle || it->second.Path == module.Path) {
        NUVComponentRuntime::ForgetModule(it->second.Number);
        it = SharedModules().erase(it);
      } else {
        ++it;
      }
    }
  }

  const std::string marker = MarkerName(iName);
  void* address = NUVSharedLibrary::Symbol(module.Handle, marker.c_str());
  MarkerFunction function = nullptr;
  static_assert(sizeof(function) == sizeof(address), "code and data pointers have one size");
  std::memcpy(&function, &address, sizeof(function));
  const int answer = function ? function() : 0;
  _Modules.push_back(module);
  ++SharedModules()
        .emplace(module.Handle, SharedModule{module.Number, 0, module.Path})
        .first->second.Holders;
  if (answer != 1) {
    Close(_Modules.size() - 1);
    _LastError = function ? module.Path + ": " + marker + " does not return 1"
                          : module.Path + " has no marker " + marker;
    return E_FAIL;
  }
  return loadedAlready ? S_FALSE : S_OK;
}

HRESULT NUVModuleLoader::Close(std::size_t iIndex) {
  const Module module = _Modules[iIndex];
  _Modules.erase(_Modules.begin() + static_cast<std::ptrdiff_t>(iIndex));
  const auto shared = SharedModules().find(module.Handle);
  const int number = shared != SharedModules().end() ? shared->second.Number : module.Number;
  if (shared != SharedModules().end()) --shared->second.Holders;
  if (!NUVSharedLibrary::Close(module.Handle)) {
    _LastError = "the system refused to give back " + module.Path;
    return E_FAIL;
  }
  if (NUVSharedLibrary::IsLoaded(module.Path.c_str())) return S_FALSE;
  // The module's code is gone: so are the entries that its loads made.
  if (shared != SharedModules().end()) SharedModules().erase(shared);
  NUVComponentRuntime::ForgetModule(number);
  return S_OK;
}

HRESULT NUVModuleLoader::Unload(const char* iName) {
  _LastError.clear();
  const int index = Find(iName);
  if (index < 0) {
    _LastError = std::string("module ") + (iName ? iName : "(null)") + " is not loaded here";
    return E_FAIL;
  }
  const Module& module = _Modules[static_cast<std::size_t>(index)];
  if (const int live = LiveObjects(module)) {
    _LastError = "module " + module.Name + " cannot be unloaded: " + std::to_string(live) +
                 (live == 1 ? " object" : " objects") + " made by its creation functions " +
                 (live == 1 ? "is" : "are") + " still alive";
    const auto shared = SharedModules().find(module.Handle);
    const int number = shared != SharedModules().end() ? shared->second.Number : module.Number;
    if (const int dying = NUVComponentRuntime::DyingObjectCount(number)) {
      _LastError += " (" + std::to_string(dying) + (dying == 1 ? " is" : " are") +
                    " being destroyed, and this call comes from code its destruction runs: "
                    "unload the module once that destructor has returned)";
    }
    return E_FAIL;
  }
  return Close(static_cast<std::size_t>(index));
}

int NUVModuleLoader::IsLoaded(const char* iName) const {
  return Find(iName) >= 0 ? 1 : 0;
}

void* NUVModuleLoader::GetSymbol(const char* iName, const char* iSymbol) const {
  const int index = Find(iName);
  if (index < 0) return nullptr;
  return NUVSharedLibrary::Symbol(_Modules[static_cast<std::size_t>(index)].Handle, iSymbol);
}
