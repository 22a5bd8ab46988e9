// Tests of the toolkit's combo box: rows, selection, visible height and what
// a person's pick sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NUVDlgCombo.h"

namespace {

// The rows of iCombo as UTF-8.
std::vector<std::string> RowsOf(const NUVDlgCombo& iCombo) {
  std::vector<std::string> rows;
  for (int r = 0; r < iCombo.GetLineCount(); ++r) rows.push_back(iCombo.GetLine(r).ConvertToUTF8());
  return rows;
}

// A combo that records, for each selection notification it receives from
// itself, the selected row at that moment.
class ListeningCombo : public NUVDlgCombo {
 public:
  // The callback is registered on the combo itself, for its own notification. The cast turns a
  // pointer to a ListeningCombo method into the base method type that AddAnalyseNotificationCB
  // takes, which holds only because the receiver, this, really is a ListeningCombo.
  explicit ListeningCombo(NUVDialog* iParent) : NUVDlgCombo(iParent, "StatusFilter") {
    AddAnalyseNotificationCB(this, GetComboSelectNotification(),
                             static_cast<NUVCommandMethod>(&ListeningCombo::OnSelect), nullptr);
  }

  // One entry per callback, in calling order, so an empty vector means that no notification
  // arrived.
  std::vector<int> _Picks;

 private:
  void OnSelect(NUVCommand* iSender, NUVNotification* iNotification, void*) {
    EXPECT_EQ(iSender, this);
    EXPECT_EQ(iNotification, GetComboSelectNotification());
    // Reading the selection inside the callback, not after it, is what lets a test tell whether
    // the row changed before the notification went out.
    _Picks.push_back(GetSelect());
  }
};

class NUVDlgComboState : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it. Position -1 appends, so
  // the rows end up in the order of the list given.
  void AddRows(std::initializer_list<const char*> iTexts) {
    for (const char* text : iTexts) ASSERT_EQ(_Combo.SetLine(text, -1, 64), S_OK);
  }

  // The window is declared before the combo because the combo is built with its address; members
  // are destroyed in reverse, so the window also outlives the combo.
  NUVDialog _Window{nullptr, "LinksWindow"};
  ListeningCombo _Combo{&_Window};
};

// --- rows ---

TEST_F(NUVDlgComboState, StartsEmptyWithNothingSelected) {
  EXPECT_EQ(_Combo.GetLineCount(), 0);
  EXPECT_EQ(_Combo.GetSelect(), -1);
  EXPECT_EQ(_Combo.GetVisibleTextHeight(), 0);
  EXPECT_EQ(_Combo.GetParent(), &_Window);
}

TEST_F(NUVDlgComboState, SetLineAppendsRowsInOrder) {
  AddRows({"All", "OK", "Broken"});
  EXPECT_EQ(RowsOf(_Combo), (std::vector<std::string>{"All", "OK", "Broken"}));
}

TEST_F(NUVDlgComboState, SetLineInsertsBeforeTheRowGivenOrAtTheEnd) {
  AddRows({"OK", "Missing"});
  // Starting from OK, Missing: position 0 gives All, OK, Missing; position 2 puts Broken before
  // Missing; position 4 equals the row count by then and so appends.
  ASSERT_EQ(_Combo.SetLine("All", 0), S_OK);
  ASSERT_EQ(_Combo.SetLine("Broken", 2), S_OK);
  ASSERT_EQ(_Combo.SetLine("Unknown", 4), S_OK);
  EXPECT_EQ(RowsOf(_Combo),
            (std::vector<std::string>{"All", "OK", "Broken", "Missing", "Unknown"}));
}

TEST_F(NUVDlgComboState, InsertingAboveTheSelectedRowKeepsTheSameTextSelected) {
  AddRows({"OK", "Broken"});
  _Combo.SetSelect(1);
  _Combo.SetLine("All", 0);
  // Broken was row 1 and the insertion at 0 pushed it to row 2, so the stored index has to move
  // with the text.
  EXPECT_EQ(_Combo.GetSelect(), 2);
  _Combo.SetLine("Missing", 3);  // below: the selection stays where it is
  EXPECT_EQ(_Combo.GetSelect(), 2);
  EXPECT_EQ(_Combo.GetLine(_Combo.GetSelect()), NUVUnicodeString("Broken"));
}

TEST_F(NUVDlgComboState, SetLineAtAPositionOutsideTheRowsChangesNothing) {
  AddRows({"OK"});
  // With one row, 0 and 1 are valid positions and -1 means the end, so 2 and -2 are the nearest
  // refused values on each side.
  EXPECT_EQ(_Combo.SetLine("X", 2), E_INVALIDARG);
  EXPECT_EQ(_Combo.SetLine("X", -2), E_INVALIDARG);
  EXPECT_EQ(RowsOf(_Combo), (std::vector<std::string>{"OK"}));
}

TEST_F(NUVDlgComboState, GetLineOutsideTheRowsIsEmpty) {
  AddRows({"OK"});
  // Here -1 is simply outside the rows; it does not mean the last row, although SetLine takes it
  // as the end.
  EXPECT_TRUE(_Combo.GetLine(-1).IsNull());
  EXPECT_TRUE(_Combo.GetLine(1).IsNull());
}

TEST_F(NUVDlgComboState, ClearLineEmptiesAndUnselects) {
  AddRows({"All", "OK"});
  _Combo.SetSelect(1);
  _Combo.ClearLine();
  EXPECT_EQ(_Combo.GetLineCount(), 0);
  EXPECT_EQ(_Combo.GetSelect(), -1);
}

// --- selection ---

TEST_F(NUVDlgComboState, SetSelectSelectsWithoutNotifyingUnlessAsked) {
  AddRows({"All", "OK", "Broken"});
  // The second argument decides whether the callbacks run: 0 selects silently, 1 also sends the
  // notification.
  ASSERT_EQ(_Combo.SetSelect(2, 0), S_OK);
  EXPECT_EQ(_Combo.GetSelect(), 2);
  EXPECT_TRUE(_Combo._Picks.empty());

  ASSERT_EQ(_Combo.SetSelect(1, 1), S_OK);
  EXPECT_EQ(_Combo._Picks, (std::vector<int>{1}));
}

TEST_F(NUVDlgComboState, SetSelectOutsideTheRowsChangesNothing) {
  AddRows({"All", "OK"});
  _Combo.SetSelect(1);
  // The calls ask for a notification, so the empty _Picks below shows that a refused selection
  // sends none.
  EXPECT_EQ(_Combo.SetSelect(2, 1), E_INVALIDARG);
  EXPECT_EQ(_Combo.SetSelect(-1, 1), E_INVALIDARG);
  EXPECT_EQ(_Combo.GetSelect(), 1);
  EXPECT_TRUE(_Combo._Picks.empty());
}

TEST_F(NUVDlgComboState, RowZeroOfAnEmptyComboIsAcceptedAndSelectsNothing) {
  // Row 0 is a special case on an empty combo: the call succeeds but the selection stays -1. Row 1
  // gets no such exception.
  ASSERT_EQ(_Combo.SetSelect(0, 0), S_OK);
  EXPECT_EQ(_Combo.GetSelect(), -1);
  EXPECT_EQ(_Combo.SetSelect(1, 0), E_INVALIDARG);
}

// --- visible text height ---

TEST_F(NUVDlgComboState, VisibleTextHeightOfZeroIsAcceptedOnAnEmptyCombo) {
  ASSERT_EQ(_Combo.SetVisibleTextHeight(0), S_OK);
  EXPECT_EQ(_Combo.GetVisibleTextHeight(), 0);
}

TEST_F(NUVDlgComboState, VisibleTextHeightIsKeptAndANegativeOneRefused) {
  AddRows({"All", "OK", "Broken"});
  ASSERT_EQ(_Combo.SetVisibleTextHeight(3), S_OK);
  // The refused value must leave the earlier 3 in place, not reset it to 0.
  EXPECT_EQ(_Combo.SetVisibleTextHeight(-1), E_INVALIDARG);
  EXPECT_EQ(_Combo.GetVisibleTextHeight(), 3);
}

// --- what a person does ---

TEST_F(NUVDlgComboState, PickingARowSelectsItBeforeTheCallbackRuns) {
  AddRows({"All", "OK", "Broken"});
  ASSERT_EQ(_Combo.UserSelectRow(2), S_OK);
  ASSERT_EQ(_Combo.UserSelectRow(0), S_OK);
  EXPECT_EQ(_Combo.GetSelect(), 0);
  // Had the callback run before the selection changed, it would have recorded the previous rows,
  // -1 and 2, instead of 2 and 0.
  EXPECT_EQ(_Combo._Picks, (std::vector<int>{2, 0}));
}

TEST_F(NUVDlgComboState, PickingARowOutsideTheComboDoesNothing) {
  AddRows({"All"});
  _Combo.SetSelect(0);
  EXPECT_EQ(_Combo.UserSelectRow(1), E_INVALIDARG);
  EXPECT_EQ(_Combo.UserSelectRow(-1), E_INVALIDARG);
  EXPECT_EQ(_Combo.GetSelect(), 0);
  EXPECT_TRUE(_Combo._Picks.empty());
}

TEST_F(NUVDlgComboState, PickingInAnEmptyComboDoesNothing) {
  // Stricter than SetSelect, which accepts row 0 of an empty combo: a person cannot pick a row
  // that is not there.
  EXPECT_EQ(_Combo.UserSelectRow(0), E_INVALIDARG);
  EXPECT_TRUE(_Combo._Picks.empty());
}

// --- copies ---

TEST_F(NUVDlgComboState, ACopyHasTheStateButNeitherTheNotificationNorTheCallbacks) {
  AddRows({"All", "OK"});
  _Combo.SetSelect(1);
  _Combo.SetVisibleTextHeight(2);

  // The copy is a plain NUVDlgCombo made from the base part of _Combo. A callback carried over
  // would still have _Combo as its receiver, so a pick in the copy would show up in _Combo._Picks.
  NUVDlgCombo copy(_Combo);

  EXPECT_EQ(copy.GetParent(), &_Window);
  EXPECT_EQ(RowsOf(copy), (std::vector<std::string>{"All", "OK"}));
  EXPECT_EQ(copy.GetSelect(), 1);
  EXPECT_EQ(copy.GetVisibleTextHeight(), 2);
  EXPECT_NE(copy.GetComboSelectNotification(), _Combo.GetComboSelectNotification());
  copy.UserSelectRow(0);
  EXPECT_TRUE(_Combo._Picks.empty());
  EXPECT_EQ(_Combo.GetSelect(), 1);
}

TEST_F(NUVDlgComboState, AssignmentCopiesTheStateAndKeepsTheTargetsCallbacks) {
  NUVDlgCombo source(&_Window, "Other");
  source.SetLine("x");
  source.SetLine("y");
  source.SetSelect(1);
  source.SetVisibleTextHeight(2);

  // The cast selects the base class assignment, since the one generated for ListeningCombo hides
  // it and takes only another ListeningCombo. _Picks is therefore untouched.
  static_cast<NUVDlgCombo&>(_Combo) = source;

  EXPECT_EQ(_Combo.GetIdentifier(), NUVString("StatusFilter"));
  EXPECT_EQ(RowsOf(_Combo), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(_Combo.GetSelect(), 1);
  EXPECT_EQ(_Combo.GetVisibleTextHeight(), 2);
  // One entry, 0, shows that the callback registered before the assignment still runs and sees the
  // newly copied rows.
  _Combo.UserSelectRow(0);
  EXPECT_EQ(_Combo._Picks, (std::vector<int>{0}));
}

}  // namespace
