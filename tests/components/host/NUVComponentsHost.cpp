// components_host: a host program that knows no header of the library. It
// loads the module NUVFmuLinks by name through the platform's module loader,
// checks its marker, reaches the Desk root's NUVIRootProperties through
// QueryInterface alone, hands NUVFecMultiList::_CurrentPriority an object of
// its own (found by its exported symbol), unloads the module and checks that
// the unload routine released that object, and that nothing of the platform
// is left alive. Exit code 0 when all holds; each failure is told on stderr.
#include <cstdio>
#include <cstring>
#include <string>

#include "ENUMTypeOfClass.h"
#include "NUVBaseUnknown.h"
#include "NUVBaseUnknown_var.h"
#include "NUVComponentRuntime.h"
#include "NUVIExternalLink.h"
#include "NUVIRootProperties.h"
#include "NUVModuleLoader.h"
#include "NUVSharedLibrary.h"
#include "fct_RetrieveMetaObject.h"

namespace {
int gFailures = 0;

void Check(bool iHolds, const std::string& iWhat) {
  if (iHolds) return;
  ++gFailures;
  std::fprintf(stderr, "components_host: FAILED: %s\n", iWhat.c_str());
}

// The host's Desk root object: its class has the late type "NUVDeskRootObject".
class HostDeskRoot : public NUVBaseUnknown {
 public:
  NUVMetaClass* GetMetaObject() const override {
    static NUVMetaClass* meta = fct_RetrieveMetaObject(
        "HostDeskRoot", NUVTypeOfClass_Implementation, NUVBaseUnknown::MetaObject(),
        "NUVDeskRootObject", "Host", sizeof(HostDeskRoot));
    return meta;
  }
};

// An object handed to the module's _CurrentPriority. It records each release
// and whether that class-wide pointer was null at that moment (the unload
// routine sets it to null before it lets the object go; the pointer's own
// destructor would not).
class Probe : public NUVBaseUnknown {
 public:
  ULONG Release() override {
    ++_Releases;
    if (_Watched && _Watched->Get() == nullptr) ++_ReleasesWhileNull;
    return NUVBaseUnknown::Release();
  }
  NUVBaseUnknown_var* _Watched = nullptr;  // borrowed, while the module is loaded
  int _Releases = 0;
  int _ReleasesWhileNull = 0;
};

const char* const kModule = "NUVFmuLinks";
// NUVFecMultiList::_CurrentPriority, as the compilers of both systems name it.
const char* const kCurrentPriority = "_ZN15NUVFecMultiList16_CurrentPriorityE";

void ReadTheDeskRootProperties() {
  HostDeskRoot* root = new HostDeskRoot;
  Check(root != nullptr, "a Desk root object");
  if (!root) return;
  void* found = nullptr;
  const HRESULT result = root->QueryInterface(IID_NUVIRootProperties, &found);
  Check(result == S_OK && found, "QueryInterface(IID_NUVIRootProperties) on the Desk root");
  if (found) {
    NUVIRootProperties* properties =
        static_cast<NUVIRootProperties*>(static_cast<NUVBaseUnknown*>(found));
    Check(std::strcmp(properties->IsA(), "NUVDeskRootProperties") == 0,
          std::string("the extension's class, not ") + properties->IsA());
    Check(properties->GetImpl(0) == root, "the extension serves the root object");
    const NUVListValNUVString names = properties->GetEditorNames();
    const char* const expected[] = {"NUVDocumentPropertyEditor", "NUVStdPropEditor",
                                    "NUVFmuPublishPropertyEditor", "NUVZentaPropEditor"};
    Check(names.Size() == 4, "four editor names, not " + std::to_string(names.Size()));
    for (int i = 1; i <= names.Size() && i <= 4; ++i) {
      Check(names[i].Std() == expected[i - 1],
            "editor name " + std::to_string(i) + " is " + names[i].Std());
    }
    void* byName = nullptr;
    Check(root->QueryInterface("NUVIRootProperties", &byName) == S_OK && byName == found,
          "by name: the same extension while it lives");
    if (byName) static_cast<NUVBaseUnknown*>(byName)->Release();
    static_cast<NUVBaseUnknown*>(found)->Release();
  }
  Check(root->Release() == 0, "the root object goes with its last reference");
}
}  // namespace

int main() {
  const long liveAtStart = NUVBaseUnknown::LiveObjectCount();
  const int entriesAtStart = NUVComponentRuntime::DictionaryEntryCount();
  Probe* probe = new Probe;
  {
    NUVModuleLoader loader;
    const std::string path = loader.PathOf(kModule);
    Check(!NUVSharedLibrary::IsLoaded(path.c_str()), "the module is not loaded before " + path);
    const HRESULT loaded = loader.Load(kModule);
    Check(loaded == S_OK, "Load(NUVFmuLinks): " + loader.LastError());
    if (loaded != S_OK) return 1;
    Check(NUVSharedLibrary::IsLoaded(path.c_str()), "the module is loaded");

    void* marker = loader.GetSymbol(kModule, NUVModuleLoader::MarkerName(kModule).c_str());
    Check(marker != nullptr, "the marker is exported");
    Check(NUVComponentRuntime::DictionaryEntryCount() == entriesAtStart + 2,
          "the load made the two dictionary entries");
    const int desk = NUVComponentRuntime::EntryNumber("NUVDeskRootObject", IID_NUVIRootProperties);
    const int adapter =
        NUVComponentRuntime::EntryNumber("NUVFecExternalLink", IID_NUVIExternalLink);
    Check(desk > 0 && adapter == desk + 1, "the Desk entry first, the adapter's next");

    ReadTheDeskRootProperties();

    NUVBaseUnknown_var* priority =
        static_cast<NUVBaseUnknown_var*>(loader.GetSymbol(kModule, kCurrentPriority));
    Check(priority != nullptr, "NUVFecMultiList::_CurrentPriority is exported");
    if (priority) {
      Check(priority->Get() == nullptr, "_CurrentPriority is null at load");
      *priority = probe;
      probe->_Watched = priority;
    }
    Check(probe->RefCount() == 2, "_CurrentPriority holds the probe");

    const int releasesBefore = probe->_Releases;
    const HRESULT unloaded = loader.Unload(kModule);
    probe->_Watched = nullptr;
    Check(unloaded == S_OK, "Unload(NUVFmuLinks) unloads it for real: " + loader.LastError());
    Check(!NUVSharedLibrary::IsLoaded(path.c_str()), "the module is gone from the process");
    Check(probe->_Releases == releasesBefore + 1, "the unload released the probe once");
    Check(probe->_ReleasesWhileNull == 1, "the unload routine set _CurrentPriority to null first");
    Check(probe->RefCount() == 1, "the probe's own reference is left");
    Check(NUVComponentRuntime::DictionaryEntryCount() == entriesAtStart,
          "the module's entries were forgotten with it");
  }
  probe->Release();
  Check(NUVBaseUnknown::LiveObjectCount() == liveAtStart, "no platform object is left alive");
  if (gFailures == 0) std::printf("components_host: every check holds\n");
  return gFailures == 0 ? 0 : 1;
}
