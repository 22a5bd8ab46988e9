// The platform's module loader: loading by name, the marker check, real
// unloading with the module's dictionary entries forgotten, and the host
// program that reaches the module through QueryInterface alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "ENUMTypeOfClass.h"
#include "NUVAsRoot.h"
#include "NUVBaseUnknown.h"
#include "NUVComponentRuntime.h"
#include "NUVIExternalLink.h"
#include "NUVModuleLoader.h"
#include "NUVSharedLibrary.h"
#include "NUVTestProgram.h"
#include "fct_RetrieveMetaObject.h"

namespace {

// The interface that the test modules' entry supplies (see host/NUVTestModule.cpp).
const IID kEntryInterface = {
    0x8f85a022, 0xe240, 0x4c3e, {0x82, 0x11, 0x59, 0x5d, 0x29, 0x07, 0xdd, 0x6a}};

// The interface for which the test modules' entry makes a new object.
const IID kMadeInterface = {
    0x5b0f3c1e, 0x7d2a, 0x4e8b, {0x9c, 0x61, 0x2f, 0x4a, 0x8d, 0x0b, 0x7e, 0x35}};

// An object of the type name that NUVTestGoodModule's entries are for.
class NUVGoodModuleObject : public NUVBaseUnknown {
 public:
  NUVMetaClass* GetMetaObject() const override {
    static NUVMetaClass* meta = fct_RetrieveMetaObject(
        "NUVGoodModuleObject", NUVTypeOfClass_Implementation, NUVBaseUnknown::MetaObject(),
        "NUVTestGoodModuleType", "Test", sizeof(NUVGoodModuleObject));
    return meta;
  }
};

// The interface for which the test modules' entry makes a part of the
// component, as an extension is.
const IID kPartInterface = {
    0xc2d1b7a4, 0x3e5f, 0x4a60, {0x8b, 0x1c, 0x7d, 0x9e, 0x0f, 0x2a, 0x4b, 0x6c}};

// A host implementation whose destructor unloads the module, as a host's
// object may when the module's extension of it lets it go.
class NUVUnloadingObject : public NUVGoodModuleObject {
 public:
  NUVUnloadingObject(NUVModuleLoader& ioLoader, HRESULT& oResult, std::string& oError)
      : _Loader(ioLoader), _Result(oResult), _Error(oError) {}
  ~NUVUnloadingObject() override {
    _Result = _Loader.Unload("NUVTestGoodModule");
    _Error = _Loader.LastError();
  }

 private:
  NUVModuleLoader& _Loader;
  HRESULT& _Result;
  std::string& _Error;
};

HRESULT AskEntry(NUVBaseUnknown* iObject) {
  void* found = nullptr;
  const HRESULT result = iObject->QueryInterface(kEntryInterface, &found);
  if (found) AsRoot(found)->Release();
  return result;
}

TEST(NUVModuleLoader, ModulesAreLookedForBesideThePlatformLibrary) {
  NUVModuleLoader loader;
  EXPECT_FALSE(loader.Folder().empty());
  EXPECT_EQ(loader.PathOf("NUVFmuLinks"), loader.Folder() + NUVSharedLibrary::Separator() +
                                              NUVSharedLibrary::FileName("NUVFmuLinks", 0));
  EXPECT_EQ(NUVModuleLoader::MarkerName("NUVFmuLinks"), "KELVARO_MOLTA_INTERNAL_NUVFmuLinks");
  NUVModuleLoader elsewhere("/some/folder");
  EXPECT_EQ(elsewhere.Folder(), "/some/folder");
}

TEST(NUVModuleLoader, AModuleWithItsMarker_IsLoadedAndUnloadedWithTheEntriesItsLoadMade) {
  NUVGoodModuleObject* object = new NUVGoodModuleObject;
  const int entries = NUVComponentRuntime::DictionaryEntryCount();
  EXPECT_EQ(AskEntry(object), E_NOINTERFACE);
  NUVModuleLoader loader;
  const std::string path = loader.PathOf("NUVTestGoodModule");
  EXPECT_EQ(NUVSharedLibrary::IsLoaded(path.c_str()), 0);

  ASSERT_EQ(loader.Load("NUVTestGoodModule"), S_OK) << loader.LastError();
  EXPECT_EQ(loader.IsLoaded("NUVTestGoodModule"), 1);
  EXPECT_EQ(loader.Load("NUVTestGoodModule"), S_FALSE) << "held already";
  EXPECT_NE(NUVSharedLibrary::IsLoaded(path.c_str()), 0);
  EXPECT_EQ(loader.PathOf("NUVTestGoodModule"), path);
  EXPECT_NE(loader.GetSymbol("NUVTestGoodModule", "KELVARO_MOLTA_INTERNAL_NUVTestGoodModule"),
            nullptr);
  EXPECT_EQ(loader.GetSymbol("NUVTestGoodModule", "NoSuchSymbol"), nullptr);
  EXPECT_EQ(NUVComponentRuntime::DictionaryEntryCount(), entries + 3);
  EXPECT_EQ(AskEntry(object), S_OK) << "the module's creation function answers";

  EXPECT_EQ(loader.Unload("NUVTestGoodModule"), S_OK) << loader.LastError();
  EXPECT_EQ(loader.IsLoaded("NUVTestGoodModule"), 0);
  EXPECT_EQ(NUVSharedLibrary::IsLoaded(path.c_str()), 0) << "really unloaded";
  EXPECT_EQ(NUVComponentRuntime::DictionaryEntryCount(), entries);
  EXPECT_EQ(AskEntry(object), E_NOINTERFACE) << "its entry went with it";
  EXPECT_EQ(loader.Unload("NUVTestGoodModule"), E_FAIL);
  EXPECT_EQ(loader.GetSymbol("NUVTestGoodModule", "KELVARO_MOLTA_INTERNAL_NUVTestGoodModule"),
            nullptr);

  // Loaded again: its entry is made again.
  ASSERT_EQ(loader.Load("NUVTestGoodModule"), S_OK) << loader.LastError();
  EXPECT_EQ(AskEntry(object), S_OK);
  EXPECT_EQ(loader.Unload("NUVTestGoodModule"), S_OK);
  object->Release();
}

// An object that a module's creation function made runs the module's code
// until its last Release: the module may not go before it.
TEST(NUVModuleLoader, AnObjectMadeByTheModulesEntry_KeepsTheModuleUntilItIsReleased) {
  const long live = NUVBaseUnknown::LiveObjectCount();
  NUVGoodModuleObject* object = new NUVGoodModuleObject;
  NUVModuleLoader loader;
  const std::string path = loader.PathOf("NUVTestGoodModule");
  ASSERT_EQ(loader.Load("NUVTestGoodModule"), S_OK) << loader.LastError();
  void* made = nullptr;
  ASSERT_EQ(object->QueryInterface(kMadeInterface, &made), S_OK);
  ASSERT_NE(made, static_cast<void*>(object)) << "a new object of the module";
  EXPECT_EQ(AskEntry(object), S_OK) << "an entry that answers with the object itself";

  EXPECT_EQ(loader.Unload("NUVTestGoodModule"), E_FAIL);
  EXPECT_EQ(loader.LastError(),
            "module NUVTestGoodModule cannot be unloaded: 1 object made by its creation functions "
            "is still alive");
  EXPECT_EQ(loader.IsLoaded("NUVTestGoodModule"), 1) << "kept";
  EXPECT_NE(NUVSharedLibrary::IsLoaded(path.c_str()), 0);
  EXPECT_EQ(AskEntry(object), S_OK) << "its entries too";

  AsRoot(made)->Release();  // the module's code runs: it is still there
  EXPECT_EQ(loader.Unload("NUVTestGoodModule"), S_OK) << loader.LastError();
  EXPECT_EQ(NUVSharedLibrary::IsLoaded(path.c_str()), 0) << "really unloaded once it is gone";
  EXPECT_EQ(AskEntry(object), E_NOINTERFACE);
  object->Release();
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
}

TEST(NUVModuleLoader, AnObjectMadeByTheModulesEntry_KeepsTheModuleAfterTheLoaderIsGone) {
  NUVGoodModuleObject* object = new NUVGoodModuleObject;
  void* made = nullptr;
  std::string path;
  {
    NUVModuleLoader loader;
    path = loader.PathOf("NUVTestGoodModule");
    ASSERT_EQ(loader.Load("NUVTestGoodModule"), S_OK) << loader.LastError();
    ASSERT_EQ(object->QueryInterface(kMadeInterface, &made), S_OK);
  }
  EXPECT_NE(NUVSharedLibrary::IsLoaded(path.c_str()), 0) << "kept for the object that lives";
  AsRoot(made)->Release();
  // The loader kept its opening of the module for good: given back here, so
  // that the next tests find the module unloaded.
  void* again = NUVSharedLibrary::Open(path.c_str(), nullptr);
  ASSERT_NE(again, nullptr);
  NUVSharedLibrary::Close(again);
  NUVSharedLibrary::Close(again);
  EXPECT_EQ(NUVSharedLibrary::IsLoaded(path.c_str()), 0);
  object->Release();
}

// Two loaders of one module hold one module: one count of the objects its
// entries made, one set of entries, which go when it really goes.
TEST(NUVModuleLoader, TwoLoadersOfOneModule_KeepItWhileEitherHoldsItOrItsObjectsLive) {
  const long live = NUVBaseUnknown::LiveObjectCount();
  NUVGoodModuleObject* object = new NUVGoodModuleObject;
  NUVModuleLoader first;
  NUVModuleLoader second;
  const std::string path = first.PathOf("NUVTestGoodModule");
  ASSERT_EQ(first.Load("NUVTestGoodModule"), S_OK) << first.LastError();
  EXPECT_EQ(second.Load("NUVTestGoodModule"), S_FALSE) << "loaded already, by the first";
  EXPECT_EQ(first.Unload("NUVTestGoodModule"), S_FALSE) << "the second holds it";
  EXPECT_EQ(AskEntry(object), S_OK) << "its entries stay while it does";
  void* made = nullptr;
  ASSERT_EQ(object->QueryInterface(kMadeInterface, &made), S_OK);

  EXPECT_EQ(second.Unload("NUVTestGoodModule"), E_FAIL) << "an object it made lives";
  EXPECT_NE(second.LastError().find("1 object made by its creation functions is still alive"),
            std::string::npos)
      << second.LastError();
  EXPECT_NE(NUVSharedLibrary::IsLoaded(path.c_str()), 0);
  AsRoot(made)->Release();  // the module's code runs: it is still there
  EXPECT_EQ(AskEntry(object), S_OK);
  EXPECT_EQ(second.Unload("NUVTestGoodModule"), S_OK) << second.LastError();
  EXPECT_EQ(NUVSharedLibrary::IsLoaded(path.c_str()), 0) << "really unloaded";
  EXPECT_EQ(AskEntry(object), E_NOINTERFACE) << "its entries went with it";
  object->Release();
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
}

// The module's part of a host object lets the host object go as it is
// destroyed; the host object's destructor asks to unload the module, whose
// code is still on the stack: refused, and the module stays until asked
// again.
TEST(NUVModuleLoader, UnloadFromADestructorThatTheModulesObjectRuns_IsRefused) {
  const long live = NUVBaseUnknown::LiveObjectCount();
  NUVModuleLoader loader;
  const std::string path = loader.PathOf("NUVTestGoodModule");
  ASSERT_EQ(loader.Load("NUVTestGoodModule"), S_OK) << loader.LastError();
  HRESULT unloaded = E_NOTIMPL;
  std::string error;
  NUVUnloadingObject* object = new NUVUnloadingObject(loader, unloaded, error);
  void* part = nullptr;
  ASSERT_EQ(object->QueryInterface(kPartInterface, &part), S_OK);
  object->Release();  // the part holds it
  EXPECT_EQ(unloaded, E_NOTIMPL);
  AsRoot(part)->Release();
  EXPECT_EQ(unloaded, E_FAIL) << "the part's destructor had not returned";
  EXPECT_EQ(error,
            "module NUVTestGoodModule cannot be unloaded: 1 object made by its creation "
            "functions is still alive (1 is being destroyed, and this call comes from code its "
            "destruction runs: unload the module once that destructor has returned)");
  EXPECT_NE(NUVSharedLibrary::IsLoaded(path.c_str()), 0);
  EXPECT_EQ(loader.Unload("NUVTestGoodModule"), S_OK) << loader.LastError();
  EXPECT_EQ(NUVSharedLibrary::IsLoaded(path.c_str()), 0);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
}

#if !defined(_WIN32)
// A runtime install holds the module under its SONAME alone
// (libNAME.so.0): the loader finds it there, and tries it first.
TEST(NUVModuleLoader, AModuleUnderItsSonameAlone_IsLoaded) {
  namespace fs = std::filesystem;
  const fs::path built = NUVModuleLoader().PathOf("NUVTestGoodModule");
  const fs::path folder = fs::temp_directory_path() / ("nuv-soname-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path soname = folder / NUVSharedLibrary::FileName("NUVTestGoodModule", 0);
  EXPECT_EQ(soname.filename().string(), "libNUVTestGoodModule.so.0");
  fs::copy_file(built, soname, fs::copy_options::overwrite_existing);
  {
    NUVModuleLoader loader(folder.string().c_str());
    EXPECT_EQ(loader.PathOf("NUVTestGoodModule"), soname.string());
    ASSERT_EQ(loader.Load("NUVTestGoodModule"), S_OK) << loader.LastError();
    EXPECT_EQ(loader.PathOf("NUVTestGoodModule"), soname.string());
    EXPECT_EQ(loader.Unload("NUVTestGoodModule"), S_OK) << loader.LastError();
  }
  fs::remove_all(folder);
}
#endif

TEST(NUVModuleLoader, AMarkerThatDoesNotAnswer1_IsRefusedAndTheModuleGivenBack) {
  const int entries = NUVComponentRuntime::DictionaryEntryCount();
  NUVModuleLoader loader;
  const std::string path = loader.PathOf("NUVTestBadMarker");
  EXPECT_EQ(loader.Load("NUVTestBadMarker"), E_FAIL);
  EXPECT_NE(loader.LastError().find("does not return 1"), std::string::npos) << loader.LastError();
  EXPECT_EQ(loader.IsLoaded("NUVTestBadMarker"), 0);
  EXPECT_EQ(NUVSharedLibrary::IsLoaded(path.c_str()), 0);
  EXPECT_EQ(NUVComponentRuntime::DictionaryEntryCount(), entries)
      << "the entry its load made is forgotten";
}

TEST(NUVModuleLoader, ALibraryWithoutMarker_IsRefused) {
  NUVModuleLoader loader;
  EXPECT_EQ(loader.Load("NUVPlatform"), E_FAIL);
  EXPECT_NE(loader.LastError().find("has no marker KELVARO_MOLTA_INTERNAL_NUVPlatform"),
            std::string::npos)
      << loader.LastError();
  EXPECT_EQ(loader.IsLoaded("NUVPlatform"), 0);
}

TEST(NUVModuleLoader, AMissingModule_IsRefused) {
  NUVModuleLoader loader;
  EXPECT_EQ(loader.Load("NUVNoSuchModule"), E_FAIL);
  EXPECT_NE(loader.LastError().find("NUVNoSuchModule"), std::string::npos);
  EXPECT_EQ(loader.Load(""), E_FAIL);
  EXPECT_EQ(loader.Load(nullptr), E_FAIL);
  EXPECT_EQ(loader.Unload("NUVNoSuchModule"), E_FAIL);
  EXPECT_EQ(loader.IsLoaded("NUVNoSuchModule"), 0);
}

TEST(NUVModuleLoader, AModuleThatThisProgramLinks_IsLoadedAlreadyStaysAndKeepsItsEntries) {
  const int entries = NUVComponentRuntime::DictionaryEntryCount();
  NUVModuleLoader loader;
  ASSERT_EQ(loader.Load("NUVFmuLinks"), S_FALSE) << "loaded already: " << loader.LastError();
  EXPECT_EQ(loader.IsLoaded("NUVFmuLinks"), 1);
  EXPECT_EQ(NUVComponentRuntime::DictionaryEntryCount(), entries)
      << "loaded already: its initialisers do not run again";
  EXPECT_NE(loader.GetSymbol("NUVFmuLinks", "CreateTIENUVIExternalLinkNUVFecExternalLink"),
            nullptr);
  EXPECT_EQ(loader.Unload("NUVFmuLinks"), S_FALSE) << "the program still holds it";
  EXPECT_EQ(NUVComponentRuntime::DictionaryEntryCount(), entries);
}

TEST(NUVModuleLoader, ItsDestruction_UnloadsWhatItHolds) {
  std::string path;
  {
    NUVModuleLoader loader;
    path = loader.PathOf("NUVTestGoodModule");
    ASSERT_EQ(loader.Load("NUVTestGoodModule"), S_OK) << loader.LastError();
  }
  EXPECT_EQ(NUVSharedLibrary::IsLoaded(path.c_str()), 0);
}

// The host of the Overview's "Load and unload", in a program of its own: one
// that does not link the library, so that unloading really unloads it.
TEST(NUVModuleLoaderHost, AHostLoadsTheModuleReachesItByQueryInterfaceAndUnloadsIt) {
  EXPECT_EQ(NUVTestProgram::Run("components_host", ""), 0)
      << "components_host failed (its messages are above)";
}

}  // namespace
