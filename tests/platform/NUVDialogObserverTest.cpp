// Tests of the toolkit's observer seam: what a front end hears of a list's,
// a combo's and a dialog's changes, and that a refill of any size is one
// notification.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "NUVCaseName.h"
#include "NUVDialogObserver.h"
#include "NUVDlgCombo.h"
#include "NUVDlgMultiList.h"

namespace {

// Records what it hears.
class Recorder : public NUVDialogObserver {
 public:
  void OnDialogChange(NUVDialog& iDialog, NUVDialogChange iChange, int iIndex) override {
    Heard.emplace_back(iChange, iIndex);
    From = &iDialog;
  }
  int Count(NUVDialogChange iChange) const {
    int n = 0;
    for (const auto& heard : Heard) n += heard.first == iChange ? 1 : 0;
    return n;
  }
  std::vector<std::pair<NUVDialogChange, int>> Heard;
  NUVDialog* From = nullptr;
};

class NUVDialogObserverList : public ::testing::Test {
 protected:
  void SetUp() override {
    const NUVUnicodeString titles[] = {"Document", "Status", "Element"};
    ASSERT_EQ(_List.SetColumnTitles(3, titles), S_OK);
    _List.SetObserver(&_Recorder);
  }
  void TearDown() override { _List.SetObserver(nullptr); }

  void Refill(int iRows) {
    _List.ClearLine();
    for (int line = 1; line <= iRows; ++line) {
      for (int column = 0; column < 3; ++column) {
        ASSERT_EQ(_List.SetColumnItem(column, "text", line), S_OK);
      }
    }
  }

  NUVDlgMultiList _List{nullptr, "Links"};
  Recorder _Recorder;
};

TEST_F(NUVDialogObserverList, ARefillOfManyRows_IsOneNotificationUntilTheContentIsShown) {
  Refill(10000);
  Refill(10000);
  EXPECT_EQ(_Recorder.Heard.size(), 1u);
  EXPECT_EQ(_Recorder.Count(NUVDialogChange::Content), 1);
  EXPECT_EQ(_Recorder.From, &_List);

  _List.ContentShown();
  ASSERT_EQ(_List.SetColumnItem(1, "changed", 5), S_OK);
  ASSERT_EQ(_List.SetColumnItem(2, "changed", 6), S_OK);
  EXPECT_EQ(_Recorder.Count(NUVDialogChange::Content), 2);
  EXPECT_EQ(_List.GetColumnItem(1, 4).ConvertToUTF8(), "changed");
}

TEST_F(NUVDialogObserverList, ARowOfCellsSetAtOnce_IsAContentChangeOnceTheContentIsShown) {
  Refill(3);
  _List.ContentShown();
  NUVUnicodeString texts[] = {"a", "b"};
  ASSERT_EQ(_List.SetColumnItems(1, 2, texts, 2), S_OK);
  EXPECT_EQ(_Recorder.Count(NUVDialogChange::Content), 2);
  EXPECT_EQ(_List.GetColumnItem(2, 1).ConvertToUTF8(), "b");
}

TEST_F(NUVDialogObserverList, CallerErrors_ChangeNothingAndTellNothing) {
  EXPECT_EQ(_List.SetColumnItem(3, "x", 1), E_INVALIDARG);
  EXPECT_EQ(_List.SetColumnItem(0, "x", 2), E_INVALIDARG);
  EXPECT_EQ(_List.SetColumnVisibility(5, NUVDlgMultiList::ColumnHidden), E_INVALIDARG);
  EXPECT_EQ(_List.SetSortIndicator(3, 1), E_INVALIDARG);
  EXPECT_EQ(_List.SetSortIndicator(0, 0), E_INVALIDARG);
  EXPECT_TRUE(_Recorder.Heard.empty());
}

TEST_F(NUVDialogObserverList, VisibilitySelectionSortIndicatorAndTitle_AreToldAfterTheChange) {
  Refill(4);
  _List.ContentShown();
  _Recorder.Heard.clear();

  ASSERT_EQ(_List.SetColumnVisibility(2, NUVDlgMultiList::ColumnHidden), S_OK);
  const int rows[] = {1, 3};
  ASSERT_EQ(_List.SetSelect(rows, 2, 1), S_OK);
  _List.ClearSelect();
  ASSERT_EQ(_List.SetSortIndicator(1, -1), S_OK);
  ASSERT_EQ(_List.SetSortIndicator(1, -1), S_OK);  // the same: nothing to tell
  _List.SetTitle("Links of Engine.product");

  const std::vector<std::pair<NUVDialogChange, int>> expected{
      {NUVDialogChange::ColumnVisibility, 2},
      {NUVDialogChange::Selection, -1},
      {NUVDialogChange::Selection, -1},
      {NUVDialogChange::SortIndicator, -1},
      {NUVDialogChange::Title, -1}};
  EXPECT_EQ(_Recorder.Heard, expected);
  EXPECT_EQ(_List.GetSortIndicatorColumn(), 1);
  EXPECT_EQ(_List.GetSortIndicatorDirection(), -1);
}

TEST_F(NUVDialogObserverList, NewColumns_AreAContentChangeAndTakeTheSortIndicatorAway) {
  ASSERT_EQ(_List.SetSortIndicator(0, 1), S_OK);
  const NUVUnicodeString titles[] = {"A", "B"};
  ASSERT_EQ(_List.SetColumnTitles(2, titles), S_OK);
  EXPECT_EQ(_Recorder.Count(NUVDialogChange::Content), 1);
  EXPECT_EQ(_List.GetSortIndicatorColumn(), -1);
}

TEST_F(NUVDialogObserverList, WithoutAnObserver_NothingIsTold) {
  _List.SetObserver(nullptr);
  Refill(100);
  _List.SetTitle("Links");
  ASSERT_EQ(_List.SetSortIndicator(2, 1), S_OK);
  // A new observer hears the next change.
  _List.SetObserver(&_Recorder);
  Refill(1);
  EXPECT_EQ(_Recorder.Heard.size(), 1u);
}

TEST(NUVDialogObserverCombo, RowsAreOneNotificationAndTheSelectionIsTold) {
  Recorder recorder;  // made first: it outlives the combo, whatever ends the test
  NUVDlgCombo combo(nullptr, "Status");
  combo.SetObserver(&recorder);
  combo.ClearLine();
  for (int k = 0; k < 1000; ++k) ASSERT_EQ(combo.SetLine("value"), S_OK);
  EXPECT_EQ(combo.SetLine("value", 5000), E_INVALIDARG);
  ASSERT_EQ(combo.SetSelect(3), S_OK);
  ASSERT_EQ(combo.UserSelectRow(4), S_OK);
  EXPECT_EQ(recorder.Count(NUVDialogChange::Content), 1);
  EXPECT_EQ(recorder.Count(NUVDialogChange::Selection), 2);
  combo.SetObserver(nullptr);
}

TEST(NUVDialogObserverLifetime, TheObserverHearsTheDestruction) {
  Recorder recorder;
  {
    auto list = std::make_unique<NUVDlgMultiList>(nullptr, "Links");
    list->SetObserver(&recorder);
  }
  ASSERT_EQ(recorder.Heard.size(), 1u);
  EXPECT_EQ(recorder.Heard.front().first, NUVDialogChange::Destroyed);
}

// An observer that changes the columns or the rows while it is told of a
// change: the toolkit stops with a message that names the call, rather than
// write through the places it computed before it notified.
struct NUVObserverChange {
  const char* name;
  void (*change)(NUVDlgMultiList& ioList);
  const char* message;
  friend void PrintTo(const NUVObserverChange& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

// Makes its change when it hears iOn (Content unless told otherwise).
class ChangingObserver : public NUVDialogObserver {
 public:
  explicit ChangingObserver(void (*iChange)(NUVDlgMultiList&),
                            NUVDialogChange iOn = NUVDialogChange::Content)
      : _Change(iChange), _On(iOn) {}
  void OnDialogChange(NUVDialog& iDialog, NUVDialogChange iChange, int) override {
    if (iChange == _On) _Change(static_cast<NUVDlgMultiList&>(iDialog));
  }

 private:
  void (*_Change)(NUVDlgMultiList&);
  NUVDialogChange _On;
};

class NUVDialogObserverChangeDeathTest : public ::testing::TestWithParam<NUVObserverChange> {};

TEST_P(NUVDialogObserverChangeDeathTest, ChangeFromTheNotification_StopsNamingTheCall) {
  NUVDlgMultiList list(nullptr, "Links");
  const NUVUnicodeString titles[] = {"Document", "Status", "Element"};
  ASSERT_EQ(list.SetColumnTitles(3, titles), S_OK);
  for (int line = 1; line <= 4; ++line) ASSERT_EQ(list.SetColumnItem(2, "text", line), S_OK);
  ChangingObserver observer(GetParam().change);
  list.SetObserver(&observer);
  // The refill of a cell tells the observer first.
  EXPECT_DEATH(list.SetColumnItem(2, "other", 4), GetParam().message);
  list.SetObserver(nullptr);
}

// The Detached notice is told as the others are: the observer that hears it
// is refused the same changes.
TEST_P(NUVDialogObserverChangeDeathTest, ChangeFromTheDetachedNotice_StopsNamingTheCall) {
  NUVDlgMultiList list(nullptr, "Links");
  const NUVUnicodeString titles[] = {"Document", "Status", "Element"};
  ASSERT_EQ(list.SetColumnTitles(3, titles), S_OK);
  for (int line = 1; line <= 4; ++line) ASSERT_EQ(list.SetColumnItem(2, "text", line), S_OK);
  ChangingObserver observer(GetParam().change, NUVDialogChange::Detached);
  Recorder next;
  list.SetObserver(&observer);
  EXPECT_DEATH(list.SetObserver(&next), GetParam().message);
  list.SetObserver(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, NUVDialogObserverChangeDeathTest,
    ::testing::Values(
        NUVObserverChange{"SetColumnTitles",
                          [](NUVDlgMultiList& ioList) {
                            const NUVUnicodeString title("One");
                            ioList.SetColumnTitles(1, &title);
                          },
                          "NUVDlgMultiList::SetColumnTitles called from the observer of dialog "
                          "object \"Links\""},
        NUVObserverChange{"ClearLine", [](NUVDlgMultiList& ioList) { ioList.ClearLine(); },
                          "NUVDlgMultiList::ClearLine called from the observer"},
        NUVObserverChange{"SetColumnItem",
                          [](NUVDlgMultiList& ioList) { ioList.SetColumnItem(0, "x", 1); },
                          "NUVDlgMultiList::SetColumnItems called from the observer"},
        NUVObserverChange{"ReserveLines", [](NUVDlgMultiList& ioList) { ioList.ReserveLines(9); },
                          "NUVDlgMultiList::ReserveLines called from the observer"}),
    NUVCaseName());

// The same calls on another dialog object from an observer are the
// observer's to make: only the dialog object being told is refused.
TEST(NUVDialogObserverChange, ChangeOfAnotherListFromTheNotification_IsMade) {
  NUVDlgMultiList list(nullptr, "Links");
  NUVDlgMultiList other(nullptr, "Other");
  const NUVUnicodeString title("One");
  ASSERT_EQ(list.SetColumnTitles(1, &title), S_OK);
  ASSERT_EQ(other.SetColumnTitles(1, &title), S_OK);
  static NUVDlgMultiList* target = nullptr;
  target = &other;
  ChangingObserver observer([](NUVDlgMultiList&) { target->SetColumnItem(0, "copied", 1); });
  list.SetObserver(&observer);
  ASSERT_EQ(list.SetColumnItem(0, "text", 1), S_OK);
  list.SetObserver(nullptr);
  EXPECT_EQ(other.GetColumnItem(0, 0).ConvertToUTF8(), "copied");
  EXPECT_EQ(list.GetColumnItem(0, 0).ConvertToUTF8(), "text");
}

TEST(NUVDialogObserverLifetime, AnObserverSetOverAnotherDetachesIt) {
  Recorder first, second;
  NUVDlgMultiList list(nullptr, "Links");
  const NUVUnicodeString titles[] = {"Document"};
  ASSERT_EQ(list.SetColumnTitles(1, titles), S_OK);
  list.SetObserver(&first);
  list.SetObserver(&first);  // the same again: nothing to tell
  EXPECT_TRUE(first.Heard.empty());
  list.SetObserver(&second);
  ASSERT_EQ(first.Heard.size(), 1u);
  EXPECT_EQ(first.Heard.front().first, NUVDialogChange::Detached);
  EXPECT_EQ(first.From, &list);
  // Only the observer in place hears the next change; leaving tells nobody.
  ASSERT_EQ(list.SetColumnItem(0, "text", 1), S_OK);
  EXPECT_EQ(first.Heard.size(), 1u);
  EXPECT_EQ(second.Count(NUVDialogChange::Content), 1);
  list.SetObserver(nullptr);
  EXPECT_EQ(second.Count(NUVDialogChange::Detached), 0);
  EXPECT_EQ(list.GetObserver(), nullptr);
}

// A combo's rows changed from its observer: stopped as a list's are, rather
// than inserted at a place computed before the notice.
struct NUVComboChange {
  const char* name;
  void (*change)(NUVDlgCombo& ioCombo);
  const char* message;
  friend void PrintTo(const NUVComboChange& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVDialogObserverComboChangeDeathTest : public ::testing::TestWithParam<NUVComboChange> {};

class ComboChangingObserver : public NUVDialogObserver {
 public:
  explicit ComboChangingObserver(void (*iChange)(NUVDlgCombo&)) : _Change(iChange) {}
  void OnDialogChange(NUVDialog& iDialog, NUVDialogChange iChange, int) override {
    if (iChange == NUVDialogChange::Content) _Change(static_cast<NUVDlgCombo&>(iDialog));
  }

 private:
  void (*_Change)(NUVDlgCombo&);
};

TEST_P(NUVDialogObserverComboChangeDeathTest, ChangeFromTheNotification_StopsNamingTheCall) {
  NUVDlgCombo combo(nullptr, "Status");
  for (int k = 0; k < 3; ++k) ASSERT_EQ(combo.SetLine("value"), S_OK);
  ComboChangingObserver observer(GetParam().change);
  combo.SetObserver(&observer);
  // Inserted before the last row: the combo tells its observer first.
  EXPECT_DEATH(combo.SetLine("inserted", 2), GetParam().message);
  combo.SetObserver(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, NUVDialogObserverComboChangeDeathTest,
    ::testing::Values(
        NUVComboChange{"ClearLine", [](NUVDlgCombo& ioCombo) { ioCombo.ClearLine(); },
                       "NUVDlgCombo::ClearLine called from the observer of dialog object "
                       "\"Status\""},
        NUVComboChange{"SetLine", [](NUVDlgCombo& ioCombo) { ioCombo.SetLine("x", 0); },
                       "NUVDlgCombo::SetLine called from the observer"},
        NUVComboChange{"Assignment",
                       [](NUVDlgCombo& ioCombo) { ioCombo = NUVDlgCombo(nullptr, "Empty"); },
                       "NUVDlgCombo::operator= called from the observer"}),
    NUVCaseName());

// A dialog object destroyed by its own observer while it is told of a
// change: the code that notified goes on with it (a combo's selection, for
// one, then calls the callbacks), so the destruction stops the process.
struct NUVDestruction {
  const char* name;
  NUVDialogChange on;
  // Makes a dialog object named "Doomed" whose observer is iObserver, then
  // the change that tells it iObserver's notice.
  void (*run)(NUVDialogObserver& iObserver, std::unique_ptr<NUVDialog>& ioDialog);
  friend void PrintTo(const NUVDestruction& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class DestroyingObserver : public NUVDialogObserver {
 public:
  DestroyingObserver(NUVDialogChange iOn, std::unique_ptr<NUVDialog>& ioDialog)
      : _On(iOn), _Dialog(ioDialog) {}
  void OnDialogChange(NUVDialog&, NUVDialogChange iChange, int) override {
    if (iChange == _On) _Dialog.reset();
  }

 private:
  NUVDialogChange _On;
  std::unique_ptr<NUVDialog>& _Dialog;
};

class NUVDialogObserverDestructionDeathTest : public ::testing::TestWithParam<NUVDestruction> {};

TEST_P(NUVDialogObserverDestructionDeathTest, DestroyedFromItsNotice_StopsNamingTheObject) {
  EXPECT_DEATH(
      {
        std::unique_ptr<NUVDialog> dialog;
        DestroyingObserver observer(GetParam().on, dialog);
        GetParam().run(observer, dialog);
      },
      "dialog object \"Doomed\" destroyed from its observer while it is told of a change");
}

INSTANTIATE_TEST_SUITE_P(
    Notices, NUVDialogObserverDestructionDeathTest,
    ::testing::Values(
        NUVDestruction{"ComboSelection", NUVDialogChange::Selection,
                       [](NUVDialogObserver& iObserver, std::unique_ptr<NUVDialog>& ioDialog) {
                         auto* combo = new NUVDlgCombo(nullptr, "Doomed");
                         ioDialog.reset(combo);
                         combo->SetLine("value");
                         combo->SetObserver(&iObserver);
                         combo->UserSelectRow(0);
                       }},
        NUVDestruction{"ListContent", NUVDialogChange::Content,
                       [](NUVDialogObserver& iObserver, std::unique_ptr<NUVDialog>& ioDialog) {
                         auto* list = new NUVDlgMultiList(nullptr, "Doomed");
                         ioDialog.reset(list);
                         const NUVUnicodeString title("One");
                         list->SetColumnTitles(1, &title);
                         list->SetObserver(&iObserver);
                         list->SetColumnItem(0, "text", 1);
                       }},
        NUVDestruction{"Detached", NUVDialogChange::Detached,
                       [](NUVDialogObserver& iObserver, std::unique_ptr<NUVDialog>& ioDialog) {
                         static Recorder next;
                         auto* list = new NUVDlgMultiList(nullptr, "Doomed");
                         ioDialog.reset(list);
                         list->SetObserver(&iObserver);
                         list->SetObserver(&next);
                       }}),
    NUVCaseName());

// An observer that throws: the exception passes through the call that
// notified, and the dialog object is as the notice left it: after Content
// the content as it was, told again at the next change; after Detached the
// new observer in place. A change from outside is then made as usual.
class ThrowingObserver : public NUVDialogObserver {
 public:
  explicit ThrowingObserver(NUVDialogChange iOn) : _On(iOn) {}
  void OnDialogChange(NUVDialog&, NUVDialogChange iChange, int) override {
    ++Heard;
    if (iChange == _On) throw std::runtime_error("from the observer");
  }
  int Heard = 0;

 private:
  NUVDialogChange _On;
};

TEST(NUVDialogObserverThrow, ThrowFromTheContentNotice_LeavesTheCellsAndTellsAgain) {
  ThrowingObserver observer(NUVDialogChange::Content);
  NUVDlgMultiList list(nullptr, "Links");
  const NUVUnicodeString title("One");
  ASSERT_EQ(list.SetColumnTitles(1, &title), S_OK);
  ASSERT_EQ(list.SetColumnItem(0, "before", 1), S_OK);
  list.SetObserver(&observer);
  EXPECT_THROW(list.SetColumnItem(0, "after", 1), std::runtime_error);
  EXPECT_EQ(list.GetColumnItem(0, 0).ConvertToUTF8(), "before");
  EXPECT_THROW(list.SetColumnItem(0, "after", 1), std::runtime_error);
  EXPECT_EQ(observer.Heard, 2);
  list.SetObserver(nullptr);
  ASSERT_EQ(list.SetColumnItem(0, "after", 1), S_OK);
  EXPECT_EQ(list.GetColumnItem(0, 0).ConvertToUTF8(), "after");
}

TEST(NUVDialogObserverThrow, ThrowFromTheDetachedNotice_LeavesTheNewObserverInPlace) {
  ThrowingObserver first(NUVDialogChange::Detached);
  Recorder second;
  NUVDlgMultiList list(nullptr, "Links");
  const NUVUnicodeString title("One");
  ASSERT_EQ(list.SetColumnTitles(1, &title), S_OK);
  list.SetObserver(&first);
  EXPECT_THROW(list.SetObserver(&second), std::runtime_error);
  EXPECT_EQ(list.GetObserver(), &second);
  ASSERT_EQ(list.SetColumnItem(0, "text", 1), S_OK);
  EXPECT_EQ(second.Count(NUVDialogChange::Content), 1);
  EXPECT_EQ(first.Heard, 1);
  list.SetObserver(nullptr);
}

}  // namespace
