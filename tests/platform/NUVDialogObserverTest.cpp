// Tests of the toolkit's observer seam: what a front end hears of a list's,
// a combo's and a dialog's changes, and that a refill of any size is one
// notification.
#include <gtest/gtest.h>

#include <memory>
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
};

class ChangingObserver : public NUVDialogObserver {
 public:
  explicit ChangingObserver(void (*iChange)(NUVDlgMultiList&)) : _Change(iChange) {}
  void OnDialogChange(NUVDialog& iDialog, NUVDialogChange iChange, int) override {
    if (iChange == NUVDialogChange::Content) _Change(static_cast<NUVDlgMultiList&>(iDialog));
  }

 private:
  void (*_Change)(NUVDlgMultiList&);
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

}  // namespace
