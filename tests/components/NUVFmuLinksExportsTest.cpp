// What libNUVFmuLinks exports: exactly the classes, data, creation
// functions and marker it offers its hosts. Checked both ways: every symbol that must be there is
// found by name in the module, none of the internal classes is; and the module's whole table of
// exports (the ELF dynamic symbol table, the DLL's export directory) holds nothing else.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "NUVFecMultiListLine.h"
#include "NUVFmuLinksVersion.h"
#include "NUVModuleExports.h"
#include "NUVModuleLoader.h"
#include "NUVSharedLibrary.h"

namespace {

// The module, opened once more (it is loaded already: this program links it).
class NUVFmuLinksExports : public ::testing::Test {
 protected:
  void SetUp() override {
    _Path = NUVModuleLoader().PathOf("NUVFmuLinks");
    std::string reason;
    _Handle = NUVSharedLibrary::Open(_Path.c_str(), &reason);
    ASSERT_NE(_Handle, nullptr) << reason;
  }
  void TearDown() override {
    if (_Handle) NUVSharedLibrary::Close(_Handle);
  }

  std::string _Path;
  void* _Handle = nullptr;
};

// Exported: the marker, the two creation functions, the adapter whole (its
// constructors, destructor, assignment, operations, meta-object data, virtual
// table and type information), the line class's special members, and the
// multi-list's class-wide data. The line class is abstract: only a derived
// class's constructor calls its constructors, always as base-object
// constructors (C2); the complete-object variants (C1), which g++ emits as
// well and clang leaves out, are no part of what it promises.
const char* const kExported[] = {
    "KELVARO_MOLTA_INTERNAL_NUVFmuLinks",
    "CreateTIENUVIExternalLinkNUVFecExternalLink",
    "CreateBOANUVIRootPropertiesNUVDeskRootProperties",
    "NUVFmuLinksVersion",
    "_ZN18NUVFecExternalLinkC1EP16NUVIExternalLinki",
    "_ZN18NUVFecExternalLinkC2EP16NUVIExternalLinki",
    "_ZN18NUVFecExternalLinkC1ERKS_",
    "_ZN18NUVFecExternalLinkaSERKS_",
    "_ZN18NUVFecExternalLinkD0Ev",
    "_ZN18NUVFecExternalLinkD1Ev",
    "_ZN18NUVFecExternalLink17GetAssociatedLinkEv",
    "_ZN18NUVFecExternalLink10IsADocLinkEv",
    "_ZN18NUVFecExternalLink12GetModelLinkER15_SEQUENCE_octet",
    "_ZN18NUVFecExternalLink18GetPointingElementEPP14NUVBaseUnknown",
    "_ZN18NUVFecExternalLink8GetOwnerEPP14NUVBaseUnknown",
    "_ZN18NUVFecExternalLink17GetPointedElementEPP14NUVBaseUnknowni",
    "_ZN18NUVFecExternalLink20GetPointingAttributeER16NUVUnicodeString",
    "_ZN18NUVFecExternalLink12GetRelayLinkEPP16NUVIExternalLink",
    "_ZN18NUVFecExternalLink7GetTypeER16NUVUnicodeString",
    "_ZN18NUVFecExternalLink10VisuStatusERi",
    "_ZN18NUVFecExternalLink7ClassIdEv",
    "_ZN18NUVFecExternalLink9ClassNameEv",
    "_ZNK18NUVFecExternalLink3IsAEv",
    "_ZNK18NUVFecExternalLink9IsAKindOfEPKc",
    "_ZN18NUVFecExternalLink10MetaObjectEv",
    "_ZNK18NUVFecExternalLink13GetMetaObjectEv",
    "_ZN18NUVFecExternalLink12CreateItselfEv",
    "_ZN18NUVFecExternalLink11meta_objectE",
    "_ZTV18NUVFecExternalLink",
    "_ZTI18NUVFecExternalLink",
    "_ZN19NUVFecMultiListLineC2Ev",
    "_ZN19NUVFecMultiListLineC2ERKS_",
    "_ZN19NUVFecMultiListLineC2EOS_",
    "_ZN19NUVFecMultiListLineaSERKS_",
    "_ZN19NUVFecMultiListLineaSEOS_",
    "_ZN19NUVFecMultiListLineD0Ev",
    "_ZN19NUVFecMultiListLineD1Ev",
    "_ZN15NUVFecMultiList13_CurrentOrderE",
    "_ZN15NUVFecMultiList16_CurrentPriorityE",
};

// Not exported: the Desk extension, the adapter's TIE, the ordering record.
const char* const kHidden[] = {
    "_ZN21NUVDeskRootProperties10MetaObjectEv",
    "_ZN21NUVDeskRootProperties14CreateInstanceEv",
    "_ZN21NUVDeskRootProperties14GetEditorNamesEv",
    "_ZN21NUVDeskRootProperties11_MetaObjectE",
    "_ZN21NUVDeskRootProperties15_DictionaryEntryE",
    "_ZN21NUVDeskRootPropertiesD0Ev",
    "_ZTV21NUVDeskRootProperties",
    "_ZTI21NUVDeskRootProperties",
    "_ZN37TIENUVIExternalLinkNUVFecExternalLink12TieMetaClassEv",
    "_ZN37TIENUVIExternalLinkNUVFecExternalLink6CreateEP14NUVBaseUnknownS1_",
    "_ZN37TIENUVIExternalLinkNUVFecExternalLink12GetModelLinkER15_SEQUENCE_octet",
    "_ZN37TIENUVIExternalLinkNUVFecExternalLink15_DictionaryEntryE",
    "_ZN37TIENUVIExternalLinkNUVFecExternalLink8_TieMetaE",
    "_ZN37TIENUVIExternalLinkNUVFecExternalLink8_ContextE",
    "_ZTV37TIENUVIExternalLinkNUVFecExternalLink",
    "_ZN22NUVFecOrderingPriority6InsertERK16NUVUnicodeStringi",
    "_ZN22NUVFecOrderingPriorityD0Ev",
    "_ZTV22NUVFecOrderingPriority",
    "_ZTI22NUVFecOrderingPriority",
};

TEST_F(NUVFmuLinksExports, EveryExternalInterfaceIsFoundByName) {
  for (const char* name : kExported) {
    EXPECT_NE(NUVSharedLibrary::Symbol(_Handle, name), nullptr) << name << " is not exported";
  }
}

TEST_F(NUVFmuLinksExports, NoInternalClassIsFoundByName) {
  for (const char* name : kHidden) {
    EXPECT_EQ(NUVSharedLibrary::Symbol(_Handle, name), nullptr) << name << " is exported";
  }
}

TEST_F(NUVFmuLinksExports, TheLibrarysVersionIsTheHeadersVersion) {
  EXPECT_EQ(NUVFmuLinksVersion(), NUVFMULINKS_VERSION);
  EXPECT_EQ(std::to_string(NUVFMULINKS_VERSION_MAJOR) + "." +
                std::to_string(NUVFMULINKS_VERSION_MINOR) + "." +
                std::to_string(NUVFMULINKS_VERSION_PATCH),
            NUVFMULINKS_VERSION_STRING);
}

TEST_F(NUVFmuLinksExports, TheMarkerAnswers1) {
  typedef int (*Marker)();
  void* address = NUVSharedLibrary::Symbol(_Handle, "KELVARO_MOLTA_INTERNAL_NUVFmuLinks");
  ASSERT_NE(address, nullptr);
  Marker marker = nullptr;
  static_assert(sizeof(marker) == sizeof(address));
  std::memcpy(&marker, &address, sizeof(marker));
  EXPECT_EQ(marker(), 1);
}

// The prefixes (of demangled names) that an exported symbol may have: the
// five exported classes' members, virtual tables and type information.
const char* const kExportedClasses[] = {"NUVFecMultiList", "NUVFecMultiListLine", "NUVFecCombo",
                                        "NUVFecDisplayer", "NUVFecExternalLink"};

bool IsAnExternalInterface(const std::string& iName) {
  if (iName == "KELVARO_MOLTA_INTERNAL_NUVFmuLinks" ||
      iName == "CreateTIENUVIExternalLinkNUVFecExternalLink" ||
      iName == "CreateBOANUVIRootPropertiesNUVDeskRootProperties" ||
      iName == "NUVFmuLinksVersion") {
    return true;
  }
  for (const char* cls : kExportedClasses) {
    const std::string name = cls;
    for (const std::string& prefix :
         {name + "::", "vtable for " + name, "typeinfo for " + name, "typeinfo name for " + name}) {
      if (iName.compare(0, prefix.size(), prefix) == 0) {
        // "NUVFecMultiList::" must not let "NUVFecMultiListLine..." pass as
        // "NUVFecMultiList"'s, nor a longer class name pass as a shorter one.
        if (prefix.back() == ':' || iName.size() == prefix.size()) return true;
      }
    }
  }
  return false;
}

TEST_F(NUVFmuLinksExports, TheDynamicSymbolTableHoldsExactlyTheExternalInterfaces) {
  std::vector<std::string> names;
  if (!NUVModuleExports(_Path, _Handle, &names)) GTEST_SKIP() << "the exports cannot be read here";

  std::set<std::string> found(names.begin(), names.end());
  for (const std::string& name : names) {
    EXPECT_TRUE(IsAnExternalInterface(name)) << "exported but not an External interface: " << name;
  }
  for (const char* name :
       {"KELVARO_MOLTA_INTERNAL_NUVFmuLinks", "CreateTIENUVIExternalLinkNUVFecExternalLink",
        "CreateBOANUVIRootPropertiesNUVDeskRootProperties", "NUVFecExternalLink::meta_object",
        "vtable for NUVFecExternalLink", "typeinfo for NUVFecExternalLink",
        "NUVFecExternalLink::NUVFecExternalLink(NUVFecExternalLink const&)",
        "NUVFecExternalLink::operator=(NUVFecExternalLink const&)",
        "NUVFecMultiListLine::NUVFecMultiListLine()",
        "NUVFecMultiListLine::NUVFecMultiListLine(NUVFecMultiListLine const&)",
        "NUVFecMultiListLine::NUVFecMultiListLine(NUVFecMultiListLine&&)",
        "NUVFecMultiListLine::operator=(NUVFecMultiListLine const&)",
        "NUVFecMultiListLine::operator=(NUVFecMultiListLine&&)", "NUVFecMultiList::_CurrentOrder",
        "NUVFecMultiList::_CurrentPriority"}) {
    EXPECT_EQ(found.count(name), 1u) << "missing: " << name;
  }
  // Each exported class exports its destructor. (Constructors defined inline
  // in a class's header are compiled into the host and are no symbols of the
  // module; the adapter's and the line's are checked above.)
  for (const char* cls : kExportedClasses) {
    const std::string destructor = std::string(cls) + "::~" + cls + "()";
    EXPECT_EQ(found.count(destructor), 1u) << cls << " exports no destructor";
  }
  EXPECT_EQ(found.count("NUVFecExternalLink::NUVFecExternalLink(NUVIExternalLink*, int)"), 1u);
}

// A host's line class that takes its copies and moves from the compiler: they
// call the module's, which the program must import, not compile in.
class NUVHostLine : public NUVFecMultiListLine {
 public:
  HRESULT GetLineObject(NUVBaseUnknown** oObject) override {
    if (oObject) *oObject = nullptr;
    return S_OK;
  }
  NUVUnicodeString GetColumnText(int) override { return NUVUnicodeString(); }
};

// What reference count an object has: the count after one AddRef, less one.
ULONG CountOf(NUVBaseUnknown* iObject) {
  const ULONG count = iObject->AddRef() - 1;
  iObject->Release();
  return count;
}

TEST(NUVFmuLinksLineMembers, CopiesAndMovesAreNewObjects_AssignmentsKeepTheTargetsCount) {
  NUVHostLine* source = new NUVHostLine;
  source->AddRef();
  source->AddRef();
  NUVHostLine* copy = new NUVHostLine(*source);
  NUVHostLine* moved = new NUVHostLine(std::move(*source));
  EXPECT_EQ(CountOf(copy), 1u);
  EXPECT_EQ(CountOf(moved), 1u);
  *copy = *source;
  *moved = std::move(*source);
  EXPECT_EQ(CountOf(copy), 1u);
  EXPECT_EQ(CountOf(moved), 1u);
  EXPECT_EQ(CountOf(source), 3u);
  moved->Release();
  copy->Release();
  for (int i = 0; i < 3; ++i) source->Release();
}

TEST(NUVFmuLinksLineMembers, AHostsLineClassCallsTheModulesConstructorsAndAssignments) {
  std::vector<std::string> names;
  if (!NUVProgramImports(&names)) GTEST_SKIP() << "the imports cannot be read here";
  const std::set<std::string> imported(names.begin(), names.end());
  for (const char* name : {"NUVFecMultiListLine::NUVFecMultiListLine()",
                           "NUVFecMultiListLine::NUVFecMultiListLine(NUVFecMultiListLine const&)",
                           "NUVFecMultiListLine::NUVFecMultiListLine(NUVFecMultiListLine&&)",
                           "NUVFecMultiListLine::operator=(NUVFecMultiListLine const&)",
                           "NUVFecMultiListLine::operator=(NUVFecMultiListLine&&)"}) {
    EXPECT_EQ(imported.count(name), 1u) << "the program does not import " << name;
  }
}

}  // namespace
