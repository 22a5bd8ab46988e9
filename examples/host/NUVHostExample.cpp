// nuv-host-example: a host program built outside the project's tree against
// an installed NUVFmuLinks (CMake package or pkg-config). It loads the module
// as a host does and checks its marker, builds a dialog with a filtered list
// of its own lines and a filter combo, acts on it as a user would, prints the
// rows, and asks the Desk root for its property editors. Exit status 0 when
// every step gives what it should, 1 otherwise.
//
// On Windows it includes <windows.h> first, as many hosts do: the platform's
// object model is COM's there, and its headers take COM's names from the
// system's.
#if defined(_WIN32)
#include <windows.h>
#endif

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ENUMTypeOfClass.h"
#include "NUVBaseUnknown.h"
#include "NUVDialog.h"
#include "NUVFecCombo.h"
#include "NUVFecMultiList.h"
#include "NUVFecMultiListLine.h"
#include "NUVFmuLinksVersion.h"
#include "NUVIRootProperties.h"
#include "NUVListValNUVBaseUnknown_var.h"
#include "NUVModuleLoader.h"
#include "NUVMsgCatalog.h"
#include "fct_RetrieveMetaObject.h"

namespace {

int gFailures = 0;

void Expect(bool iHolds, const char* iStep) {
  if (iHolds) return;
  std::fprintf(stderr, "nuv-host-example: %s failed\n", iStep);
  ++gFailures;
}

// One part of a product: its name and its state, the list's two columns.
class NUVHostPartLine : public NUVFecMultiListLine {
 public:
  NUVHostPartLine(const char* iName, const char* iState) : _Name(iName), _State(iState) {}
  HRESULT GetLineObject(NUVBaseUnknown** oObject) override {
    if (!oObject) return E_POINTER;
    *oObject = nullptr;
    return S_OK;
  }
  NUVUnicodeString GetColumnText(int iColumn) override {
    return iColumn == 1 ? _Name : iColumn == 2 ? _State : NUVUnicodeString();
  }

 private:
  NUVUnicodeString _Name;
  NUVUnicodeString _State;
};

// The host's Desk root: the late type "NUVDeskRootObject" is what the
// module's extension answers NUVIRootProperties for.
class NUVHostDeskRoot : public NUVBaseUnknown {
 public:
  NUVMetaClass* GetMetaObject() const override { return MetaObject(); }
  static NUVMetaClass* MetaObject() {
    static NUVMetaClass* meta = fct_RetrieveMetaObject(
        "NUVHostDeskRoot", NUVTypeOfClass_Implementation, NUVBaseUnknown::MetaObject(),
        "NUVDeskRootObject", "HostExample", sizeof(NUVHostDeskRoot));
    return meta;
  }
};

// A path as the stage that runs this program compares it: no "..", and '/'
// between the folders on every system.
std::string Plain(const std::string& iPath) {
  return std::filesystem::path(iPath).lexically_normal().generic_string();
}

void LoadTheModule(NUVModuleLoader& ioLoader) {
  Expect(SUCCEEDED(ioLoader.Load("NUVFmuLinks")), "loading the module");
  void* address =
      ioLoader.GetSymbol("NUVFmuLinks", NUVModuleLoader::MarkerName("NUVFmuLinks").c_str());
  int (*marker)() = nullptr;
  static_assert(sizeof(marker) == sizeof(address), "code and data pointers have one size");
  std::memcpy(&marker, &address, sizeof(marker));
  const int answer = marker ? marker() : 0;
  Expect(answer == 1, "the module's marker");
  std::printf("module NUVFmuLinks: %s answers %d\n",
              NUVModuleLoader::MarkerName("NUVFmuLinks").c_str(), answer);
  // Where the module and the catalogs were found: beside the platform library.
  std::printf("module file: %s\n", Plain(ioLoader.PathOf("NUVFmuLinks")).c_str());
  std::printf("catalogs: %s\n", Plain(NUVMsgCatalog::GetResourcePath()).c_str());
}

void PrintRows(const char* iWhat, NUVFecMultiList& iList) {
  std::printf("%s:\n", iWhat);
  for (int row = 0; row < iList.GetLineCount(); ++row) {
    std::printf("  %s | %s\n", iList.GetColumnItem(0, row).ConvertToUTF8().c_str(),
                iList.GetColumnItem(1, row).ConvertToUTF8().c_str());
  }
}

void RunTheDialog() {
  NUVDialog dialog(nullptr, "PartsWindow");
  NUVFecMultiList list(&dialog, "Parts", 0);
  NUVFecCombo states(&dialog, "StateFilter", 0);
  const NUVUnicodeString titles[] = {"Part", "State"};
  list.SetColumnTitles(2, titles);

  const char* const parts[][2] = {{"Crankshaft.part", "OK"},
                                  {"Bolt.part", "Broken"},
                                  {"Piston.part", "OK"},
                                  {"Axle.part", "OK"}};
  NUVListValNUVBaseUnknown_var lines;
  for (const auto& part : parts) {
    NUVHostPartLine* line = new NUVHostPartLine(part[0], part[1]);
    Expect(line != nullptr, "a new line");
    if (!line) return;
    lines.Append(line);
    line->Release();  // `lines` holds it now
  }
  Expect(SUCCEEDED(list.SetLines(lines)), "SetLines");
  Expect(SUCCEEDED(list.UpdateVisu(1)), "UpdateVisu");
  states.SetFilters(list.GetPossibleFilters(2));
  std::printf("state filters:");
  for (int row = 0; row < states.GetLineCount(); ++row) {
    std::printf(" [%s]", states.GetLine(row).ConvertToUTF8().c_str());
  }
  std::printf("\n");

  // The user picks "OK" in the combo; the host filters the list by it.
  int okRow = -1;
  for (int row = 0; row < states.GetLineCount(); ++row) {
    if (states.GetLine(row).ConvertToUTF8() == "OK") okRow = row;
  }
  Expect(SUCCEEDED(states.UserSelectRow(okRow)), "picking OK");
  Expect(SUCCEEDED(list.SetColumnFilter(2, states.GetSelectedFilter())), "SetColumnFilter");
  Expect(SUCCEEDED(list.UpdateVisu(1)), "UpdateVisu");
  // The user clicks the header "Part": the list sorts by it.
  Expect(SUCCEEDED(list.UserActivateColumnHeader(0)), "clicking the header");
  Expect(list.GetLineCount() == 3, "three parts are OK");
  PrintRows("parts OK, by name", list);
  Expect(SUCCEEDED(list.UserActivateColumnHeader(0)), "clicking the header again");
  PrintRows("parts OK, by name descending", list);
}

void AskTheDeskRoot() {
  NUVHostDeskRoot* root = new NUVHostDeskRoot;
  Expect(root != nullptr, "a new Desk root");
  if (!root) return;
  {
    NUVIRootProperties_var properties(static_cast<NUVBaseUnknown*>(root));
    Expect(properties != nullptr, "NUVIRootProperties of the Desk root");
    if (properties != nullptr) {
      const NUVListValNUVString editors = properties->GetEditorNames();
      std::printf("Desk root editors:");
      for (int i = 1; i <= editors.Size(); ++i) std::printf(" %s", editors[i].CastToCharPtr());
      std::printf("\n");
    }
  }
  root->Release();
}

}  // namespace

int main() {
  // Declared first, so that it gives the module back after every object of it.
  NUVModuleLoader loader;
  // A library older than the headers may lack what they declare.
  Expect(NUVFmuLinksVersion() >= NUVFMULINKS_VERSION, "the library's version");
  LoadTheModule(loader);
  RunTheDialog();
  AskTheDeskRoot();
  return gFailures == 0 ? 0 : 1;
}
