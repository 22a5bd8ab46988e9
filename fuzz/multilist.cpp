// Fuzz target: a sequence of operations on a multi-list and a copy of it,
// checked after each against a plain model of what the rows must show.
//
// Lines may run code of their own when asked for a text: add a new line
// (which only the list then holds), drop the list's lines, refresh the list
// that asks, sort a third list, assign the other list onto the one that asks
// (during its refresh too), release the copy's last reference while the copy
// asks, or throw. The lines that only a list holds run code from their
// destructor too: read the filter choices (checked against the model), hide
// an empty column, add a line, or refresh. An observer of the first list
// reads its whole state and calls back into it at each notification. Texts hold surrogate pairs,
// code points on both sides of the surrogates and long shared prefixes; filters and rankings go up
// to far columns and INT_MAX. The model compares texts by code point with its own decoder, never
// with the platform's operators.
//
// With a consistent ordering (no ranking, or every shown value ranked) the
// rows must agree exactly with a full stable sort from the filter order,
// after every refresh and every click (a second click on the same header
// sorts from the last order); otherwise they must be a permutation of the
// lines that pass the filters.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "NUVDialog.h"
#include "NUVFecMultiList.h"
#include "NUVFecMultiListLine.h"

namespace {

constexpr int kColumns = 3;   // toolkit columns
constexpr int kPoolSize = 8;  // lines the world holds from the start
constexpr int kSteps = 96;

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = {
      "",
      "a",
      "b",
      "B",
      "\xC3\xA9",
      "ab",
      "z",
      "\xF0\x9F\x98\x80",  // U+1F600: a surrogate pair
      "\xEF\xBF\xBD",      // U+FFFD: above the surrogates' code units
      "\xEE\x80\x80",      // U+E000
      "\xF0\x9D\x84\x9E"
      "a",  // U+1D11E then a
      std::string(40, 'a') + "b",
      std::string(40, 'a') + "\xF0\x9F\x98\x80",
      std::string(40, 'a')};
  return texts;
}

// The same texts made once: the lines of odd index give these, so that they
// share their buffers with each other and with the rankings given them.
const std::vector<NUVUnicodeString>& SharedTexts() {
  static const std::vector<NUVUnicodeString> texts = [] {
    std::vector<NUVUnicodeString> made;
    for (const std::string& text : Texts()) made.emplace_back(text.c_str());
    return made;
  }();
  return texts;
}

[[noreturn]] void Fail(const char* iWhy) {
  std::fprintf(stderr, "multilist model mismatch: %s\n", iWhy);
  std::abort();
}

// The model's own text order: code points from its own UTF-8 decoder (the
// texts above are well-formed), compared one by one, a prefix first. It
// restates the list's TextOrder (NUVFecMultiListOrdering.cpp) on purpose.
std::u32string CodePoints(const std::string& iText) {
  std::u32string out;
  for (std::size_t i = 0; i < iText.size();) {
    const unsigned char lead = static_cast<unsigned char>(iText[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) code = (code << 6) | (iText[i + k] & 0x3F);
    out.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}
int TextOrder(const std::string& iA, const std::string& iB) {
  const std::u32string a = CodePoints(iA), b = CodePoints(iB);
  return a == b ? 0 : a < b ? -1 : 1;
}

// Input bytes, read one at a time; 0 once exhausted.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool Done() const { return at >= size; }
  int Byte() { return at < size ? data[at++] : 0; }
  int Pick(int iCount) { return Byte() % iCount; }
};

// What a line runs at the text that sets off its action.
enum Action {
  kNone,
  kAddLine,
  kRemoveLines,
  kRefresh,
  kSortOther,
  kThrow,
  kDropAndRefresh,
  kAssign,
  kReleaseCopy
};
constexpr int kActionCount = 9;

// What a line that only a list holds runs from its destructor.
enum DeathAction { kDieQuietly, kDieReadingChoices, kDieHiding, kDieAdding, kDieRefreshing };
constexpr int kDeathActionCount = 5;

struct HostThrow {};

// A ranking record, shared between a list and its copies as the list's are.
struct Ranking {
  std::vector<std::string> values;
  std::vector<int> priorities;
  int RankOf(const std::string& iValue) const {
    for (std::size_t k = 0; k < values.size(); ++k) {
      if (values[k] == iValue) return static_cast<int>(k + 1);
    }
    return 0;
  }
};

// What a list holds, as plainly as possible: line -1 is a null entry.
struct Model {
  std::vector<int> lines;              // line indices, -1 null
  std::map<int, std::string> filters;  // column -> text
  int ordering = 0;
  std::map<int, std::shared_ptr<Ranking>> rankings;
  std::vector<int> shown;      // line indices, -1 null
  std::vector<int> selection;  // rows, ascending
  std::vector<int> visibility = std::vector<int>(kColumns, 2);
  bool exact = true;  // the order of shown is fully determined
};

class FuzzLine;

struct World {
  Input* input = nullptr;
  std::vector<int> columns;               // the columns the operations pick from
  std::vector<std::map<int, int>> texts;  // per line: column -> index into Texts()
  std::vector<FuzzLine*> lines;           // the pool's hold a reference; the others do not
  std::vector<bool> owned, dead;
  NUVFecMultiList* current = nullptr;     // the list operated on
  Model* model = nullptr;                 // its model
  NUVFecMultiList* refreshing = nullptr;  // the list inside UpdateVisu, if any
  NUVFecMultiList* other = nullptr;       // the list that lines sort
  bool quiet = false;                     // no line runs its action
  // The harness's two lists and their models, for the lines that assign one
  // onto the other or release the copy.
  NUVFecMultiList* original = nullptr;
  NUVFecMultiList** copy = nullptr;  // null while there is no copy
  Model* models = nullptr;
  bool assigned = false;  // a line assigned onto the current list
  // The columns that lines' destructors hid or showed during the current
  // operation, in order, and how.
  std::vector<std::pair<int, int>> deathVisibility;

  std::string Text(int iLine, int iColumn) const {
    if (iLine < 0) return "";
    const auto& cells = texts[static_cast<std::size_t>(iLine)];
    const auto found = cells.find(iColumn);
    return found == cells.end() ? "" : Texts()[static_cast<std::size_t>(found->second)];
  }
  NUVUnicodeString SharedText(int iLine, int iColumn) const {
    const auto& cells = texts[static_cast<std::size_t>(iLine)];
    const auto found = cells.find(iColumn);
    return found == cells.end() ? NUVUnicodeString("")
                                : SharedTexts()[static_cast<std::size_t>(found->second)];
  }
  NUVFecMultiListLine* Line(int iIndex) const;
  // The index of a live line, -1 for null.
  int IndexOf(const NUVBaseUnknown* iLine) const;
  int MakeLine(bool iOwned, int iAction, int iTrigger);
  void Fire(int iAction);
  void Die(int iDeathAction);
};

class FuzzLine : public NUVFecMultiListLine {
 public:
  FuzzLine(World& ioWorld, int iIndex, int iAction, int iTrigger, int iDeathAction)
      : _World(ioWorld),
        _Index(iIndex),
        _Action(iAction),
        _Trigger(iTrigger),
        _DeathAction(iDeathAction) {}
  ~FuzzLine() override {
    _World.dead[static_cast<std::size_t>(_Index)] = true;
    if (!_World.quiet && _DeathAction != kDieQuietly) _World.Die(_DeathAction);
  }
  HRESULT GetLineObject(NUVBaseUnknown** oObject) override {
    if (oObject) *oObject = nullptr;
    return S_OK;
  }
  NUVUnicodeString GetColumnText(int iColumn) override {
    if (!_World.quiet && _Action != kNone && --_Trigger == 0) {
      const int action = _Action;
      _Action = kNone;  // once only
      _World.Fire(action);
    }
    if (_Index % 2 == 1) return _World.SharedText(_Index, iColumn);
    return _World.Text(_Index, iColumn).c_str();
  }
  void Arm(int iAction, int iTrigger) {
    _Action = iAction;
    _Trigger = iTrigger;
  }

 private:
  World& _World;
  int _Index;
  int _Action;
  int _Trigger;
  int _DeathAction;
};

NUVFecMultiListLine* World::Line(int iIndex) const {
  return iIndex < 0 ? nullptr : lines[static_cast<std::size_t>(iIndex)];
}

int World::IndexOf(const NUVBaseUnknown* iLine) const {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!dead[i] && lines[i] == iLine) return static_cast<int>(i);
  }
  if (iLine) Fail("a row shows an unknown line");
  return -1;
}

int World::MakeLine(bool iOwned, int iAction, int iTrigger) {
  const int index = static_cast<int>(lines.size());
  std::map<int, int> line;
  for (int column : columns) {
    if (column >= 1 && input->Pick(3) != 0) {
      line[column] = input->Pick(static_cast<int>(Texts().size()));
    }
  }
  texts.push_back(line);
  owned.push_back(iOwned);
  dead.push_back(false);
  const int death = iOwned ? kDieQuietly : input->Pick(kDeathActionCount);
  lines.push_back(new FuzzLine(*this, index, iAction, iTrigger, death));
  return index;
}

// --- the model's rules ---

// The ranking rule, restating the list's CompareStringLines.
int Compare(const World& iWorld, const Model& iModel, int iA, int iB) {
  const int column = iModel.ordering == INT_MIN ? INT_MAX : std::abs(iModel.ordering);
  const std::string ta = iWorld.Text(iA, column), tb = iWorld.Text(iB, column);
  int r = TextOrder(ta, tb);
  if (r == 0) return 0;
  const auto found = iModel.rankings.find(column);
  if (found != iModel.rankings.end()) {
    const int pa = found->second->RankOf(ta), pb = found->second->RankOf(tb);
    if (pa && pb) r = pa < pb ? -1 : 1;
  }
  return iModel.ordering < 0 ? -r : r;
}

// The shown lines of ioModel rebuilt: the filter rule (restating the list's
// PassesFilters, NUVFecMultiList.cpp), then the sort.
void Refresh(const World& iWorld, Model& ioModel) {
  ioModel.shown.clear();
  ioModel.selection.clear();
  for (std::size_t k = ioModel.lines.size(); k-- > 0;) {
    const int line = ioModel.lines[k];
    bool keep = true;
    for (const auto& [column, text] : ioModel.filters) {
      if (!text.empty() && (line < 0 || iWorld.Text(line, column) != text)) keep = false;
    }
    if (keep) ioModel.shown.push_back(line);
  }
  ioModel.exact = true;
  if (ioModel.ordering == 0) return;
  const int column = ioModel.ordering == INT_MIN ? INT_MAX : std::abs(ioModel.ordering);
  const auto found = ioModel.rankings.find(column);
  if (found != ioModel.rankings.end()) {
    int ranked = 0, unranked = 0;
    std::set<std::string> seen;
    for (int line : ioModel.shown) {
      const std::string text = iWorld.Text(line, column);
      if (!seen.insert(text).second) continue;
      (found->second->RankOf(text) ? ranked : unranked) += 1;
    }
    ioModel.exact = ranked == 0 || unranked == 0;
  }
  std::stable_sort(ioModel.shown.begin(), ioModel.shown.end(),
                   [&](int a, int b) { return Compare(iWorld, ioModel, a, b) < 0; });
}

// --- checks ---

void CheckNoSortRunning() {
  if (NUVFecMultiList::_CurrentOrder != 0 || !NUVFecMultiList::_CurrentPriority == 0) {
    Fail("class-wide sort state left set");
  }
}

void CheckRows(const World& iWorld, const Model& iModel, NUVFecMultiList& iList) {
  if (iList.GetLineCount() != static_cast<int>(iModel.shown.size())) Fail("row count");
  std::multiset<std::vector<std::string>> expected, actual;
  for (std::size_t row = 0; row < iModel.shown.size(); ++row) {
    std::vector<std::string> want, got;
    for (int c = 0; c < kColumns; ++c) {
      std::string text = iWorld.Text(iModel.shown[row], c + 1);
      want.push_back(text.empty() ? "-" : text);
      got.push_back(iList.GetColumnItem(c, static_cast<int>(row)).ConvertToUTF8());
    }
    if (iModel.exact && want != got) Fail("row texts");
    expected.insert(want);
    actual.insert(got);
  }
  if (expected != actual) Fail("rows are not a permutation of the filtered lines");
  std::vector<int> selection(static_cast<std::size_t>(iList.GetSelectCount()));
  iList.GetSelect(selection.data(), static_cast<int>(selection.size()));
  if (iModel.exact && selection != iModel.selection) Fail("selection");
}

void CheckSelectedLines(const World& iWorld, const Model& iModel, NUVFecMultiList& iList) {
  NUVListValNUVBaseUnknown_var lines = iList.GetSelectedLines();
  if (lines.Size() != static_cast<int>(iModel.selection.size())) Fail("selected line count");
  if (!iModel.exact) return;
  for (std::size_t k = 0; k < iModel.selection.size(); ++k) {
    NUVBaseUnknown* want = iWorld.Line(iModel.shown[static_cast<std::size_t>(iModel.selection[k])]);
    if (lines[static_cast<int>(k + 1)].Get() != want) Fail("selected line");
  }
  NUVBaseUnknown* first = iModel.selection.empty() ? nullptr : lines[1].Get();
  if (iList.GetSelectedLine() != first) Fail("first selected line");
}

// --- what lines do when asked ---

// The third list, sorted from inside a line: constant lines, one column.
struct OtherList {
  NUVFecMultiList list;
  std::vector<std::string> expected;  // column 1 after a refresh
  explicit OtherList(NUVDialog* iDialog) : list(iDialog, "Other", 0) {
    const NUVUnicodeString title("O");
    list.SetColumnTitles(1, &title);
  }
};

void World::Fire(int iAction) {
  NUVFecMultiList& list = *current;
  Model& listModel = *model;
  quiet = true;  // the list calls made here run no further actions
  switch (iAction) {
    case kAddLine: {
      const int line = MakeLine(false, input->Pick(kActionCount), 1 + input->Pick(12));
      list.AddLine(Line(line));
      lines[static_cast<std::size_t>(line)]->Release();  // the list holds the only reference
      listModel.lines.push_back(line);
      break;
    }
    case kRemoveLines:
      list.RemoveLines();
      listModel.lines.clear();
      break;
    case kDropAndRefresh:
      list.RemoveLines();
      listModel.lines.clear();
      [[fallthrough]];
    case kRefresh: {
      const HRESULT recompute = list.UpdateVisu(1);
      const HRESULT refill = list.UpdateVisu(0);
      if (refreshing == &list) {
        if (recompute != E_FAIL || refill != E_FAIL) Fail("nested refresh of the same list ran");
      } else {
        if (recompute != S_OK || refill != S_OK) Fail("refresh from a line failed");
        Refresh(*this, listModel);
        CheckRows(*this, listModel, list);
      }
      break;
    }
    case kSortOther:
      // Its rows are checked after each step (Harness::CheckOther).
      other->UpdateVisu(1);
      break;
    case kAssign: {
      // The other of the two lists, onto this one.
      NUVFecMultiList* source = &list == original ? (copy && *copy ? *copy : nullptr) : original;
      if (!source) break;
      Model& sourceModel = source == original ? models[0] : models[1];
      listModel = sourceModel;
      list = *source;
      assigned = true;
      break;
    }
    case kReleaseCopy:
      // The copy's last reference, released while the copy asks its lines:
      // the copy goes once the call returns. Later actions of this call act
      // on the first list.
      if (copy && *copy == &list) {
        *copy = nullptr;
        current = original;
        model = &models[0];
        list.Release();
      }
      break;
    case kThrow:
      quiet = false;
      throw HostThrow();
    default:
      break;
  }
  quiet = false;
}

// A line's destructor calls back into the list operated on, which is whole:
// its lines are those of the model.
void World::Die(int iDeathAction) {
  NUVFecMultiList& list = *current;
  Model& listModel = *model;
  quiet = true;
  switch (iDeathAction) {
    case kDieReadingChoices: {
      const int column =
          columns[static_cast<std::size_t>(input->Pick(static_cast<int>(columns.size())))];
      const NUVListValNUVUnicodeString choices = list.GetPossibleFilters(column);
      std::set<std::string> distinct;
      if (column >= 1) {
        for (int line : listModel.lines) {
          const std::string text = Text(line, column);
          if (!text.empty()) distinct.insert(text);
        }
      }
      if (choices.Size() != static_cast<int>(distinct.size()) + 1) {
        Fail("filter choices read from a line's destructor");
      }
      break;
    }
    case kDieHiding: {
      const int column = 1 + input->Pick(kColumns);
      list.HideIfEmpty(column);
      bool filled = false;
      for (int line : listModel.lines) filled = filled || !Text(line, column).empty();
      listModel.visibility[static_cast<std::size_t>(column - 1)] = filled ? 2 : 4;
      deathVisibility.emplace_back(column, filled ? 2 : 4);
      if (list.GetColumnVisibility(column - 1) != (filled ? 2 : 4)) {
        Fail("column hidden from a line's destructor");
      }
      break;
    }
    case kDieAdding: {
      const int line = MakeLine(false, input->Pick(kActionCount), 1 + input->Pick(12));
      list.AddLine(Line(line));
      lines[static_cast<std::size_t>(line)]->Release();
      listModel.lines.push_back(line);
      break;
    }
    case kDieRefreshing: {
      const HRESULT hr = list.UpdateVisu(1);
      if (refreshing == &list) {
        if (hr != E_FAIL) Fail("refresh from a destructor inside a refresh ran");
      } else {
        if (hr != S_OK) Fail("refresh from a line's destructor failed");
        Refresh(*this, listModel);
        CheckRows(*this, listModel, list);
      }
      break;
    }
    default:
      break;
  }
  quiet = false;
}

// The observer of the first list: at each notification it reads the whole
// state the toolkit keeps, and calls back into the list for its selected
// lines and a column's filter choices, with the lines quiet.
class Observer : public NUVDialogObserver {
 public:
  explicit Observer(World& ioWorld) : _World(ioWorld) {}
  void OnDialogChange(NUVDialog& iDialog, NUVDialogChange iChange, int) override {
    if (iChange == NUVDialogChange::Destroyed) return;  // only the dialog part is left
    NUVFecMultiList& list = static_cast<NUVFecMultiList&>(iDialog);
    const bool quiet = _World.quiet;
    _World.quiet = true;
    const int rows = list.GetLineCount(), columns = list.GetColumnCount();
    std::size_t length = 0;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) length += list.GetColumnItem(c, r).GetLengthInChar();
    }
    for (int c = 0; c < columns; ++c)
      length += static_cast<std::size_t>(list.GetColumnVisibility(c));
    std::vector<int> selection(static_cast<std::size_t>(list.GetSelectCount()));
    list.GetSelect(selection.data(), static_cast<int>(selection.size()));
    for (int row : selection) {
      if (row < 0 || row >= rows) Fail("an observer reads a selected row outside the rows");
    }
    const NUVListValNUVBaseUnknown_var selected = list.GetSelectedLines();
    if (selected.Size() > static_cast<int>(selection.size())) Fail("more selected lines than rows");
    for (int k = 1; k <= selected.Size(); ++k) _World.IndexOf(selected[k].Get());
    length += static_cast<std::size_t>(list.GetPossibleFilters(1).Size());
    Heard += length > 0 ? 1 : 0;
    list.ContentShown();
    _World.quiet = quiet;
  }
  long Heard = 0;

 private:
  World& _World;
};

// --- the operations, one each ---

struct Harness {
  World world;
  NUVDialog dialog{nullptr, "Dialog"};
  Observer observer{world};
  std::unique_ptr<NUVFecMultiList> original;
  // The copy, made with new: its one reference is the harness's, which a
  // line may release (the pointer is then null).
  NUVFecMultiList* copy = nullptr;
  std::unique_ptr<OtherList> other;
  Model models[2];
  int which = 0;
  int column = 0;

  NUVFecMultiList& List() { return which ? *copy : *original; }
  // The copy was operated on and a line released it meanwhile.
  bool Gone() const { return which == 1 && !copy; }
  void DropCopy() {
    // Lines that die with the copy call back into the first list.
    world.current = original.get();
    world.model = &models[0];
    NUVFecMultiList* dying = copy;
    copy = nullptr;
    if (dying) dying->Release();
  }
  Model& ListModel() { return models[which]; }
  Input& In() { return *world.input; }

  int PickLine() {
    std::vector<int> alive = {-1};
    for (std::size_t i = 0; i < world.lines.size(); ++i) {
      if (!world.dead[i]) alive.push_back(static_cast<int>(i));
    }
    return alive[static_cast<std::size_t>(In().Pick(static_cast<int>(alive.size())))];
  }
  int PickColumn() {
    return world
        .columns[static_cast<std::size_t>(In().Pick(static_cast<int>(world.columns.size())))];
  }

  void Setup();
  void Step();
  void CheckAlive();
  void CheckOther();
  void Resync(const Model& iBefore, const std::vector<int>& iRebuilt);

  // Runs iCall on the current list with its lines' actions live. Answers
  // false when a line threw (and the list was then checked and resynced).
  template <class Call>
  bool Guarded(Call iCall, bool iRefresh, const std::vector<int>& iRebuilt = {}) {
    const Model before = ListModel();
    world.current = &List();
    world.model = &ListModel();
    world.refreshing = iRefresh ? &List() : nullptr;
    world.assigned = false;
    world.deathVisibility.clear();
    bool completed = true;
    try {
      iCall();
    } catch (const HostThrow&) {
      completed = false;
    }
    world.refreshing = nullptr;
    world.quiet = false;
    CheckNoSortRunning();
    if (!completed && !Gone()) Resync(before, iRebuilt);
    return completed && !Gone();
  }

  void AddLine();
  void SetLines();
  void RemoveLines();
  void SetFilter();
  void SetOrdering();
  void SetPriority();
  void GivePriority(const NUVUnicodeString& iValue, const std::string& iText, int iPriority);
  void UpdateVisu(int iRecompute);
  void ClickHeader();
  void ClickHeaderTwice();
  void ClickHeaderAt(int toolkitColumn);
  void SelectRows();
  void SelectLine();
  void PossibleFilters();
  void HideIfEmpty();
  void CopyOrAssign();
  void Rearm();
};

void Harness::Setup() {
  const int far = 4 + (In().Byte() << 8 | In().Byte()) % 5000;
  world.columns = {-1, 0, 1, 2, 3, 4, far, far + 1, 2 * far, INT_MAX};
  for (int i = 0; i < kPoolSize; ++i) {
    world.MakeLine(true, In().Pick(kActionCount), 1 + In().Pick(12));
  }
  original = std::make_unique<NUVFecMultiList>(&dialog, "List", 0);
  const NUVUnicodeString titles[kColumns] = {"A", "B", "C"};
  original->SetColumnTitles(kColumns, titles);
  original->SetObserver(&observer);
  world.original = original.get();
  world.copy = &copy;
  world.models = models;
  other = std::make_unique<OtherList>(&dialog);
  world.other = &other->list;
  // The third list's lines are the world's too, but run no action there:
  // the world is quiet whenever a line sorts it.
  std::vector<int> otherLines;
  for (int n = 0; n < 4; ++n) {
    const int line = world.MakeLine(true, kNone, 0);
    otherLines.push_back(line);
    other->list.AddLine(world.Line(line));
  }
  other->list.SetOrderingColumn(-1);
  Model otherModel;
  otherModel.lines = otherLines;
  otherModel.ordering = -1;
  Refresh(world, otherModel);
  for (int line : otherModel.shown) {
    const std::string text = world.Text(line, 1);
    other->expected.push_back(text.empty() ? "-" : text);
  }
}

void Harness::CheckOther() {
  if (other->list.GetLineCount() == 0) return;  // not sorted yet
  if (other->list.GetLineCount() != static_cast<int>(other->expected.size())) Fail("other rows");
  for (int row = 0; row < other->list.GetLineCount(); ++row) {
    if (other->list.GetColumnItem(0, row).ConvertToUTF8() !=
        other->expected[static_cast<std::size_t>(row)]) {
      Fail("the list sorted from inside a line");
    }
  }
}

// Every line the world does not hold lives exactly while a model holds it.
void Harness::CheckAlive() {
  std::set<int> held;
  for (int m = 0; m < (copy ? 2 : 1); ++m) {
    held.insert(models[m].lines.begin(), models[m].lines.end());
    held.insert(models[m].shown.begin(), models[m].shown.end());
  }
  for (std::size_t i = 0; i < world.lines.size(); ++i) {
    if (world.owned[i]) continue;
    const bool expected = held.count(static_cast<int>(i)) != 0;
    if (expected == world.dead[i]) Fail(expected ? "a held line died" : "a dropped line lives");
  }
}

// After a line threw: the list's shown lines must be those of before the
// operation, those it was rebuilding, or those a refresh from a line made,
// each line once; the model takes what the list shows, in its order.
void Harness::Resync(const Model& iBefore, const std::vector<int>& iRebuilt) {
  NUVFecMultiList& list = List();
  Model& model = ListModel();
  world.quiet = true;
  std::vector<int> saved(static_cast<std::size_t>(list.GetSelectCount()));
  list.GetSelect(saved.data(), static_cast<int>(saved.size()));
  if (list.UpdateVisu(0) != S_OK) Fail("refill after a host exception");
  std::vector<int> all;
  for (int r = 0; r < list.GetLineCount(); ++r) all.push_back(r);
  list.UserSelectRows(all);
  const NUVListValNUVBaseUnknown_var shown = list.GetSelectedLines();
  std::vector<int> indices;
  for (int k = 1; k <= shown.Size(); ++k) indices.push_back(world.IndexOf(shown[k].Get()));
  auto sameLines = [&](std::vector<int> iCandidate) {
    std::vector<int> a = indices;
    std::sort(a.begin(), a.end());
    std::sort(iCandidate.begin(), iCandidate.end());
    return a == iCandidate;
  };
  if (!sameLines(iBefore.shown) && !sameLines(iRebuilt) && !sameLines(model.shown)) {
    Fail("shown lines after a host exception");
  }
  model.shown = indices;
  model.exact = true;
  list.UserSelectRows(saved);
  std::vector<int> selection(static_cast<std::size_t>(list.GetSelectCount()));
  list.GetSelect(selection.data(), static_cast<int>(selection.size()));
  model.selection = selection;
  world.quiet = false;
  CheckRows(world, model, list);
}

// An existing line, or a new one that only the list will hold.
void Harness::AddLine() {
  const bool fresh = In().Pick(3) == 0;
  const int line =
      fresh ? world.MakeLine(false, In().Pick(kActionCount), 1 + In().Pick(12)) : PickLine();
  List().AddLine(world.Line(line));
  if (fresh) world.lines[static_cast<std::size_t>(line)]->Release();
  ListModel().lines.push_back(line);
}

void Harness::SetLines() {
  NUVListValNUVBaseUnknown_var lines;
  std::vector<int> indices;
  for (int n = In().Pick(9); n > 0; --n) {
    const int line = PickLine();
    lines.Append(world.Line(line));
    indices.push_back(line);
  }
  // The model first: the former lines' destructors call back.
  ListModel().lines = indices;
  List().SetLines(lines);
}

void Harness::RemoveLines() {
  ListModel().lines.clear();
  List().RemoveLines();
}

void Harness::SetFilter() {
  const std::string& text =
      Texts()[static_cast<std::size_t>(In().Pick(static_cast<int>(Texts().size())))];
  if (List().SetColumnFilter(column, text.c_str()) != S_OK) Fail("SetColumnFilter");
  if (column >= 1) ListModel().filters[column] = text;
}

void Harness::SetOrdering() {
  const int order = In().Pick(16) == 0 ? INT_MIN : In().Pick(2) ? column : -column;
  List().SetOrderingColumn(order);
  ListModel().ordering = order;
}

void Harness::SetPriority() {
  const std::size_t pick = static_cast<std::size_t>(In().Pick(static_cast<int>(Texts().size())));
  const int priority = In().Pick(64) - 3;
  // The text the lines of odd index share, or a text of its own.
  const NUVUnicodeString value =
      In().Pick(2) ? SharedTexts()[pick] : NUVUnicodeString(Texts()[pick].c_str());
  GivePriority(value, Texts()[pick], priority);
  // Now and then many values that no line has, so that the record is a
  // large one (more than a hundred values), once per record.
  const auto record = ListModel().rankings.find(column);
  const std::size_t given =
      record != ListModel().rankings.end() && record->second ? record->second->values.size() : 0;
  if (column >= 1 && given < 150 && In().Pick(8) == 0) {
    for (int k = 0; k < 150; ++k) {
      const std::string filler = "~" + std::to_string(k);
      GivePriority(NUVUnicodeString(filler.c_str()), filler, In().Pick(64) - 3);
    }
  }
}

void Harness::GivePriority(const NUVUnicodeString& iValue, const std::string& iText,
                           int iPriority) {
  const HRESULT hr = List().SetOrderingPriority(column, iValue, iPriority);
  if (column < 1) {
    if (hr != E_FAIL) Fail("priority below column 1");
    return;
  }
  if (hr != S_OK) Fail("SetOrderingPriority");
  std::shared_ptr<Ranking>& ranking = ListModel().rankings[column];
  if (!ranking) ranking = std::make_shared<Ranking>();
  std::size_t at = 0;
  while (at < ranking->priorities.size() && ranking->priorities[at] < iPriority) ++at;
  ranking->priorities.insert(ranking->priorities.begin() + static_cast<long>(at), iPriority);
  ranking->values.insert(ranking->values.begin() + static_cast<long>(at), iText);
}

void Harness::UpdateVisu(int iRecompute) {
  Model rebuilt = ListModel();
  if (iRecompute) Refresh(world, rebuilt);
  const bool completed = Guarded(
      [&] {
        if (List().UpdateVisu(iRecompute) != S_OK) Fail("UpdateVisu");
      },
      true, rebuilt.shown);
  if (!completed) return;
  // A line that assigned onto the list ended the refresh: the list shows
  // what it copied, as the model does.
  if (iRecompute && !world.assigned) {
    ListModel().shown = rebuilt.shown;
    ListModel().selection.clear();
    ListModel().exact = rebuilt.exact;
  }
  CheckRows(world, ListModel(), List());
}

// A person clicks a header; only the list that registered the callback answers.
void Harness::ClickHeader() {
  ClickHeaderAt(In().Pick(kColumns + 2) - 1);
}

// The same header clicked twice: the second click sorts from the order of the
// first, and must show what a full stable sort from the filter order shows.
void Harness::ClickHeaderTwice() {
  const int toolkitColumn = In().Pick(kColumns);
  ClickHeaderAt(toolkitColumn);
  ClickHeaderAt(toolkitColumn);
}

void Harness::ClickHeaderAt(int toolkitColumn) {
  Model& model = ListModel();
  const bool clickable = which == 0 && toolkitColumn >= 0 && toolkitColumn < kColumns &&
                         model.visibility[static_cast<std::size_t>(toolkitColumn)] == 2;
  Model rebuilt = model;
  if (clickable) {
    const int c = toolkitColumn + 1;
    rebuilt.ordering = model.ordering == c ? -model.ordering : c;
    model.ordering = rebuilt.ordering;  // set before the refresh begins
    Refresh(world, rebuilt);
  }
  const bool completed =
      Guarded([&] { List().UserActivateColumnHeader(toolkitColumn); }, true, rebuilt.shown);
  if (!completed) return;
  if (clickable && !world.assigned) {
    model.shown = rebuilt.shown;
    model.selection.clear();
    model.exact = rebuilt.exact;
  }
  CheckRows(world, model, List());
}

void Harness::SelectRows() {
  std::vector<int> rows;
  for (int n = In().Pick(3); n > 0; --n) rows.push_back(In().Pick(10));
  std::vector<int> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  Model& model = ListModel();
  const bool valid = sorted.empty() || sorted.back() < static_cast<int>(model.shown.size());
  List().UserSelectRows(rows);
  if (valid) model.selection = sorted;
  CheckSelectedLines(world, model, List());
}

void Harness::SelectLine() {
  const int line = PickLine();
  Model& model = ListModel();
  List().SetSelectLine(world.Line(line));
  model.selection.clear();
  const auto found = std::find(model.shown.begin(), model.shown.end(), line);
  if (found != model.shown.end()) {
    model.selection.push_back(static_cast<int>(found - model.shown.begin()));
  }
  if (model.exact) CheckSelectedLines(world, model, List());
}

void Harness::PossibleFilters() {
  // The choices come from the lines as they were when the call began.
  const std::vector<int> lines = ListModel().lines;
  NUVListValNUVUnicodeString choices;
  if (!Guarded([&] { choices = List().GetPossibleFilters(column); }, false)) return;
  std::vector<std::string> want(1);
  if (column >= 1) {
    std::set<std::string> distinct;
    for (int line : lines) {
      const std::string text = world.Text(line, column);
      if (!text.empty()) distinct.insert(text);
    }
    want.insert(want.end(), distinct.begin(), distinct.end());
  }
  std::sort(want.begin() + 1, want.end(),
            [](const std::string& a, const std::string& b) { return TextOrder(a, b) < 0; });
  if (choices.Size() != static_cast<int>(want.size())) Fail("filter choice count");
  for (int k = 1; k <= choices.Size(); ++k) {
    if (choices[k].ConvertToUTF8() != want[static_cast<std::size_t>(k - 1)]) Fail("filter choice");
  }
}

void Harness::HideIfEmpty() {
  const std::vector<int> lines = ListModel().lines;
  if (!Guarded([&] { List().HideIfEmpty(column); }, false)) return;
  Model& model = ListModel();
  if (column >= 1 && column <= kColumns) {
    bool filled = false;
    for (int line : lines) filled = filled || !world.Text(line, column).empty();
    model.visibility[static_cast<std::size_t>(column - 1)] = filled ? 2 : 4;
  }
  // The lines the call let go at its end died after it set the visibility.
  for (const auto& [hidden, visibility] : world.deathVisibility) {
    model.visibility[static_cast<std::size_t>(hidden - 1)] = visibility;
  }
  for (int c = 0; c < kColumns; ++c) {
    if (List().GetColumnVisibility(c) != model.visibility[static_cast<std::size_t>(c)]) {
      Fail("column visibility");
    }
  }
}

void Harness::CopyOrAssign() {
  // The model first: the former lines' destructors call back.
  if (!copy) {
    models[1] = models[0];
    copy = new NUVFecMultiList(*original);
  } else if (which == 0) {
    models[0] = models[1];
    *original = *copy;
  } else {
    models[1] = models[0];
    *copy = *original;
  }
}

void Harness::Rearm() {
  const int line = PickLine();
  if (line < 0) return;
  static_cast<FuzzLine*>(world.Line(line))->Arm(In().Pick(kActionCount), 1 + In().Pick(12));
}

void Harness::Step() {
  which = copy && In().Pick(4) == 0 ? 1 : 0;
  column = PickColumn();
  world.current = &List();
  world.model = &ListModel();
  switch (In().Pick(18)) {
    case 0:
      AddLine();
      break;
    case 1:
      SetLines();
      break;
    case 2:
      RemoveLines();
      break;
    case 3:
      SetFilter();
      break;
    case 4:
      SetOrdering();
      break;
    case 5:
      SetPriority();
      break;
    case 6:
    case 7:
      UpdateVisu(1);
      break;
    case 8:
      UpdateVisu(0);
      break;
    case 9:
      ClickHeader();
      break;
    case 10:
      SelectRows();
      break;
    case 11:
      SelectLine();
      break;
    case 12:
      PossibleFilters();
      break;
    case 13:
      HideIfEmpty();
      break;
    case 14:
      CopyOrAssign();
      break;
    case 15:
      DropCopy();
      break;
    case 16:
      Rearm();
      break;
    case 17:
      ClickHeaderTwice();
      break;
  }
  CheckAlive();
  CheckOther();
}

void Run(Input& ioInput) {
  Harness harness;
  harness.world.input = &ioInput;
  harness.Setup();
  for (int steps = 0; steps < kSteps && !ioInput.Done(); ++steps) harness.Step();
  harness.world.quiet = true;
  harness.DropCopy();
  harness.original.reset();
  harness.other.reset();
  for (std::size_t i = 0; i < harness.world.lines.size(); ++i) {
    if (harness.world.owned[i]) harness.world.lines[i]->Release();
  }
  for (std::size_t i = 0; i < harness.world.lines.size(); ++i) {
    if (!harness.world.dead[i]) Fail("a line outlived every list");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const long live = NUVBaseUnknown::LiveObjectCount();
  {
    Input input{data, size};
    Run(input);
  }
  if (NUVBaseUnknown::LiveObjectCount() != live) Fail("platform objects left alive");
  return 0;
}
