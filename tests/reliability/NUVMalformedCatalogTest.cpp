// The filter combo's "All" entry with a malformed message catalog: a line
// that does not follow the catalog format is skipped, and the entry shows the
// default text "All" unless a well-formed line gives the key.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "NUVCaseName.h"
#include "NUVDialog.h"
#include "NUVFecCombo.h"
#include "NUVListValNUVUnicodeString.h"
#include "NUVMsgCatalog.h"
#include "NUVTestCatalogFolder.h"

namespace {

struct CatalogCase {
  const char* name;
  std::string contents;  // of NUVFeatureCommands.nuvmsg
  const char* allEntry;  // UTF-8
  friend void PrintTo(const CatalogCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

// A combo in a dialog, reading the catalogs of a resource folder of its own.
// The folder is named after the fixture's address: a parameterised test's
// name holds a '/'.
class NUVMalformedCatalog : public ::testing::TestWithParam<CatalogCase> {
 protected:
  std::filesystem::path CatalogFile() const {
    return _Catalog.EnglishFolder() / "NUVFeatureCommands.nuvmsg";
  }
  // The combo's first row after SetFilters of the empty text and "A".
  std::string AllEntry() {
    NUVListValNUVUnicodeString filters;
    filters.Append(NUVUnicodeString());
    filters.Append(NUVUnicodeString("A"));
    _Combo.SetFilters(filters);
    EXPECT_EQ(_Combo.GetLineCount(), 2);
    EXPECT_TRUE(_Combo.GetSelectedFilter().IsNull());
    return _Combo.GetLine(0).ConvertToUTF8();
  }

  NUVDialog _Dialog{nullptr, "LinksDialog"};
  NUVFecCombo _Combo{&_Dialog, "Filter", 0};
  // Last: set up after the combo is made, undone before it goes.
  NUVTestCatalogFolder _Catalog{"nuv-malformed-catalog-",
                                std::to_string(reinterpret_cast<std::uintptr_t>(this))};
};

TEST_P(NUVMalformedCatalog, AllEntry_ShowsTheDefaultUnlessAWellFormedLineGivesTheKey) {
  std::ofstream(CatalogFile(), std::ios::binary) << GetParam().contents;
  NUVMsgCatalog::ClearCache();
  EXPECT_EQ(AllEntry(), GetParam().allEntry);
}

const char kKey[] = "NUVFecCombo.Filter.All";

INSTANTIATE_TEST_SUITE_P(
    Catalogs, NUVMalformedCatalog,
    ::testing::Values(
        CatalogCase{"EmptyFile", "", "All"},
        CatalogCase{"NoSemicolon", std::string(kKey) + " = \"Tous\"\n", "All"},
        CatalogCase{"UnterminatedQuote", std::string(kKey) + " = \"Tous;\n", "All"},
        CatalogCase{"NoQuotes", std::string(kKey) + " = Tous;\n", "All"},
        CatalogCase{"NoEqualsSign", std::string(kKey) + " \"Tous\";\n", "All"},
        CatalogCase{"UnknownEscape", std::string(kKey) + " = \"T\\ous\";\n", "All"},
        CatalogCase{"TextAfterTheSemicolon", std::string(kKey) + " = \"Tous\"; x\n", "All"},
        CatalogCase{"KeyWithASpace", "NUVFecCombo.Filter All = \"Tous\";\n", "All"},
        CatalogCase{"BinaryGarbage", std::string("\x00\xFF\xFE\x01\n\x80\x80", 7), "All"},
        CatalogCase{"OverLongLine", std::string(kKey) + " = \"" + std::string(70000, 'x') + "\";\n",
                    "All"},
        CatalogCase{"MalformedLaterLine_KeepsTheEarlierText",
                    std::string(kKey) + " = \"Tous\";\n" + kKey + " = \"Rien\n", "Tous"},
        CatalogCase{"MalformedNeighbours_DoNotStopTheEntry",
                    std::string("garbage \"\n") + kKey + " = \"Tous\";\n= \"\";\n", "Tous"},
        CatalogCase{"InvalidUTF8InTheText", std::string(kKey) + " = \"Tous\xFF\";\n",
                    "Tous\xEF\xBF\xBD"}),
    NUVCaseName());

TEST_F(NUVMalformedCatalog, FolderInPlaceOfTheCatalog_ShowsTheDefault) {
  std::filesystem::create_directories(CatalogFile());
  NUVMsgCatalog::ClearCache();
  EXPECT_EQ(AllEntry(), "All");
}

}  // namespace
