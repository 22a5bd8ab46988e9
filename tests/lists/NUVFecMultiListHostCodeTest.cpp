// Host lines whose own code calls back into the list that asks them for a
// text, drops itself from it, or throws: the list touches no freed line,
// loses and duplicates no line, and leaves its state as it was found.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "NUVCaseName.h"
#include "NUVFecListTest.h"

using ::testing::Each;
using ::testing::ElementsAre;

namespace {

// The exception a host line throws.
struct NUVFecHostError : std::runtime_error {
  NUVFecHostError() : std::runtime_error("host line failed") {}
};

// Where a line's own code runs: the filter step, the sort step or the refill.
struct NUVFecHostStep {
  const char* name;
  int filter;    // 1: a filter on column 2 that every line passes
  int ordering;  // the ordering column, 0 for none
  friend void PrintTo(const NUVFecHostStep& iStep, std::ostream* oOut) { *oOut << iStep.name; }
};

const NUVFecHostStep kSteps[] = {
    {"FilterStep", 1, 0},
    {"SortStep", 0, 1},
    {"Refill", 0, 0},
    {"FilterSortAndRefill", 1, -1},
};

class NUVFecHostCodeTest : public NUVFecListTest,
                           public ::testing::WithParamInterface<NUVFecHostStep> {
 protected:
  // Four lines "d", "b", "a", "c" in column 1, "k" in column 2, each running
  // _OnText at every text asked while _Armed.
  NUVFecHostCodeTest() {
    for (const char* text : {"d", "b", "a", "c"}) {
      AddLine({text, "k"})->SetOnText([this](int) {
        if (_Armed) _OnText();
      });
    }
    if (GetParam().filter) _List.SetColumnFilter(2, "k");
    _List.SetOrderingColumn(GetParam().ordering);
  }
  // Column 1 as the step's ordering shows the four lines.
  std::vector<std::string> Expected() const {
    if (GetParam().ordering > 0) return {"a", "b", "c", "d"};
    if (GetParam().ordering < 0) return {"d", "c", "b", "a"};
    return {"c", "a", "b", "d"};
  }
  // The lines of every row (one reference each), read back through the selection.
  NUVListValNUVBaseUnknown_var ShownLines() {
    std::vector<int> all;
    for (int r = 0; r < _List.GetLineCount(); ++r) all.push_back(r);
    _List.UserSelectRows(all);
    return _List.GetSelectedLines();
  }

  bool _Armed = false;
  std::function<void()> _OnText;
};

using NUVFecNestedRefreshTest = NUVFecHostCodeTest;

TEST_P(NUVFecNestedRefreshTest, RefreshOfTheSameList_AnswersEFailAndChangesNothing) {
  NUVFecTestLine* extra = MakeLine({"e", "k"});
  std::vector<HRESULT> nested;
  _OnText = [&] {
    if (nested.empty()) _List.AddLine(extra);
    nested.push_back(_List.UpdateVisu(1));
    nested.push_back(_List.UpdateVisu(0));
  };
  _Armed = true;
  EXPECT_EQ(S_OK, _List.UpdateVisu(1));
  _Armed = false;
  ASSERT_FALSE(nested.empty());
  EXPECT_THAT(nested, Each(E_FAIL));
  EXPECT_EQ(Expected(), Column(1));
  ExpectNoSortRunning();

  // The line added from inside shows at the next refresh.
  EXPECT_EQ(S_OK, _List.UpdateVisu(1));
  EXPECT_EQ(5, _List.GetLineCount());
}

INSTANTIATE_TEST_SUITE_P(Steps, NUVFecNestedRefreshTest, ::testing::ValuesIn(kSteps),
                         NUVCaseName());

using NUVFecThrowingLineTest = NUVFecHostCodeTest;

TEST_P(NUVFecThrowingLineTest, ExceptionPassesAndEveryLineIsShownOnce) {
  _List.UpdateVisu(1);
  std::set<NUVBaseUnknown*> lines;
  for (const NUVBaseUnknown_var& held : _Held) lines.insert(held.Get());

  int calls = 0;
  _OnText = [&] {
    if (++calls == 3) throw NUVFecHostError();
  };
  _Armed = true;
  EXPECT_THROW(_List.UpdateVisu(1), NUVFecHostError);
  _Armed = false;
  ExpectNoSortRunning();

  // The shown lines are still a set of the list's lines, each once, and the
  // rows show them.
  _List.UpdateVisu(0);
  const NUVListValNUVBaseUnknown_var shown = ShownLines();
  std::multiset<NUVBaseUnknown*> seen;
  for (int k = 1; k <= shown.Size(); ++k) seen.insert(shown[k].Get());
  EXPECT_EQ(std::multiset<NUVBaseUnknown*>(lines.begin(), lines.end()), seen);

  EXPECT_EQ(S_OK, _List.UpdateVisu(1));
  EXPECT_EQ(Expected(), Column(1));
}

INSTANTIATE_TEST_SUITE_P(Steps, NUVFecThrowingLineTest, ::testing::ValuesIn(kSteps), NUVCaseName());

// A line of this list sorts another list, whose line throws; the host
// catches it in between, and the outer sort goes on with its own state.
TEST_F(NUVFecListTest, ExceptionOfANestedSortCaughtByTheHost_OuterSortKeepsItsState) {
  NUVFecMultiList inner(&_Dialog, "Inner", 0);
  const NUVUnicodeString title("I");
  inner.SetColumnTitles(1, &title);
  for (const char* text : {"y", "x"}) inner.AddLine(MakeLine({text}));
  inner.SetOrderingColumn(-1);
  static_cast<NUVFecTestLine*>(_Held.back().Get())->SetOnText([](int) { throw NUVFecHostError(); });

  int caught = 0;
  for (const char* text : {"b", "c", "a"}) {
    AddLine({text})->SetOnText([&](int) {
      try {
        inner.UpdateVisu(1);
      } catch (const NUVFecHostError&) {
        ++caught;
      }
    });
  }
  _List.SetOrderingColumn(-1);
  ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, "a", 1));
  ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, "c", 2));
  ASSERT_EQ(S_OK, _List.SetOrderingPriority(1, "b", 3));
  _List.UpdateVisu(1);
  EXPECT_GT(caught, 0);
  // Ranked a, c, b; descending: b, c, a.
  EXPECT_THAT(Column(1), ElementsAre("b", "c", "a"));
  ExpectNoSortRunning();
}

// The same exception left to pass through both sorts: each gives back the
// state it found, and each list still shows what it showed before.
TEST_F(NUVFecListTest, ExceptionThroughTwoNestedSorts_LeavesBothListsAsTheyWere) {
  NUVFecMultiList inner(&_Dialog, "Inner", 0);
  const NUVUnicodeString title("I");
  inner.SetColumnTitles(1, &title);
  bool armed = false;
  for (const char* text : {"y", "x", "z"}) {
    inner.AddLine(MakeLine({text}));
    static_cast<NUVFecTestLine*>(_Held.back().Get())->SetOnText([&armed](int) {
      if (armed) throw NUVFecHostError();
    });
  }
  inner.SetOrderingColumn(1);
  // A record, so that the inner sort sets _CurrentPriority too.
  ASSERT_EQ(S_OK, inner.SetOrderingPriority(1, "z", 1));
  inner.UpdateVisu(1);
  for (const char* text : {"b", "a"}) {
    AddLine({text})->SetOnText([&](int) {
      if (armed) inner.UpdateVisu(1);
    });
  }
  _List.SetOrderingColumn(-1);
  _List.UpdateVisu(1);

  armed = true;
  EXPECT_THROW(_List.UpdateVisu(1), NUVFecHostError);
  armed = false;
  ExpectNoSortRunning();
  _List.UpdateVisu(0);
  inner.UpdateVisu(0);
  EXPECT_THAT(Column(1), ElementsAre("b", "a"));
  EXPECT_THAT(RowsOf(inner), ElementsAre("x", "y", "z"));
}

// The list operation during which every line drops the list's lines (and
// asks for a refresh) at each text it gives.
struct NUVFecDroppingCase {
  const char* name;
  std::function<void(NUVFecMultiList&)> ask;
  friend void PrintTo(const NUVFecDroppingCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVFecDroppingLineTest : public NUVFecListTest,
                               public ::testing::WithParamInterface<NUVFecDroppingCase> {};

TEST_P(NUVFecDroppingLineTest, LineDroppedWhileAsked_IsHeldUntilTheListIsDone) {
  const long live = NUVBaseUnknown::LiveObjectCount();
  bool armed = false;
  for (const char* text : {"b", "a", "c"}) {
    NUVFecTestLine* line = new NUVFecTestLine({text, text});
    line->SetOnText([this, &armed](int) {
      if (!armed) return;
      _List.RemoveLines();
      _List.UpdateVisu(1);
    });
    _List.AddLine(line);
    line->Release();  // the list holds the only reference
  }
  _List.SetOrderingColumn(1);
  _List.UpdateVisu(1);

  armed = true;
  GetParam().ask(_List);
  armed = false;
  _List.UpdateVisu(1);
  EXPECT_EQ(0, _List.GetLineCount());
  EXPECT_EQ(live, NUVBaseUnknown::LiveObjectCount());
}

INSTANTIATE_TEST_SUITE_P(Steps, NUVFecDroppingLineTest,
                         ::testing::Values(NUVFecDroppingCase{"FilterStep",
                                                              [](NUVFecMultiList& ioList) {
                                                                ioList.SetColumnFilter(2, "a");
                                                                ioList.UpdateVisu(1);
                                                                EXPECT_EQ(1, ioList.GetLineCount());
                                                              }},
                                           NUVFecDroppingCase{"SortStep",
                                                              [](NUVFecMultiList& ioList) {
                                                                ioList.UpdateVisu(1);
                                                                EXPECT_EQ(3, ioList.GetLineCount());
                                                              }},
                                           NUVFecDroppingCase{"Refill",
                                                              [](NUVFecMultiList& ioList) {
                                                                ioList.UpdateVisu(0);
                                                                EXPECT_EQ(3, ioList.GetLineCount());
                                                              }},
                                           NUVFecDroppingCase{
                                               "PossibleFilters",
                                               [](NUVFecMultiList& ioList) {
                                                 const NUVListValNUVUnicodeString choices =
                                                     ioList.GetPossibleFilters(1);
                                                 ASSERT_EQ(4, choices.Size());
                                                 EXPECT_EQ("a", choices[2].ConvertToUTF8());
                                                 EXPECT_EQ("c", choices[4].ConvertToUTF8());
                                               }},
                                           NUVFecDroppingCase{"HideIfEmpty",
                                                              [](NUVFecMultiList& ioList) {
                                                                ioList.HideIfEmpty(2);
                                                                EXPECT_EQ(
                                                                    NUVDlgMultiList::ColumnShown,
                                                                    ioList.GetColumnVisibility(1));
                                                              }}),
                         NUVCaseName());

}  // namespace
