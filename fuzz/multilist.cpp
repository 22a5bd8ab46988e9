// Fuzz target: a sequence of operations on a multi-list and a copy of it,
// checked after every refresh against a plain model of what the rows must
// show. With a consistent ordering (no ranking, or every shown value ranked)
// the rows must agree exactly; otherwise they must be a permutation of the
// lines that pass the filters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NUVDialog.h"
#include "NUVFecMultiList.h"
#include "NUVFecMultiListLine.h"

namespace {

constexpr int kColumns = 3;  // toolkit columns
const char* const kTexts[] = {"", "a", "b", "B", "\xC3\xA9", "ab", "z"};
constexpr int kTextCount = sizeof(kTexts) / sizeof(kTexts[0]);
constexpr int kPoolSize = 6;

[[noreturn]] void Fail(const char* iWhy) {
  std::fprintf(stderr, "multilist model mismatch: %s\n", iWhy);
  std::abort();
}

class FuzzLine : public NUVFecMultiListLine {
 public:
  explicit FuzzLine(const std::vector<int>& iTexts) : _Texts(iTexts) {}
  HRESULT GetLineObject(NUVBaseUnknown** oObject) override {
    if (oObject) *oObject = nullptr;
    return S_OK;
  }
  NUVUnicodeString GetColumnText(int iColumn) override { return kTexts[TextIndex(iColumn)]; }
  int TextIndex(int iColumn) const {
    if (iColumn < 1 || iColumn > kColumns) return 0;
    return _Texts[static_cast<std::size_t>(iColumn - 1)];
  }

 private:
  std::vector<int> _Texts;  // indices into kTexts
};

// Input bytes, read one at a time; 0 once exhausted.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool Done() const { return at >= size; }
  int Byte() { return at < size ? data[at++] : 0; }
  int Pick(int iCount) { return Byte() % iCount; }
};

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
  std::vector<int> lines;              // pool indices, -1 null
  std::map<int, std::string> filters;  // column -> text
  int ordering = 0;
  std::map<int, std::shared_ptr<Ranking>> rankings;
  std::vector<int> shown;      // pool indices, -1 null
  std::vector<int> selection;  // rows, ascending
  std::vector<int> visibility = std::vector<int>(kColumns, 2);
};

struct World {
  std::vector<FuzzLine*> pool;  // holds one reference each
  std::string Text(int iLine, int iColumn) const {
    if (iLine < 0) return "";
    return kTexts[pool[static_cast<std::size_t>(iLine)]->TextIndex(iColumn)];
  }
  NUVFecMultiListLine* Line(int iIndex) const {
    return iIndex < 0 ? nullptr : pool[static_cast<std::size_t>(iIndex)];
  }
};

int Compare(const World& iWorld, const Model& iModel, int iA, int iB) {
  const int column = iModel.ordering < 0 ? -iModel.ordering : iModel.ordering;
  const std::string ta = iWorld.Text(iA, column), tb = iWorld.Text(iB, column);
  const NUVUnicodeString ua(ta.c_str()), ub(tb.c_str());
  if (ua == ub) return 0;
  int r = ua > ub ? 1 : -1;
  const auto found = iModel.rankings.find(column);
  if (found != iModel.rankings.end()) {
    const int pa = found->second->RankOf(ta), pb = found->second->RankOf(tb);
    if (pa && pb) r = pa - pb;
  }
  return iModel.ordering < 0 ? -r : r;
}

// Rebuilds the shown lines; answers whether the order is fully determined.
bool Refresh(const World& iWorld, Model& ioModel) {
  ioModel.shown.clear();
  ioModel.selection.clear();
  for (std::size_t k = ioModel.lines.size(); k-- > 0;) {
    const int line = ioModel.lines[k];
    bool keep = true;
    for (const auto& [column, text] : ioModel.filters) {
      if (!text.empty() && iWorld.Text(line, column) != text) keep = false;
    }
    if (keep) ioModel.shown.push_back(line);
  }
  if (ioModel.ordering == 0) return true;
  const int column = ioModel.ordering < 0 ? -ioModel.ordering : ioModel.ordering;
  bool consistent = true;
  const auto found = ioModel.rankings.find(column);
  if (found != ioModel.rankings.end()) {
    int ranked = 0, unranked = 0;
    std::set<std::string> seen;
    for (int line : ioModel.shown) {
      const std::string text = iWorld.Text(line, column);
      if (!seen.insert(text).second) continue;
      (found->second->RankOf(text) ? ranked : unranked) += 1;
    }
    consistent = ranked == 0 || unranked == 0;
  }
  std::stable_sort(ioModel.shown.begin(), ioModel.shown.end(),
                   [&](int a, int b) { return Compare(iWorld, ioModel, a, b) < 0; });
  return consistent;
}

void CheckRows(const World& iWorld, const Model& iModel, NUVFecMultiList& iList, bool iExact) {
  if (NUVFecMultiList::_CurrentOrder != 0 || !NUVFecMultiList::_CurrentPriority == 0) {
    Fail("class-wide sort state left set");
  }
  if (iList.GetLineCount() != static_cast<int>(iModel.shown.size())) Fail("row count");
  std::multiset<std::vector<std::string>> expected, actual;
  for (std::size_t row = 0; row < iModel.shown.size(); ++row) {
    std::vector<std::string> want, got;
    for (int c = 0; c < kColumns; ++c) {
      std::string text = iWorld.Text(iModel.shown[row], c + 1);
      want.push_back(text.empty() ? "-" : text);
      got.push_back(iList.GetColumnItem(c, static_cast<int>(row)).ConvertToUTF8());
    }
    if (iExact && want != got) Fail("row texts");
    expected.insert(want);
    actual.insert(got);
  }
  if (expected != actual) Fail("rows are not a permutation of the filtered lines");
  std::vector<int> selection(static_cast<std::size_t>(iList.GetSelectCount()));
  iList.GetSelect(selection.data(), static_cast<int>(selection.size()));
  if (iExact && selection != iModel.selection) Fail("selection");
}

void CheckSelectedLines(const World& iWorld, const Model& iModel, NUVFecMultiList& iList,
                        bool iExact) {
  NUVListValNUVBaseUnknown_var lines = iList.GetSelectedLines();
  if (lines.Size() != static_cast<int>(iModel.selection.size())) Fail("selected line count");
  if (!iExact) return;
  for (std::size_t k = 0; k < iModel.selection.size(); ++k) {
    NUVBaseUnknown* want = iWorld.Line(iModel.shown[static_cast<std::size_t>(iModel.selection[k])]);
    if (lines[static_cast<int>(k + 1)].Get() != want) Fail("selected line");
  }
  NUVBaseUnknown* first = iModel.selection.empty() ? nullptr : lines[1].Get();
  if (iList.GetSelectedLine() != first) Fail("first selected line");
}

void Run(Input& ioInput) {
  World world;
  for (int i = 0; i < kPoolSize; ++i) {
    std::vector<int> texts;
    for (int c = 0; c < kColumns; ++c) texts.push_back(ioInput.Pick(kTextCount));
    world.pool.push_back(new FuzzLine(texts));
  }
  NUVDialog dialog(nullptr, "Dialog");
  const NUVUnicodeString titles[kColumns] = {"A", "B", "C"};
  NUVFecMultiList original(&dialog, "List", 0);
  original.SetColumnTitles(kColumns, titles);
  std::unique_ptr<NUVFecMultiList> copy;
  Model models[2];
  bool exact[2] = {true, true};

  for (int steps = 0; steps < 64 && !ioInput.Done(); ++steps) {
    const int which = copy && ioInput.Pick(4) == 0 ? 1 : 0;
    NUVFecMultiList& list = which ? *copy : original;
    Model& model = models[which];
    const int column = ioInput.Pick(kColumns + 3) - 1;  // -1 .. kColumns+1
    switch (ioInput.Pick(16)) {
      case 0: {
        const int line = ioInput.Pick(kPoolSize + 1) - 1;
        list.AddLine(world.Line(line));
        model.lines.push_back(line);
        break;
      }
      case 1: {
        NUVListValNUVBaseUnknown_var lines;
        model.lines.clear();
        for (int n = ioInput.Pick(5); n > 0; --n) {
          const int line = ioInput.Pick(kPoolSize + 1) - 1;
          lines.Append(world.Line(line));
          model.lines.push_back(line);
        }
        list.SetLines(lines);
        break;
      }
      case 2:
        list.RemoveLines();
        model.lines.clear();
        break;
      case 3: {
        const char* text = kTexts[ioInput.Pick(kTextCount)];
        list.SetColumnFilter(column, text);
        if (column >= 1) model.filters[column] = text;
        break;
      }
      case 4: {
        const int order = ioInput.Pick(2 * kColumns + 5) - (kColumns + 2);
        list.SetOrderingColumn(order);
        model.ordering = order;
        break;
      }
      case 5: {
        const std::string text = kTexts[ioInput.Pick(kTextCount)];
        const int priority = ioInput.Pick(5) - 1;
        const HRESULT hr = list.SetOrderingPriority(column, text.c_str(), priority);
        if (column < 1) {
          if (hr != E_FAIL) Fail("priority below column 1");
          break;
        }
        std::shared_ptr<Ranking>& ranking = model.rankings[column];
        if (!ranking) ranking = std::make_shared<Ranking>();
        std::size_t at = 0;
        while (at < ranking->priorities.size() && ranking->priorities[at] < priority) ++at;
        ranking->priorities.insert(ranking->priorities.begin() + static_cast<long>(at), priority);
        ranking->values.insert(ranking->values.begin() + static_cast<long>(at), text);
        break;
      }
      case 6:
      case 7:
        list.UpdateVisu(1);
        exact[which] = Refresh(world, model);
        CheckRows(world, model, list, exact[which]);
        break;
      case 8: {
        list.UpdateVisu(0);
        CheckRows(world, model, list, exact[which]);
        break;
      }
      case 9: {
        // A person clicks a header; only the list that registered the
        // callback answers.
        const int toolkitColumn = column;
        const bool clickable = toolkitColumn >= 0 && toolkitColumn < kColumns &&
                               model.visibility[static_cast<std::size_t>(toolkitColumn)] == 2;
        list.UserActivateColumnHeader(toolkitColumn);
        if (clickable && which == 0) {
          const int c = toolkitColumn + 1;
          model.ordering = model.ordering == c ? -model.ordering : c;
          exact[which] = Refresh(world, model);
        }
        CheckRows(world, model, list, exact[which]);
        break;
      }
      case 10: {
        std::vector<int> rows;
        for (int n = ioInput.Pick(3); n > 0; --n) rows.push_back(ioInput.Pick(8));
        std::vector<int> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        const bool valid = sorted.empty() || sorted.back() < static_cast<int>(model.shown.size());
        list.UserSelectRows(rows);
        if (valid) model.selection = sorted;
        CheckSelectedLines(world, model, list, exact[which]);
        break;
      }
      case 11: {
        const int line = ioInput.Pick(kPoolSize + 1) - 1;
        list.SetSelectLine(world.Line(line));
        model.selection.clear();
        const auto found = std::find(model.shown.begin(), model.shown.end(), line);
        if (found != model.shown.end()) {
          model.selection.push_back(static_cast<int>(found - model.shown.begin()));
        }
        if (exact[which]) CheckSelectedLines(world, model, list, true);
        break;
      }
      case 12: {
        NUVListValNUVUnicodeString choices = list.GetPossibleFilters(column);
        std::set<std::string> distinct;
        if (column >= 1) {
          for (int line : model.lines) {
            const std::string text = world.Text(line, column);
            if (!text.empty()) distinct.insert(text);
          }
        }
        std::vector<NUVUnicodeString> want(1);
        for (const std::string& text : distinct) want.emplace_back(text.c_str());
        std::sort(want.begin() + 1, want.end());
        if (choices.Size() != static_cast<int>(want.size())) Fail("filter choice count");
        for (int k = 1; k <= choices.Size(); ++k) {
          if (choices[k] != want[static_cast<std::size_t>(k - 1)]) Fail("filter choice");
        }
        break;
      }
      case 13: {
        list.HideIfEmpty(column);
        if (column >= 1 && column <= kColumns) {
          bool filled = false;
          for (int line : model.lines) filled = filled || !world.Text(line, column).empty();
          model.visibility[static_cast<std::size_t>(column - 1)] = filled ? 2 : 4;
        }
        for (int c = 0; c < kColumns; ++c) {
          if (list.GetColumnVisibility(c) != model.visibility[static_cast<std::size_t>(c)]) {
            Fail("column visibility");
          }
        }
        break;
      }
      case 14:
        if (!copy) {
          copy = std::make_unique<NUVFecMultiList>(original);
          models[1] = models[0];
          exact[1] = exact[0];
        } else if (which == 0) {
          original = *copy;
          models[0] = models[1];
          exact[0] = exact[1];
        } else {
          *copy = original;
          models[1] = models[0];
          exact[1] = exact[0];
        }
        break;
      case 15:
        copy.reset();
        break;
    }
  }
  copy.reset();
  for (FuzzLine* line : world.pool) line->Release();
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
