// NUVModuleLoader: loads the host's modules by name, checks their marker and
// unloads them.
//
// A module NAME is the shared library whose file name the system gives it
// (NUVSharedLibrary::FileName: libNAME.so.0, the name a runtime package
// installs, then libNAME.so; NAME.dll) in the loader's folder,
// and which exports the undecorated marker function
//   int KELVARO_MOLTA_INTERNAL_NAME()
// returning 1. Loading runs the module's load-time initialisers, which may
// make dictionary entries; the loader tells the runtime which module they
// belong to, and once the module is really unloaded the runtime forgets them
// (their creation functions are gone). An object that the creation function
// of one of the module's entries made runs the module's code: while one is
// alive the module is not unloaded (Unload refuses, the destructor keeps it
// loaded for the rest of the process). An object counts as alive until its
// last destructor has returned: an Unload from code that its destruction
// runs (the destructor of an implementation that a module's extension lets
// go) is refused as well. Other objects made by a module's code must all be
// released before it is unloaded.
//
// Several loaders of a process may hold one module: it is one module, with
// one count of the objects its entries made and one set of entries, which go
// when the system really unloads it, once no loader holds it.
#pragma once

#include <string>
#include <vector>

#include "NUVHResult.h"
#include "NUVPlatformExport.h"

class NUVPLATFORM_API NUVModuleLoader {
 public:
  // Modules are looked for in iFolder; null or "": the folder of the
  // platform library (every binary of a build lies there).
  explicit NUVModuleLoader(const char* iFolder = nullptr);
  // Unloads, latest first, the modules this loader still holds, but those
  // whose objects still live (see above).
  ~NUVModuleLoader();
  NUVModuleLoader(const NUVModuleLoader&) = delete;
  NUVModuleLoader& operator=(const NUVModuleLoader&) = delete;

  // Loads module iName and checks its marker. S_OK: loaded now (its
  // initialisers ran); S_FALSE: it was loaded already, by this loader (which
  // then changes nothing), another loader or the program, which links it
  // (this loader holds it too from now on; its initialisers did not run
  // again); E_FAIL: no such file, the system refused it (see LastError), or
  // its marker is missing or does not return 1 (the module is then given
  // back at once).
  HRESULT Load(const char* iName);
  // Gives back the module this loader holds. S_OK when the system unloaded
  // it; S_FALSE when it stays loaded (someone else holds it too: another
  // loader, or a program that links it); E_FAIL when this loader does not hold it, or
  // when an object made by the creation functions of the module's entries
  // is still alive: the module is then kept, and Unload may be asked again
  // once the objects are released.
  HRESULT Unload(const char* iName);
  // Non-zero while this loader holds module iName.
  int IsLoaded(const char* iName) const;
  // The address of the exported symbol iSymbol of module iName, which this
  // loader holds; null otherwise.
  void* GetSymbol(const char* iName, const char* iSymbol) const;

  const std::string& Folder() const noexcept { return _Folder; }
  // The path of the file that this loader loaded module iName from; for a
  // module it does not hold, the first of the paths that Load tries whose
  // file exists (the first path when none does).
  std::string PathOf(const char* iName) const;
  // The reason of the last failure of Load or Unload, "" after a success.
  const std::string& LastError() const noexcept { return _LastError; }

  // "KELVARO_MOLTA_INTERNAL_" followed by iName.
  static std::string MarkerName(const char* iName);

 private:
  struct Module {
    std::string Name;
    std::string Path;
    void* Handle;
    int Number;  // the runtime's number of the module (shared by every loader that holds it)
  };
  int Find(const char* iName) const;  // index in _Modules, or -1
  // The objects alive that the entries made by iModule's load made.
  static int LiveObjects(const Module& iModule);
  HRESULT Close(std::size_t iIndex);

  std::string _Folder;
  std::vector<Module> _Modules;
  std::string _LastError;
};
