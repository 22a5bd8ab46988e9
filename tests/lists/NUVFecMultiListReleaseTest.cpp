// Host code that runs when the list lets lines go (a line's destructor), that
// destroys the list from a line, or that assigns onto the list while it
// refills its rows: the list is whole and consistent whenever host code runs,
// and touches no freed memory whatever the host does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "NUVCaseName.h"
#include "NUVFecListTest.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// A line that runs an action of the test's from its destructor.
class NUVFecDyingLine : public NUVFecTestLine {
 public:
  NUVFecDyingLine(std::initializer_list<const char*> iTexts, std::function<void()> iOnDestroy)
      : NUVFecTestLine(iTexts), _OnDestroy(std::move(iOnDestroy)) {}
  ~NUVFecDyingLine() override {
    if (_OnDestroy) _OnDestroy();
  }

 private:
  std::function<void()> _OnDestroy;
};

// How the list lets its lines go.
struct NUVFecRelease {
  const char* name;
  std::function<void(NUVFecMultiList& ioList, NUVFecMultiList& iOther)> release;
  std::vector<std::string> after;  // the choices of column 1 once the lines went
  friend void PrintTo(const NUVFecRelease& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

// The list's lines are let go, the new ones are "n" ("o" for the other list).
const NUVFecRelease kReleases[] = {
    {"SetLines",
     [](NUVFecMultiList& ioList, NUVFecMultiList&) {
       NUVFecTestLine* line = new NUVFecTestLine({"n"});
       NUVListValNUVBaseUnknown_var lines;
       lines.Append(NUVBaseUnknown_var(line));
       line->Release();
       ioList.SetLines(lines);
     },
     {"", "n"}},
    {"RemoveLines", [](NUVFecMultiList& ioList, NUVFecMultiList&) { ioList.RemoveLines(); }, {""}},
    {"Assignment",
     [](NUVFecMultiList& ioList, NUVFecMultiList& iOther) { ioList = iOther; },
     {"", "o"}},
};

class NUVFecReleaseTest : public NUVFecListTest,
                          public ::testing::WithParamInterface<NUVFecRelease> {
 protected:
  NUVFecReleaseTest() : _Other(&_Dialog, "Other", 0) {
    const NUVUnicodeString titles[3] = {"A", "B", "C"};
    _Other.SetColumnTitles(3, titles);
    _Other.AddLine(MakeLine({"o"}));
    // A line that the list holds alone, then another one the test holds.
    AddDying({"x"});
    AddLine({"y"});
  }
  // A line with these texts that only the list holds, running _OnDestroy
  // from its destructor.
  void AddDying(std::initializer_list<const char*> iTexts) {
    NUVFecDyingLine* line = new NUVFecDyingLine(iTexts, [this] {
      if (_OnDestroy) _OnDestroy();
    });
    _List.AddLine(line);
    line->Release();
  }

  NUVFecMultiList _Other;
  std::function<void()> _OnDestroy;
};

TEST_P(NUVFecReleaseTest, DestructorReadingTheChoices_SeesTheListAfterTheChange) {
  std::vector<std::string> seen;
  _OnDestroy = [&] { seen = Texts(_List.GetPossibleFilters(1)); };
  GetParam().release(_List, _Other);
  EXPECT_EQ(GetParam().after, seen);
}

TEST_P(NUVFecReleaseTest, DestructorRefreshingTheList_ShowsTheNewLines) {
  HRESULT refreshed = E_NOTIMPL;
  _OnDestroy = [&] {
    refreshed = _List.UpdateVisu(1);
    _List.HideIfEmpty(2);
  };
  GetParam().release(_List, _Other);
  EXPECT_EQ(S_OK, refreshed);
  std::vector<std::string> rows;
  for (std::size_t k = 1; k < GetParam().after.size(); ++k)
    rows.push_back(GetParam().after[k] + "|-|-");
  EXPECT_EQ(rows, Rows());
  EXPECT_EQ(NUVDlgMultiList::ColumnHidden, _List.GetColumnVisibility(1));
}

TEST_P(NUVFecReleaseTest, DestructorAddingALine_KeepsItAfterTheChange) {
  NUVFecTestLine* added = MakeLine({"a"});
  _OnDestroy = [&] { _List.AddLine(added); };
  GetParam().release(_List, _Other);
  std::vector<std::string> expected = GetParam().after;
  expected.push_back("a");
  std::sort(expected.begin() + 1, expected.end());
  EXPECT_EQ(expected, Texts(_List.GetPossibleFilters(1)));
  _List.UpdateVisu(1);
  EXPECT_EQ(static_cast<int>(expected.size()) - 1, _List.GetLineCount());
}

INSTANTIATE_TEST_SUITE_P(Lines, NUVFecReleaseTest, ::testing::ValuesIn(kReleases), NUVCaseName());

// The list destroyed while its destructor lets the lines go: a line's
// destructor that calls back finds the list whole and empty.
TEST_F(NUVFecListTest, LineDyingWithTheList_FindsItEmptyAndWhole) {
  NUVFecMultiList* list = new NUVFecMultiList(&_Dialog, "Heap", 0);
  const NUVUnicodeString title("T");
  list->SetColumnTitles(1, &title);
  std::vector<std::string> seen;
  NUVFecTestLine* added = MakeLine({"a"});
  NUVFecDyingLine* line = new NUVFecDyingLine({"x"}, [&] {
    seen = Texts(list->GetPossibleFilters(1));
    list->AddLine(added);  // let go in turn
    list->UpdateVisu(1);
  });
  list->AddLine(line);
  line->Release();
  list->UpdateVisu(1);
  const long before = added->RefCount();
  list->Release();
  EXPECT_THAT(seen, ElementsAre(""));
  EXPECT_EQ(before, added->RefCount());
}

// --- the list destroyed from its own line's code ---

struct NUVFecWork {
  const char* name;
  std::function<void(NUVFecMultiList& ioList)> work;
  friend void PrintTo(const NUVFecWork& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

const NUVFecWork kWorks[] = {
    {"PossibleFilters", [](NUVFecMultiList& ioList) { ioList.GetPossibleFilters(1); }},
    {"RecomputeAndRefill", [](NUVFecMultiList& ioList) { ioList.UpdateVisu(1); }},
    {"Refill", [](NUVFecMultiList& ioList) { ioList.UpdateVisu(0); }},
    {"Sort",
     [](NUVFecMultiList& ioList) {
       ioList.SetOrderingColumn(1);
       ioList.UpdateVisu(1);
     }},
    {"HideIfEmpty", [](NUVFecMultiList& ioList) { ioList.HideIfEmpty(3); }},
};

class NUVFecListDestroyedTest : public NUVFecListTest,
                                public ::testing::WithParamInterface<NUVFecWork> {
 protected:
  // A list made with new, with three lines; the second runs _OnText once.
  NUVFecListDestroyedTest() : _Heap(new NUVFecMultiList(&_Dialog, "Heap", 0)) {
    const NUVUnicodeString titles[2] = {"A", "B"};
    _Heap->SetColumnTitles(2, titles);
    for (const char* text : {"c", "a", "b"}) {
      NUVFecTestLine* line = MakeLine({text, "k"});
      _Heap->AddLine(line);
      if (text[0] == 'a') {
        line->SetOnText([this](int) {
          if (!_OnText) return;
          auto action = std::move(_OnText);
          _OnText = nullptr;
          action();
        });
      }
    }
    _Heap->UpdateVisu(1);
  }

  NUVFecMultiList* _Heap;
  std::function<void()> _OnText;
};

TEST_P(NUVFecListDestroyedTest, LastReleaseFromALine_DestroysTheListOnceItIsDone) {
  long perList = NUVBaseUnknown::LiveObjectCount();
  {
    const NUVFecMultiList probe(&_Dialog, "Probe", 0);
    perList = NUVBaseUnknown::LiveObjectCount() - perList;
  }
  const long live = NUVBaseUnknown::LiveObjectCount();
  const int children = _Dialog.GetChildCount();
  _OnText = [this] { _Heap->Release(); };
  GetParam().work(*_Heap);
  // The list and nothing else is gone; the lines are the fixture's.
  EXPECT_EQ(live - perList, NUVBaseUnknown::LiveObjectCount());
  EXPECT_EQ(children - 1, _Dialog.GetChildCount());
}

TEST_P(NUVFecListDestroyedTest, DeleteFromALine_StopsNamingTheMisuse) {
  _OnText = [this] { delete _Heap; };
  EXPECT_DEATH(GetParam().work(*_Heap), "NUVFecMultiList destroyed while it asks its lines");
  _Heap->Release();
}

INSTANTIATE_TEST_SUITE_P(Work, NUVFecListDestroyedTest, ::testing::ValuesIn(kWorks), NUVCaseName());

TEST_F(NUVFecListTest, ReleaseOfTheLastReferenceFromALine_KeepsTheChoicesWhole) {
  NUVFecMultiList* list = new NUVFecMultiList(&_Dialog, "Heap", 0);
  bool released = false;
  for (const char* text : {"c", "a", "b", "a"}) {
    NUVFecTestLine* line = MakeLine({text});
    line->SetOnText([&](int) {
      if (!released) list->Release();
      released = true;
    });
    list->AddLine(line);
  }
  EXPECT_THAT(Texts(list->GetPossibleFilters(1)), ElementsAre("", "a", "b", "c"));
  EXPECT_TRUE(released);
}

// --- an assignment onto the list from its own line's code ---

// List B shows "o1", "o2" in three columns; list A, whose line assigns B onto
// it while A refills, ends showing B's rows, and its lines are B's.
TEST_F(NUVFecListTest, AssignmentFromALineDuringTheRefill_LeavesTheRowsOfOneList) {
  NUVFecMultiList other(&_Dialog, "Other", 0);
  const NUVUnicodeString titles[3] = {"A", "B", "C"};
  other.SetColumnTitles(3, titles);
  other.AddLine(MakeLine({"o1", "x", "y"}));
  other.AddLine(MakeLine({"o2", "x", "y"}));
  other.UpdateVisu(1);
  for (const char* text : {"1", "2", "3"}) AddLine({text, "2", "3"});
  bool assigned = false;
  static_cast<NUVFecTestLine*>(_Held[3].Get())->SetOnText([&](int iColumn) {
    if (assigned || iColumn != 2) return;
    assigned = true;
    _List = other;
  });
  EXPECT_EQ(S_OK, _List.UpdateVisu(1));
  ASSERT_TRUE(assigned);
  EXPECT_EQ(RowsOf(other), Rows());
  // Every row shows the line that the list gives for it.
  std::vector<int> all;
  for (int r = 0; r < _List.GetLineCount(); ++r) all.push_back(r);
  _List.UserSelectRows(all);
  const NUVListValNUVBaseUnknown_var lines = _List.GetSelectedLines();
  ASSERT_EQ(_List.GetLineCount(), lines.Size());
  for (int k = 1; k <= lines.Size(); ++k) {
    EXPECT_EQ(UTF8(_List.GetColumnItem(0, k - 1)),
              UTF8(static_cast<NUVFecTestLine*>(lines[k].Get())->GetColumnText(1)));
  }
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("o2", "o1"));
}

TEST_F(NUVFecListTest, AssignmentFromALineDuringTheSort_LeavesTheRowsOfOneList) {
  NUVFecMultiList other(&_Dialog, "Other", 0);
  const NUVUnicodeString titles[3] = {"A", "B", "C"};
  other.SetColumnTitles(3, titles);
  other.AddLine(MakeLine({"o1", "x", "y"}));
  other.UpdateVisu(1);
  for (const char* text : {"3", "1", "2"}) AddLine({text, "2", "3"});
  _List.SetOrderingColumn(1);
  bool assigned = false;
  static_cast<NUVFecTestLine*>(_Held[2].Get())->SetOnText([&](int) {
    if (assigned) return;
    assigned = true;
    _List = other;
  });
  EXPECT_EQ(S_OK, _List.UpdateVisu(1));
  ASSERT_TRUE(assigned);
  EXPECT_EQ(RowsOf(other), Rows());
  std::vector<int> all = {0};
  _List.UserSelectRows(all);
  const NUVListValNUVBaseUnknown_var lines = _List.GetSelectedLines();
  ASSERT_EQ(1, lines.Size());
  EXPECT_EQ(_Held[0].Get(), lines[1].Get());
}

// --- shown lines that only the list holds, let go from a line's own code ---

// How the middle line's code, asked for a text in iColumn, makes the list let
// go of the lines it shows: the list's lines replaced or removed, or another
// list assigned onto it.
struct NUVFecLetGoCase {
  const char* name;
  int column;     // asked by the sort step (1) or by the refill only (2)
  int recompute;  // the UpdateVisu argument during which it happens
  std::function<void(NUVFecMultiList& ioList, NUVFecMultiList& iOther)> letGo;
  std::vector<std::string> rows;  // column 1 once that UpdateVisu has returned
  int destroyed;                  // lines destroyed by then
  bool throws = false;            // the middle line throws once it has let them go
  friend void PrintTo(const NUVFecLetGoCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

void RemoveAll(NUVFecMultiList& ioList, NUVFecMultiList&) {
  ioList.RemoveLines();
}
void SetNoLines(NUVFecMultiList& ioList, NUVFecMultiList&) {
  ioList.SetLines(NUVListValNUVBaseUnknown_var());
}
void Assign(NUVFecMultiList& ioList, NUVFecMultiList& iOther) {
  ioList = iOther;
}
// The shown lines first take references of their own, which the assignment
// then lets go.
void RemoveAllThenAssign(NUVFecMultiList& ioList, NUVFecMultiList& iOther) {
  ioList.RemoveLines();
  ioList = iOther;
}
void AssignTwice(NUVFecMultiList& ioList, NUVFecMultiList& iOther) {
  ioList = iOther;
  ioList = iOther;
}

const NUVFecLetGoCase kLetGoCases[] = {
    {"RemoveLinesInTheSort", 1, 1, RemoveAll, {"a", "b", "c"}, 0},
    {"SetLinesInTheSort", 1, 1, SetNoLines, {"a", "b", "c"}, 0},
    {"AssignmentInTheSort", 1, 1, Assign, {"o"}, 3},
    {"RemoveLinesInTheRefillOfARefresh", 2, 1, RemoveAll, {"a", "b", "c"}, 0},
    {"RemoveLinesInTheRefill", 2, 0, RemoveAll, {"a", "b", "c"}, 0},
    {"SetLinesInTheRefill", 2, 0, SetNoLines, {"a", "b", "c"}, 0},
    {"AssignmentInTheRefillOfARefresh", 2, 1, Assign, {"o"}, 3},
    {"AssignmentInTheRefill", 2, 0, Assign, {"o"}, 3},
    {"RemoveLinesThenAssignmentInTheRefill", 2, 0, RemoveAllThenAssign, {"o"}, 3},
    {"TwoAssignmentsInTheRefill", 2, 0, AssignTwice, {"o"}, 3},
    {"AssignmentInTheSortThenAThrow", 1, 1, Assign, {"o"}, 3, true},
    {"AssignmentInTheRefillThenAThrow", 2, 0, Assign, {"o"}, 3, true},
    {"RemoveLinesThenAssignmentInTheRefillThenAThrow", 2, 0, RemoveAllThenAssign, {"o"}, 3, true},
};

class NUVFecLetGoTest : public NUVFecListTest,
                        public ::testing::WithParamInterface<NUVFecLetGoCase> {};

TEST_P(NUVFecLetGoTest, LinesHeldByTheListAlone_LiveUntilTheListIsDoneWithThem) {
  const long live = NUVBaseUnknown::LiveObjectCount();
  {
    NUVFecMultiList other(&_Dialog, "Other", 0);
    const NUVUnicodeString titles[3] = {"A", "B", "C"};
    other.SetColumnTitles(3, titles);
    other.AddLine(MakeLine({"o", "x"}));
    other.UpdateVisu(1);
    int destroyed = 0;
    bool middleDestroyed = false;
    bool middleAliveInItsCall = false;
    bool armed = false;
    for (const char* text : {"c", "b", "a"}) {
      const bool middle = *text == 'b';
      NUVFecDyingLine* line =
          new NUVFecDyingLine({text, text}, [&destroyed, &middleDestroyed, middle] {
            ++destroyed;
            if (middle) middleDestroyed = true;
          });
      if (middle) {
        line->SetOnText([&, line](int iColumn) {
          if (!armed || iColumn != GetParam().column) return;
          armed = false;
          GetParam().letGo(_List, other);
          // The line itself is still alive here, and gives its text next.
          middleAliveInItsCall = !middleDestroyed;
          EXPECT_EQ("b", UTF8(line->GetColumnText(1)));
          if (GetParam().throws) throw std::runtime_error("host line failed");
        });
      }
      _List.AddLine(line);
      line->Release();  // the list holds the only reference
    }
    _List.SetOrderingColumn(1);
    _List.UpdateVisu(1);
    ASSERT_THAT(Column(1), ElementsAre("a", "b", "c"));

    armed = true;
    if (GetParam().throws) {
      EXPECT_THROW(_List.UpdateVisu(GetParam().recompute), std::runtime_error);
      ExpectNoSortRunning();
    } else {
      EXPECT_EQ(S_OK, _List.UpdateVisu(GetParam().recompute));
    }
    EXPECT_TRUE(middleAliveInItsCall);
    EXPECT_EQ(GetParam().rows, Column(1));
    EXPECT_EQ(GetParam().destroyed, destroyed);
    _List.UpdateVisu(1);
    EXPECT_EQ(3, destroyed);
    _List.RemoveLines();
    _List.UpdateVisu(1);
  }
  _Held.clear();
  EXPECT_EQ(live, NUVBaseUnknown::LiveObjectCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, NUVFecLetGoTest, ::testing::ValuesIn(kLetGoCases), NUVCaseName());

}  // namespace
