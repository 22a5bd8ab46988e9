// Tests of the browser's dialog: the combos filter the list, header clicks
// sort it, the selected link keeps its selection and its highlight in the
// editor, and the details pane asks the module's components.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "NUVFecCombo.h"
#include "NUVFecMultiList.h"
#include "NUVFrmEditor.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksCsvReader.h"
#include "NUVLinksDetails.h"
#include "NUVLinksErrorText.h"
#include "NUVLinksLine.h"
#include "NUVLinksModelObject.h"
#include "NUVLinksProduct.h"
#include "NUVLinksTable.h"
#include "NUVMsgCatalog.h"

namespace {

// Six links; the link type column is empty, the last link names no element.
constexpr const char* kLinks =
    "Pointing document,Pointed document,Link type,Status,Element\n"
    "Engine,Bolt,,OK,Bolt.1\n"
    "Engine,Nut,,Broken,Nut.1\n"
    "Gearbox,Bolt,,Not loaded,Bolt.2\n"
    "Gearbox,,,Broken,Gear.1\n"
    "Axle,Bolt,,Out of date,Bolt.3\n"
    "Axle,Notes,,OK,\n";

// Runs each test on a fresh dialog over the six links of kLinks: the reader fills _Table, _Product
// is built from it, and the dialog is created over both, so this order must stay. The tests then
// drive the dialog as a user would, picking filter rows, clicking headers and selecting rows, and
// read back the list, the title, the highlight and the details. Columns count from 1, list and
// combo rows from 0, and row 0 of a combo is its All row.
class BrowserDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    NUVLinksCsvReader reader;
    ASSERT_EQ(reader.ReadText(kLinks, "links.csv", _Table), std::nullopt);
    ASSERT_TRUE(_Product.Build(_Table, nullptr));
    _Dialog = NUVLinksBrowserDialog::Create(_Product, _Table, "links.csv", nullptr);
    ASSERT_NE(_Dialog, nullptr);
  }
  void TearDown() override {
    // TearDown runs even when an ASSERT in SetUp has failed, and after the test that releases the
    // dialog itself, hence the null check.
    if (_Dialog) _Dialog->Release();
    _Product.Clear();
    // The language is set by a static call and outlives the fixture; left on French, it would
    // change the texts that later tests expect.
    NUVMsgCatalog::SetLanguage(nullptr);
  }

  // The texts of column iColumn, top row first.
  std::vector<std::string> Column(int iColumn) const {
    std::vector<std::string> texts;
    const NUVFecMultiList& list = _Dialog->GetList();
    for (int r = 0; r < list.GetLineCount(); ++r) {
      // The list counts its columns from 0, the callers from 1: Column(4) reads item column 3, the
      // status.
      texts.push_back(list.GetColumnItem(iColumn - 1, r).ConvertToUTF8());
    }
    return texts;
  }

  // Looks up the combo row of iValue, then picks that row; an empty iValue finds the All row. A
  // failed ASSERT leaves only Pick, so the calling test goes on with the filters unchanged.
  void Pick(int iColumn, const char* iValue) {
    const int row = _Dialog->FindChoice(iColumn, iValue);
    ASSERT_GE(row, 0) << iValue;
    ASSERT_TRUE(SUCCEEDED(_Dialog->PickFilterRow(iColumn, row)));
  }

  NUVLinksTable _Table;
  NUVLinksProduct _Product;
  NUVLinksBrowserDialog* _Dialog = nullptr;  // holds one reference
};

TEST_F(BrowserDialog, StartsRankedByStatusBrokenFirst) {
  // The status sorts by a ranking of its own: by alphabet, Not loaded and OK would come before Out
  // of date.
  EXPECT_EQ(Column(4), (std::vector<std::string>{"Broken", "Broken", "Out of date", "Not loaded",
                                                 "OK", "OK"}));
  EXPECT_EQ(_Dialog->GetOrderingColumn(), 4);
  EXPECT_EQ(_Dialog->GetTitle().ConvertToUTF8(),
            "Links of links.csv: 6 links, 6 shown; ordered by Status, ascending");
}

TEST_F(BrowserDialog, EmptyColumnIsHiddenAndCannotBeSorted) {
  // Column 3 is empty in all six links, column 5 only in the last one, which is not enough to hide
  // it.
  EXPECT_FALSE(_Dialog->IsColumnShown(3));
  EXPECT_TRUE(_Dialog->IsColumnShown(5));
  EXPECT_EQ(_Dialog->ActivateHeader(3), E_INVALIDARG);
  EXPECT_EQ(_Dialog->GetOrderingColumn(), 4);
}

TEST_F(BrowserDialog, CombosOfferTheValuesOfTheirColumn) {
  NUVFecCombo& combo = _Dialog->GetCombo(1);
  // Engine, Gearbox and Axle, once each, and the All row make four. The values come sorted, not in
  // the order of the file.
  ASSERT_EQ(combo.GetLineCount(), 4);
  EXPECT_EQ(combo.GetLine(0).ConvertToUTF8(), "All");
  EXPECT_EQ(combo.GetLine(1).ConvertToUTF8(), "Axle");
  EXPECT_EQ(combo.GetLine(3).ConvertToUTF8(), "Gearbox");
}

TEST_F(BrowserDialog, ClosedCombosShowTheirPickWithoutTheirChoices) {
  for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
    EXPECT_EQ(_Dialog->GetPickedText(c).ConvertToUTF8(), "All") << "column " << c;
  }
  Pick(2, "Nut");
  EXPECT_EQ(_Dialog->GetPickedText(2).ConvertToUTF8(), "Nut");
  EXPECT_EQ(_Dialog->GetShownCount(), 1);
  // A combo asked for the first time offers the list's choices, its pick kept.
  const NUVListValNUVUnicodeString expected = _Dialog->GetList().GetPossibleFilters(5);
  NUVFecCombo& combo = _Dialog->GetCombo(5);
  ASSERT_EQ(combo.GetLineCount(), expected.Size());
  for (int r = 1; r < expected.Size(); ++r) EXPECT_EQ(combo.GetLine(r), expected[r + 1]);
  EXPECT_EQ(combo.GetSelect(), 0);
  EXPECT_EQ(_Dialog->GetCombo(2).GetSelectedFilter().ConvertToUTF8(), "Nut");
}

TEST_F(BrowserDialog, PickingAValueFiltersAndAllShowsEverythingAgain) {
  Pick(4, "Broken");
  // Rows 4 and 2 of the file are the broken ones. Adding Engine on column 1 then leaves row 2
  // alone, the link to Nut.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"Gearbox", "Engine"}));
  Pick(1, "Engine");
  EXPECT_EQ(Column(2), (std::vector<std::string>{"Nut"})) << "filters add up";
  Pick(4, "");
  Pick(1, "All");  // the "All" row by its label
  EXPECT_EQ(_Dialog->GetShownCount(), 6);
}

TEST_F(BrowserDialog, FindChoiceKnowsValuesTheAllRowAndNothingElse) {
  EXPECT_EQ(_Dialog->FindChoice(4, "Broken"), 1);
  EXPECT_EQ(_Dialog->FindChoice(4, ""), 0);
  EXPECT_EQ(_Dialog->FindChoice(4, "All"), 0);
  EXPECT_EQ(_Dialog->FindChoice(4, "broken"), -1) << "values match exactly";
  // The list has five columns, so column 6 has no choices to look in.
  EXPECT_EQ(_Dialog->FindChoice(6, "Broken"), -1);
}

TEST_F(BrowserDialog, AllRowSpeaksTheUsersLanguage) {
  NUVMsgCatalog::SetLanguage("fr");
  NUVListValNUVUnicodeString choices = _Dialog->GetChoices(4);
  _Dialog->GetCombo(4).SetFilters(choices);  // the combo makes its rows again
  EXPECT_EQ(_Dialog->GetCombo(4).GetLine(0).ConvertToUTF8(), "Tous");
  EXPECT_EQ(_Dialog->FindChoice(4, "Tous"), 0);
}

TEST_F(BrowserDialog, SecondClickOnAHeaderReversesTheOrder) {
  ASSERT_TRUE(SUCCEEDED(_Dialog->ActivateHeader(1)));
  EXPECT_EQ(_Dialog->GetOrderingColumn(), 1);
  EXPECT_EQ(Column(1).front(), "Axle");
  ASSERT_TRUE(SUCCEEDED(_Dialog->ActivateHeader(1)));
  // The sign carries the direction: -1 is column 1 descending, 1 is column 1 ascending.
  EXPECT_EQ(_Dialog->GetOrderingColumn(), -1);
  EXPECT_EQ(Column(1).front(), "Gearbox");
  EXPECT_EQ(_Dialog->GetTitle().ConvertToUTF8(),
            "Links of links.csv: 6 links, 6 shown; ordered by Pointing document, descending");
  ASSERT_TRUE(SUCCEEDED(_Dialog->ActivateHeader(4)));
  EXPECT_EQ(_Dialog->GetOrderingColumn(), 4) << "another header sorts ascending";
}

TEST_F(BrowserDialog, ReversedStatusOrderReversesTheRanking) {
  ASSERT_TRUE(SUCCEEDED(_Dialog->ActivateHeader(4)));
  // One click is enough, since the dialog starts ordered by column 4 ascending. A descending
  // alphabet would put Out of date first; here OK comes first.
  EXPECT_EQ(Column(4), (std::vector<std::string>{"OK", "OK", "Not loaded", "Out of date", "Broken",
                                                 "Broken"}));
}

TEST_F(BrowserDialog, SelectedLinkIsHighlightedInsideItsDocument) {
  ASSERT_TRUE(SUCCEEDED(_Dialog->SelectRow(1)));  // Engine -> Nut, broken
  ASSERT_NE(_Dialog->GetSelectedLink(), nullptr);
  // The path leads through the pointing document, Engine, to the element; the pointed document,
  // Nut, is not part of it.
  EXPECT_EQ(_Dialog->DescribeHighlight(), "Desk / Engine / Nut.1");
  EXPECT_EQ(_Dialog->GetHighlightResult(), S_OK);
  EXPECT_EQ(NUVLinksDetails::DescribeEditor(*_Dialog),
            "Highlighted in the editor: Desk / Engine / Nut.1");
}

TEST_F(BrowserDialog, SelectionFollowsItsLinkThroughANewOrder) {
  ASSERT_TRUE(SUCCEEDED(_Dialog->SelectRow(1)));
  ASSERT_TRUE(SUCCEEDED(_Dialog->ActivateHeader(2)));
  // Ascending, column 2 reads empty, Bolt, Bolt, Bolt, Notes, Nut, so the selected link moves from
  // row 1 to row 5.
  EXPECT_EQ(_Dialog->GetSelectedRow(), 5) << "Nut sorts last";
  EXPECT_EQ(Column(2)[5], "Nut");
  EXPECT_EQ(_Dialog->DescribeHighlight(), "Desk / Engine / Nut.1");
}

TEST_F(BrowserDialog, FilteringTheSelectedLinkOutTakesItsElementOutOfTheEditor) {
  ASSERT_TRUE(SUCCEEDED(_Dialog->SelectRow(1)));
  Pick(4, "OK");
  // The selected link is broken, so the OK filter hides it; the selection is dropped, not passed
  // to the row that takes its place.
  EXPECT_EQ(_Dialog->GetSelectedLink(), nullptr);
  EXPECT_EQ(_Dialog->GetSelectedRow(), -1);
  EXPECT_EQ(_Dialog->DescribeHighlight(), "");
}

TEST_F(BrowserDialog, UnselectingTakesTheElementOut) {
  ASSERT_TRUE(SUCCEEDED(_Dialog->SelectRow(0)));
  ASSERT_TRUE(SUCCEEDED(_Dialog->SelectRow(-1)));
  EXPECT_EQ(_Dialog->DescribeHighlight(), "");
  EXPECT_EQ(NUVLinksDetails::Describe(*_Dialog).front(), "No link selected.");
}

TEST_F(BrowserDialog, RowOutsideTheListIsRefused) {
  // Six links fill rows 0 to 5, so 6 is the first row outside. -1 is not an error but the way to
  // unselect.
  EXPECT_EQ(_Dialog->SelectRow(6), E_INVALIDARG);
  EXPECT_EQ(_Dialog->PickFilterRow(4, 9), E_INVALIDARG);
  EXPECT_EQ(_Dialog->GetSelectedRow(), -1);
}

TEST_F(BrowserDialog, LinkOfAWholeDocumentHasNothingToHighlight) {
  ASSERT_TRUE(SUCCEEDED(_Dialog->SelectRow(4)));  // Axle -> Notes, no element
  // Selecting the row succeeds although the highlight fails: the two results are kept apart.
  EXPECT_EQ(_Dialog->GetHighlightResult(), E_FAIL);
  EXPECT_EQ(_Dialog->DescribeHighlight(), "");
  EXPECT_EQ(NUVLinksDetails::DescribeEditor(*_Dialog),
            "Highlighted in the editor: nothing (the link names no element)");
  EXPECT_EQ(NUVLinksDetails::DescribeAdapter(*_Dialog),
            "Model link (to the whole document): Axle>Notes");
}

TEST_F(BrowserDialog, AdapterGivesTheModelLinkOfTheSelectedLink) {
  ASSERT_TRUE(SUCCEEDED(_Dialog->SelectRow(1)));
  EXPECT_EQ(NUVLinksDetails::DescribeAdapter(*_Dialog),
            "Model link (to an element): Engine>Nut#Nut.1");
  ASSERT_TRUE(SUCCEEDED(_Dialog->SelectRow(0)));  // Gearbox -> unknown document
  EXPECT_EQ(NUVLinksDetails::DescribeAdapter(*_Dialog),
            "Model link (to an element): none, the pointed document is unknown");
}

TEST_F(BrowserDialog, LinesGiveTheTextsOfTheirRowsTheFirstAsTheirDocumentsName) {
  const NUVListValNUVBaseUnknown_var& lines = _Product.GetLines();
  ASSERT_EQ(lines.Size(), _Table.GetRowCount());
  for (int r = 1; r <= lines.Size(); ++r) {
    // The lines are held by their base type and static_cast checks nothing at run time, so this is
    // valid only while the product's list holds NUVLinksLine objects.
    auto* line = static_cast<NUVLinksLine*>(static_cast<NUVFecMultiListLine*>(lines[r].Get()));
    for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
      EXPECT_EQ(line->GetColumnText(c), _Table.GetCell(r, c)) << "row " << r << ", column " << c;
    }
    ASSERT_NE(line->GetDocument(), nullptr);
    EXPECT_EQ(line->GetDocument()->GetName(), _Table.GetCell(r, 1));
  }
  // A copy is cleared, so that _Table still has the titles and widths to compare with.
  NUVLinksTable table = _Table;
  table.ClearRows();
  EXPECT_EQ(table.GetRowCount(), 0);
  EXPECT_EQ(table.GetRowCapacity(), 0u) << "the rows' memory goes too";
  EXPECT_EQ(table.GetTitle(4), _Table.GetTitle(4));
  EXPECT_EQ(table.GetWidth(5), _Table.GetWidth(5));
}

TEST_F(BrowserDialog, DeskRootNamesItsPropertyEditors) {
  EXPECT_EQ(NUVLinksDetails::DescribeDeskRoot(*_Dialog),
            "Property editors of the Desk root: NUVDocumentPropertyEditor, NUVStdPropEditor, "
            "NUVFmuPublishPropertyEditor, NUVZentaPropEditor");
}

TEST_F(BrowserDialog, EditorIsCurrentWhileTheDialogLives) {
  EXPECT_NE(NUVFrmEditor::GetCurrentEditor(), nullptr);
  _Dialog->Release();
  // Without this, TearDown would release the dialog a second time.
  _Dialog = nullptr;
  EXPECT_EQ(NUVFrmEditor::GetCurrentEditor(), nullptr);
}

}  // namespace
