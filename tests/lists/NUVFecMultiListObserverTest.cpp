// The observer of a list told that its content is about to change (a
// refresh that rebuilds the shown lines): it finds the rows and the lines
// they show still of one state, and one that throws leaves the list as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "NUVDialogObserver.h"
#include "NUVFecListTest.h"

namespace {

struct NUVObserverError {};

// Runs iAction at each Content notice.
class NUVContentObserver : public NUVDialogObserver {
 public:
  explicit NUVContentObserver(std::function<void()> iAction) : _Action(std::move(iAction)) {}
  void OnDialogChange(NUVDialog&, NUVDialogChange iChange, int) override {
    if (iChange == NUVDialogChange::Content) _Action();
  }

 private:
  std::function<void()> _Action;
};

class NUVFecListObserverTest : public NUVFecListTest {
 protected:
  NUVFecListObserverTest() {
    AddLine({"a", "x"});
    AddLine({"b", "y"});
    AddLine({"c", "z"});
    _List.UpdateVisu(1);
    const int top = 0;
    _List.SetSelect(&top, 1, 1);
  }
  ~NUVFecListObserverTest() override { _List.SetObserver(nullptr); }

  // The first column of each selected line.
  std::vector<std::string> SelectedTexts() {
    std::vector<std::string> texts;
    const NUVListValNUVBaseUnknown_var lines = _List.GetSelectedLines();
    for (int k = 1; k <= lines.Size(); ++k) {
      texts.push_back(UTF8(static_cast<NUVFecTestLine*>(lines[k].Get())->GetColumnText(1)));
    }
    return texts;
  }
};

TEST_F(NUVFecListObserverTest, ContentNoticeOfARefresh_FindsTheRowsAndTheirLinesTogether) {
  std::vector<std::string> rows;
  std::vector<std::string> selected;
  NUVContentObserver observer([&] {
    rows = Rows();
    selected = SelectedTexts();
  });
  _List.SetObserver(&observer);
  _List.SetColumnFilter(1, "a");
  ASSERT_EQ(S_OK, _List.UpdateVisu(1));
  EXPECT_EQ(rows, (std::vector<std::string>{"c|z|-", "b|y|-", "a|x|-"}));
  EXPECT_EQ(selected, (std::vector<std::string>{"c"})) << "the selected row shows line c";
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a|x|-"}));
}

TEST_F(NUVFecListObserverTest, ContentNoticeThatThrows_LeavesTheListAsItWas) {
  bool armed = true;
  NUVContentObserver observer([&] {
    if (armed) throw NUVObserverError();
  });
  _List.SetObserver(&observer);
  _List.SetColumnFilter(1, "a");
  _List.SetOrderingColumn(-1);
  EXPECT_THROW(_List.UpdateVisu(1), NUVObserverError);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"c|z|-", "b|y|-", "a|x|-"}));
  EXPECT_EQ(SelectedTexts(), (std::vector<std::string>{"c"}));
  ExpectNoSortRunning();
  // Told again at the next refresh, which then shows the filter.
  armed = false;
  ASSERT_EQ(S_OK, _List.UpdateVisu(1));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a|x|-"}));
  EXPECT_EQ(SelectedTexts(), std::vector<std::string>{});
}

}  // namespace
