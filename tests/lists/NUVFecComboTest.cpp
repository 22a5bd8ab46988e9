// NUVFecCombo: rows made from filter texts, the "All" entry, the previous
// choice kept across refills, and copies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "NUVCaseName.h"
#include "NUVDialog.h"
#include "NUVDialogObserver.h"
#include "NUVFecCombo.h"
#include "NUVFmuPrivateServices.h"
#include "NUVListValNUVUnicodeString.h"
#include "NUVMsgCatalog.h"
#include "NUVTestCatalogFolder.h"

using ::testing::ElementsAre;

namespace {

NUVListValNUVUnicodeString Filters(std::initializer_list<const char*> iTexts) {
  NUVListValNUVUnicodeString filters;
  for (const char* text : iTexts) filters.Append(NUVUnicodeString(text));
  return filters;
}

}  // namespace

// The combo in a dialog, with a catalog of its own whose "All" text is
// "Every one", so that the catalog's text tells itself from the literal.
class NUVFecComboTest : public ::testing::Test {
 protected:
  NUVFecComboTest() : _Combo(&_Dialog, "Filter", 0) {
    // Written after the members are made, as the folder belongs to _Catalog. The temporary stream
    // closes at the end of the statement, so the text is in the file before a combo reads it.
    std::ofstream(CatalogFile()) << "NUVFecCombo.Filter.All = \"Every one\";\n";
  }

  std::filesystem::path CatalogFile() const {
    return _Catalog.EnglishFolder() / "NUVFeatureCommands.nuvmsg";
  }

  static std::vector<std::string> RowsOf(const NUVDlgCombo& iCombo) {
    std::vector<std::string> rows;
    for (int r = 0; r < iCombo.GetLineCount(); ++r)
      rows.push_back(iCombo.GetLine(r).ConvertToUTF8());
    return rows;
  }
  std::vector<std::string> Rows() const { return RowsOf(_Combo); }
  // Gives an empty text both for the "All" entry and when no row is selected; GetSelect tells the
  // two apart.
  std::string Selected() { return _Combo.GetSelectedFilter().ConvertToUTF8(); }

  // Declared before the combo, which holds it as its parent, and so destroyed after it.
  NUVDialog _Dialog{nullptr, "LinksDialog"};
  NUVFecCombo _Combo;
  // Last: set up after the combo is made, undone before it goes.
  NUVTestCatalogFolder _Catalog{"nuv-combo-test-",
                                ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(NUVFecComboTest, Construction_MakesAnEmptyChildOfTheParentDialog) {
  EXPECT_EQ(&_Dialog, _Combo.GetParent());
  EXPECT_EQ(0, _Combo.GetLineCount());
  EXPECT_EQ("", Selected());
}

TEST_F(NUVFecComboTest, SetFilters_NewComboShowsAllEntryFirstAndSelectsIt) {
  _Combo.SetFilters(Filters({"", "A", "B"}));
  EXPECT_THAT(Rows(), ElementsAre("Every one", "A", "B"));
  EXPECT_EQ(0, _Combo.GetSelect());
  EXPECT_EQ(3, _Combo.GetVisibleTextHeight());
  EXPECT_EQ("", Selected());
}

TEST_F(NUVFecComboTest, SetFilters_BelowLevelElevenShowsTheLiteralAll) {
  NUVFmuPrivateServices::SetLevel(10);
  // Each empty filter becomes an "All" row, wherever it stands in the list.
  _Combo.SetFilters(Filters({"", "A", ""}));
  EXPECT_THAT(Rows(), ElementsAre("All", "A", "All"));
}

// The level is asked for while a row is made for an empty filter, so two of them cost two calls
// and a list without them none.
TEST_F(NUVFecComboTest, SetFilters_AsksTheLevelOncePerEmptyEntry) {
  NUVFmuPrivateServices::ResetCallCount();
  _Combo.SetFilters(Filters({"", "A", "", "B"}));
  EXPECT_EQ(2, NUVFmuPrivateServices::CallCount());
  NUVFmuPrivateServices::ResetCallCount();
  _Combo.SetFilters(Filters({"A", "B"}));
  EXPECT_EQ(0, NUVFmuPrivateServices::CallCount());
}

TEST_F(NUVFecComboTest, SetFilters_MissingCatalogKeyShowsTheDefaultText) {
  // Opening the stream truncates the file, so the combo's key is gone; the cache is cleared
  // because texts read earlier could otherwise still be served.
  std::ofstream(CatalogFile()) << "Some.Other.Key = \"Other\";\n";
  NUVMsgCatalog::ClearCache();
  _Combo.SetFilters(Filters({"", "A"}));
  EXPECT_THAT(Rows(), ElementsAre("All", "A"));
}

// One refill: fill with first, pick a row or clear, fill with second, then compare the selected
// row and filter.
struct NUVFecComboRefill {
  const char* name;
  std::vector<const char*> first;
  int pickedRow;  // the row a person picks after the first fill; -1: none
  std::vector<const char*> second;
  int selectedRow;
  const char* selectedFilter;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // bytes.
  friend void PrintTo(const NUVFecComboRefill& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVFecComboRefillTest : public NUVFecComboTest,
                              public ::testing::WithParamInterface<NUVFecComboRefill> {};

TEST_P(NUVFecComboRefillTest, SetFilters_KeepsThePreviousChoiceWhenStillOffered) {
  const NUVFecComboRefill& refill = GetParam();
  NUVListValNUVUnicodeString first;
  for (const char* text : refill.first) first.Append(NUVUnicodeString(text));
  _Combo.SetFilters(first);
  if (refill.pickedRow >= 0) {
    ASSERT_EQ(S_OK, _Combo.UserSelectRow(refill.pickedRow));
  } else {
    _Combo.ClearLine();  // nothing selected any more
  }

  NUVListValNUVUnicodeString second;
  for (const char* text : refill.second) second.Append(NUVUnicodeString(text));
  _Combo.SetFilters(second);
  EXPECT_EQ(refill.selectedRow, _Combo.GetSelect());
  EXPECT_EQ(refill.selectedFilter, Selected());
  // Equal filters are not merged: each gives a row.
  EXPECT_EQ(static_cast<int>(refill.second.size()), _Combo.GetLineCount());
}

// The previous filter is looked for in the new list and the last equal entry wins, else row 0. In
// StillOffered, B moves from row 2 to row 1. With nothing selected the previous filter reads as
// empty: {"", "A", ""} then gives row 2, its last empty entry, while {"A", "B"} has none and gives
// row 0, which filters on A.
INSTANTIATE_TEST_SUITE_P(
    Choices, NUVFecComboRefillTest,
    ::testing::Values(
        NUVFecComboRefill{"StillOffered", {"", "A", "B"}, 2, {"", "B", "C"}, 1, "B"},
        NUVFecComboRefill{"NoLongerOffered", {"", "A", "B"}, 2, {"", "A"}, 0, ""},
        NUVFecComboRefill{"LastEqualEntryWins", {"", "B"}, 1, {"X", "B", "B"}, 2, "B"},
        NUVFecComboRefill{"NothingSelectedFallsBackToRowZero", {"A"}, -1, {"A", "B"}, 0, "A"},
        NUVFecComboRefill{"NothingSelectedPicksLastEmptyEntry", {"A"}, -1, {"", "A", ""}, 2, ""},
        NUVFecComboRefill{"AllSelectedStaysAll", {"", "A"}, 0, {"B", "", "A"}, 1, ""},
        NUVFecComboRefill{"EmptyListSelectsNothing", {"", "A"}, 1, {}, -1, ""}),
    NUVCaseName());

TEST_F(NUVFecComboTest, SetFilters_EmptyListLeavesNoRowAndNoFilter) {
  _Combo.SetFilters(Filters({}));
  EXPECT_EQ(0, _Combo.GetLineCount());
  EXPECT_EQ(0, _Combo.GetVisibleTextHeight());
  EXPECT_EQ("", Selected());
}

TEST_F(NUVFecComboTest, SetFilters_CopiesTheCallersList) {
  NUVListValNUVUnicodeString filters = Filters({"", "A"});
  _Combo.SetFilters(filters);
  // The list counts from 1 and the rows from 0, so this changes the text behind row 1. The combo
  // must still answer A, from its own copy.
  filters[2] = "Changed";
  ASSERT_EQ(S_OK, _Combo.UserSelectRow(1));
  EXPECT_EQ("A", Selected());
}

TEST_F(NUVFecComboTest, GetSelectedFilter_GivesThePickedText) {
  _Combo.SetFilters(Filters({"", "A", "B"}));
  ASSERT_EQ(S_OK, _Combo.UserSelectRow(2));
  EXPECT_EQ("B", Selected());
  ASSERT_EQ(S_OK, _Combo.UserSelectRow(0));
  EXPECT_EQ("", Selected());
}

TEST_F(NUVFecComboTest, GetSelectedFilter_RowBeyondTheFiltersReadsAsNoFilter) {
  _Combo.SetFilters(Filters({"A"}));
  // Adds a row without adding a filter: row 1 has no entry in a list of one, and must read as
  // empty.
  _Combo.SetLine("not a filter", -1, 64);
  ASSERT_EQ(S_OK, _Combo.UserSelectRow(1));
  EXPECT_EQ("", Selected());
}

TEST_F(NUVFecComboTest, Copy_KeepsItsOwnFilters) {
  _Combo.SetFilters(Filters({"", "A", "B"}));
  ASSERT_EQ(S_OK, _Combo.UserSelectRow(2));
  NUVFecCombo copy(_Combo);
  _Combo.SetFilters(Filters({"X", "Y", "Z"}));
  EXPECT_EQ("B", copy.GetSelectedFilter().ConvertToUTF8());
  EXPECT_THAT(RowsOf(copy), ElementsAre("Every one", "A", "B"));
}

TEST_F(NUVFecComboTest, Assignment_TakesTheFiltersAndKeepsThemApart) {
  _Combo.SetFilters(Filters({"", "A", "B"}));
  ASSERT_EQ(S_OK, _Combo.UserSelectRow(1));
  NUVFecCombo target(&_Dialog, "Target", 0);
  NUVFecCombo& result = (target = _Combo);
  EXPECT_EQ(&target, &result);
  _Combo.SetFilters(Filters({"X"}));
  EXPECT_EQ("A", target.GetSelectedFilter().ConvertToUTF8());
  EXPECT_EQ(&_Dialog, target.GetParent());
}

namespace {

// A type of its own, so that EXPECT_THROW is met by the observer's exception and no other.
struct NUVComboObserverError {};

// Runs iAction at each notice of iChange.
class NUVComboObserver : public NUVDialogObserver {
 public:
  NUVComboObserver(NUVDialogChange iChange, std::function<void()> iAction)
      : _Change(iChange), _Action(std::move(iAction)) {}
  // Runs the action inside the notice itself, so it sees the combo in the middle of SetFilters,
  // and what it throws passes through there.
  void OnDialogChange(NUVDialog&, NUVDialogChange iChange, int) override {
    if (iChange == _Change) _Action();
  }

 private:
  NUVDialogChange _Change;
  std::function<void()> _Action;
};

}  // namespace

// An observer told of a refill reads the rows and the filter they give
// together: before the refill at the content notice, after it at the
// selection's.
TEST_F(NUVFecComboTest, SetFilters_ObserverReadsRowsAndFiltersOfOneState) {
  // Filled and picked before an observer is set, so that seen holds only the notices of the two
  // later refills.
  _Combo.SetFilters(Filters({"", "A", "B"}));
  ASSERT_EQ(S_OK, _Combo.UserSelectRow(2));
  std::vector<std::string> seen;
  auto read = [&] {
    seen.push_back(_Combo.GetLine(_Combo.GetSelect()).ConvertToUTF8() + "=" + Selected() + "/" +
                   std::to_string(_Combo.GetVisibleTextHeight()));
  };
  NUVComboObserver content(NUVDialogChange::Content, read);
  _Combo.SetObserver(&content);
  // At the content notice the old state must be whole: B at row 2 with height 3. A combo already
  // refilled would have height 4.
  _Combo.SetFilters(Filters({"", "B", "C", "D"}));
  NUVComboObserver selection(NUVDialogChange::Selection, read);
  _Combo.SetObserver(&selection);
  // Here the old state has four rows, so height 3 shows that the new rows, filters and height are
  // in place when the selection is announced.
  _Combo.SetFilters(Filters({"", "C", "B"}));
  // The observers are locals and the combo outlives them.
  _Combo.SetObserver(nullptr);
  EXPECT_THAT(seen, ElementsAre("B=B/3", "B=B/3"));
}

TEST_F(NUVFecComboTest, SetFilters_ObserverThatThrowsAtTheContentNotice_LeavesTheComboAsItWas) {
  _Combo.SetFilters(Filters({"", "A", "B"}));
  ASSERT_EQ(S_OK, _Combo.UserSelectRow(2));
  NUVComboObserver observer(NUVDialogChange::Content, [] { throw NUVComboObserverError(); });
  _Combo.SetObserver(&observer);
  // The content notice comes before anything is changed, so a throw there leaves rows, selection,
  // filter and height as they were.
  EXPECT_THROW(_Combo.SetFilters(Filters({"", "C"})), NUVComboObserverError);
  _Combo.SetObserver(nullptr);
  EXPECT_THAT(Rows(), ElementsAre("Every one", "A", "B"));
  EXPECT_EQ(2, _Combo.GetSelect());
  EXPECT_EQ("B", Selected());
  EXPECT_EQ(3, _Combo.GetVisibleTextHeight());
}

TEST_F(NUVFecComboTest, SetFilters_ObserverThatThrowsAtTheSelection_FindsTheComboRefilled) {
  _Combo.SetFilters(Filters({"", "A", "B"}));
  NUVComboObserver observer(NUVDialogChange::Selection, [] { throw NUVComboObserverError(); });
  _Combo.SetObserver(&observer);
  // By the selection notice the refill is complete, so the throw undoes nothing. The notice comes
  // even though row 0 was selected before too.
  EXPECT_THROW(_Combo.SetFilters(Filters({"", "C", "D", "E"})), NUVComboObserverError);
  _Combo.SetObserver(nullptr);
  EXPECT_THAT(Rows(), ElementsAre("Every one", "C", "D", "E"));
  EXPECT_EQ("", Selected());
  EXPECT_EQ(4, _Combo.GetVisibleTextHeight());
}
