// The two bounds of cases 1, 2 and 4, each in plain C++ over the same lines:
//
// - the rule's floor ("floor_*"): what the list's rule allows, done as
//   plainly as possible. Every comparison asks both lines for their texts
//   through the virtual GetColumnText, nothing is kept from one comparison
//   to the next, the filter and the refill ask the lines too; the sorts are
//   std::stable_sort of 32-bit row indices, std::sort with a tie-break on
//   the filter order, and a merge sort of 32-bit indices. A click on the
//   same column (case 2) passes once over the last order and turns its
//   groups round, as the list does. The choices use an open-addressing set
//   of the texts by their kept hash.
//   The tightest variants ("*_pointers") hold the shown lines as plain
//   pointers, sort them with the platform's run sort (the list's algorithm,
//   without the list) and fetch each line a few places ahead of its use in
//   every pass, as the list does: what remains between them and the list is
//   what the list does beyond the sort's work.
// - the free limit ("free_*"): what the rule forbids, for information: the
//   keys extracted once as std::u16string, hashed to ids, the distinct keys
//   sorted, then a stable counting sort; nothing is kept between calls.
//
// Each variant checks, outside the timing, that it shows the rows (or the
// choices) of the lower bound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "NUVBenchCases.h"
#include "NUVBenchDataSet.h"
#include "NUVBenchLowerBound.h"
#include "NUVFecMultiListLine.h"
#include "NUVListRunSort.h"

namespace {

constexpr int kColumns = NUVBenchDataSet::kColumnCount;
constexpr int kStatusColumn = 4;  // from 1
constexpr int kOrderColumn = 1;
constexpr int kClickedColumn = 5;

// --- the rule's floor ---

class Floor {
 public:
  explicit Floor(const NUVBenchDataSet& iData) : _Dash("-"), _Ok("OK") {
    _Lines.reserve(static_cast<std::size_t>(iData.LineCount()));
    for (int k = 1; k <= iData.LineCount(); ++k) {
      _Lines.push_back(static_cast<NUVFecMultiListLine*>(iData.Lines()[k].Get()));
    }
  }

  enum class Sort { kStable, kTieBreak, kMerge };

  // Rows from the last to the first, those whose status is "OK" when
  // iFiltered.
  void FilterStep(bool iFiltered) {
    _Shown.clear();
    for (std::size_t k = _Lines.size(); k-- > 0;) {
      if (!iFiltered || _Lines[k]->GetColumnText(kStatusColumn) == _Ok) {
        _Shown.push_back(static_cast<std::uint32_t>(k));
      }
    }
  }

  // The text order of rows iA and iB in column iColumn, both lines asked.
  int Compare(std::uint32_t iA, std::uint32_t iB, int iColumn) const {
    const NUVUnicodeString a = _Lines[iA]->GetColumnText(iColumn);
    const NUVUnicodeString b = _Lines[iB]->GetColumnText(iColumn);
    return NUVUnicodeString::CompareInline(a, b);
  }

  void SortShown(Sort iSort, int iColumn, bool iDescending) {
    const int sign = iDescending ? -1 : 1;
    switch (iSort) {
      case Sort::kStable:
        std::stable_sort(_Shown.begin(), _Shown.end(), [&](std::uint32_t a, std::uint32_t b) {
          return sign * Compare(a, b, iColumn) < 0;
        });
        break;
      case Sort::kTieBreak: {
        // Positions in the filter order, sorted with the position as the
        // last key, then turned back into rows.
        _Positions.resize(_Shown.size());
        for (std::size_t k = 0; k < _Shown.size(); ++k) {
          _Positions[k] = static_cast<std::uint32_t>(k);
        }
        std::sort(_Positions.begin(), _Positions.end(), [&](std::uint32_t a, std::uint32_t b) {
          const int c = sign * Compare(_Shown[a], _Shown[b], iColumn);
          return c < 0 || (c == 0 && a < b);
        });
        _Buffer.resize(_Shown.size());
        for (std::size_t k = 0; k < _Shown.size(); ++k) _Buffer[k] = _Shown[_Positions[k]];
        _Shown.swap(_Buffer);
        break;
      }
      case Sort::kMerge:
        MergeSort(iColumn, sign);
        break;
    }
  }

  // A bottom-up merge sort of the row indices: runs of 16 by binary
  // insertion, then merges between two arrays.
  void MergeSort(int iColumn, int iSign) {
    const std::size_t n = _Shown.size();
    constexpr std::size_t kRun = 16;
    auto before = [&](std::uint32_t a, std::uint32_t b) {
      return iSign * Compare(a, b, iColumn) < 0;
    };
    for (std::size_t begin = 0; begin < n; begin += kRun) {
      const std::size_t end = std::min(n, begin + kRun);
      for (std::size_t i = begin + 1; i < end; ++i) {
        const std::uint32_t value = _Shown[i];
        const auto at =
            std::upper_bound(_Shown.begin() + static_cast<std::ptrdiff_t>(begin),
                             _Shown.begin() + static_cast<std::ptrdiff_t>(i), value, before);
        std::move_backward(at, _Shown.begin() + static_cast<std::ptrdiff_t>(i),
                           _Shown.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        *at = value;
      }
    }
    _Buffer.resize(n);
    for (std::size_t width = kRun; width < n; width *= 2) {
      for (std::size_t begin = 0; begin < n; begin += 2 * width) {
        const std::size_t middle = std::min(n, begin + width);
        const std::size_t end = std::min(n, begin + 2 * width);
        std::size_t a = begin, b = middle, out = begin;
        while (a < middle && b < end) {
          _Buffer[out++] = before(_Shown[b], _Shown[a]) ? _Shown[b++] : _Shown[a++];
        }
        while (a < middle) _Buffer[out++] = _Shown[a++];
        while (b < end) _Buffer[out++] = _Shown[b++];
      }
      _Shown.swap(_Buffer);
    }
  }

  // A click on the column of the last sort, in the other direction: the
  // same lines are checked, the last order passed once (both lines asked at
  // each pair), and its groups turned round.
  void ClickAgain(int iColumn, bool iDescending) {
    const std::vector<std::uint32_t> last = _Shown;
    FilterStep(false);
    if (_From.size() != _Shown.size()) return;
    for (std::size_t i = 0; i < last.size(); ++i) {
      if (_Shown[_From[i]] != last[i]) return;
    }
    _Ends.clear();
    const int sign = iDescending ? -1 : 1;
    for (std::size_t i = 0; i + 1 < last.size(); ++i) {
      if (sign * Compare(last[i], last[i + 1], iColumn) != 0) _Ends.push_back(i + 1);
    }
    _Ends.push_back(last.size());
    _Buffer.clear();
    std::vector<std::uint32_t> from;
    from.reserve(last.size());
    for (std::size_t g = _Ends.size(); g-- > 0;) {
      const std::size_t begin = g == 0 ? 0 : _Ends[g - 1];
      for (std::size_t i = begin; i < _Ends[g]; ++i) {
        _Buffer.push_back(last[i]);
        from.push_back(_From[i]);
      }
    }
    _Shown.swap(_Buffer);
    _From.swap(from);
  }
  // The positions in the filter order of the shown rows, for ClickAgain.
  void KeepPositions() {
    _From.resize(_Shown.size());
    // Without a filter, row r is at position n - 1 - r of the filter order.
    for (std::size_t i = 0; i < _Shown.size(); ++i) {
      _From[i] = static_cast<std::uint32_t>(_Lines.size() - 1 - _Shown[i]);
    }
  }

  void Refill() {
    _Cells.clear();
    for (const std::uint32_t row : _Shown) {
      for (int c = 1; c <= kColumns; ++c) {
        NUVUnicodeString text = _Lines[row]->GetColumnText(c);
        _Cells.push_back(text.IsNull() ? _Dash : std::move(text));
      }
    }
  }

  // The empty text, then the distinct texts of iColumn in text order.
  std::vector<NUVUnicodeString> Choices(int iColumn) const {
    struct Slot {
      std::uint32_t tag = 0;
      std::uint32_t index = 0;
    };
    std::vector<Slot> slots(64);
    std::vector<NUVUnicodeString> distinct;
    for (NUVFecMultiListLine* line : _Lines) {
      NUVUnicodeString text = line->GetColumnText(iColumn);
      if (text.IsNull()) continue;
      if (4 * (distinct.size() + 1) > slots.size()) {
        std::vector<Slot> grown(slots.size() * 2);
        for (const Slot& slot : slots) {
          if (slot.tag == 0) continue;
          std::size_t i = slot.tag & (grown.size() - 1);
          while (grown[i].tag != 0) i = (i + 1) & (grown.size() - 1);
          grown[i] = slot;
        }
        slots.swap(grown);
      }
      const std::uint32_t tag = static_cast<std::uint32_t>(text.HashInline());
      const std::size_t mask = slots.size() - 1;
      for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
        if (slots[i].tag == 0) {
          slots[i] = Slot{tag, static_cast<std::uint32_t>(distinct.size())};
          distinct.push_back(std::move(text));
          break;
        }
        if (slots[i].tag == tag && distinct[slots[i].index] == text) break;
      }
    }
    std::sort(distinct.begin(), distinct.end(),
              [](const NUVUnicodeString& a, const NUVUnicodeString& b) {
                return NUVUnicodeString::CompareInline(a, b) < 0;
              });
    distinct.insert(distinct.begin(), NUVUnicodeString());
    return distinct;
  }

  const std::vector<std::uint32_t>& Shown() const { return _Shown; }

  // --- the same work over plain pointers, each line fetched ahead ---

  // How many lines ahead a pass fetches a line object.
  static constexpr std::size_t kAhead = 8;

  // A shown line, fetched ahead by the run sort's merges.
  struct Entry {
    NUVFecMultiListLine* line;
    NUVFecMultiListLine* Get() const noexcept { return line; }
  };
  struct EntryOrder {
    int column;
    int sign;
    int operator()(Entry* iA, Entry* iB) const {
      const NUVUnicodeString a = iA->line->GetColumnText(column);
      const NUVUnicodeString b = iB->line->GetColumnText(column);
      return sign * NUVUnicodeString::CompareInline(a, b);
    }
  };

  void FilterPointers(bool iFiltered) {
    _Entries.clear();
    for (std::size_t k = _Lines.size(); k-- > 0;) {
      if (iFiltered && k >= kAhead) __builtin_prefetch(_Lines[k - kAhead]);
      if (!iFiltered || _Lines[k]->GetColumnText(kStatusColumn) == _Ok) {
        _Entries.push_back(Entry{_Lines[k]});
      }
    }
  }
  void SortPointers(int iColumn, bool iDescending) {
    if (_Entries.size() < 2) return;
    NUVListRunSort<Entry, EntryOrder>(_Entries.data(), _Entries.size(),
                                      EntryOrder{iColumn, iDescending ? -1 : 1})
        .Sort();
  }
  void RefillPointers() {
    _Cells.clear();
    for (std::size_t i = 0; i < _Entries.size(); ++i) {
      if (i + kAhead < _Entries.size()) __builtin_prefetch(_Entries[i + kAhead].line);
      NUVFecMultiListLine* line = _Entries[i].line;
      for (int c = 1; c <= kColumns; ++c) {
        NUVUnicodeString text = line->GetColumnText(c);
        _Cells.push_back(text.IsNull() ? _Dash : std::move(text));
      }
    }
  }
  // ClickAgain over pointers: the filter step's order of the pointers is
  // checked against the kept positions, the last order passed once with
  // each line fetched ahead, and its groups turned round.
  void ClickAgainPointers(int iColumn, bool iDescending) {
    _LastEntries.swap(_Entries);
    FilterPointers(false);
    const std::size_t n = _LastEntries.size();
    if (_From.size() != n || _Entries.size() != n) return;
    for (std::size_t i = 0; i < n; ++i) {
      if (_Entries[_From[i]].line != _LastEntries[i].line) return;
    }
    _Ends.clear();
    const EntryOrder order{iColumn, iDescending ? -1 : 1};
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (i + kAhead < n) __builtin_prefetch(_LastEntries[i + kAhead].line);
      if (order(&_LastEntries[i], &_LastEntries[i + 1]) != 0) _Ends.push_back(i + 1);
    }
    _Ends.push_back(n);
    _Buffer.clear();
    for (std::size_t g = _Ends.size(); g-- > 0;) {
      const std::size_t begin = g == 0 ? 0 : _Ends[g - 1];
      for (std::size_t i = begin; i < _Ends[g]; ++i) {
        _Entries[_Buffer.size()] = _LastEntries[i];
        _Buffer.push_back(_From[i]);
      }
    }
    _From.swap(_Buffer);
  }
  // The positions in the filter order of the shown pointers, for
  // ClickAgainPointers; outside the timing.
  void KeepPointerPositions() {
    _From.resize(_Entries.size());
    for (std::size_t i = 0; i < _Entries.size(); ++i) {
      _From[i] = static_cast<std::uint32_t>(_Lines.size() - 1 - RowOf(_Entries[i].line));
    }
  }
  // The rows of the shown pointers; outside the timing.
  std::vector<std::uint32_t> PointerRows() const {
    std::vector<std::uint32_t> rows;
    for (const Entry& entry : _Entries) rows.push_back(RowOf(entry.line));
    return rows;
  }

 private:
  // The row of a line: a binary search of the (line, row) pairs.
  std::uint32_t RowOf(const NUVFecMultiListLine* iLine) const {
    if (_RowOf.empty()) {
      for (std::size_t k = 0; k < _Lines.size(); ++k) {
        _RowOf.emplace_back(_Lines[k], static_cast<std::uint32_t>(k));
      }
      std::sort(_RowOf.begin(), _RowOf.end());
    }
    const auto at =
        std::lower_bound(_RowOf.begin(), _RowOf.end(), std::make_pair(iLine, std::uint32_t{0}));
    return at == _RowOf.end() ? 0 : at->second;
  }

  std::vector<NUVFecMultiListLine*> _Lines;
  std::vector<std::uint32_t> _Shown, _Positions, _Buffer, _From;
  std::vector<Entry> _Entries, _LastEntries;
  mutable std::vector<std::pair<const NUVFecMultiListLine*, std::uint32_t>> _RowOf;
  std::vector<std::size_t> _Ends;
  std::vector<NUVUnicodeString> _Cells;
  NUVUnicodeString _Dash, _Ok;
};

bool SameShown(const std::vector<std::uint32_t>& iShown, const NUVBenchLowerBound& iBound) {
  if (iShown.size() != iBound.ShownCount()) return false;
  for (std::size_t k = 0; k < iShown.size(); ++k) {
    if (iShown[k] != iBound.ShownRow(k)) return false;
  }
  return true;
}

void FloorFilterSortRefill(benchmark::State& ioState, int iLines, Floor::Sort iSort) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  Floor floor(data);
  for (auto _ : ioState) {
    floor.FilterStep(true);
    floor.SortShown(iSort, kOrderColumn, false);
    floor.Refill();
  }
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(kStatusColumn - 1, u"OK", kOrderColumn - 1, false);
  if (!SameShown(floor.Shown(), bound)) ioState.SkipWithError("rows differ from the lower bound's");
}

void FloorFilterSortRefillPointers(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  Floor floor(data);
  for (auto _ : ioState) {
    floor.FilterPointers(true);
    floor.SortPointers(kOrderColumn, false);
    floor.RefillPointers();
  }
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(kStatusColumn - 1, u"OK", kOrderColumn - 1, false);
  if (!SameShown(floor.PointerRows(), bound)) {
    ioState.SkipWithError("rows differ from the lower bound's");
  }
}

void FloorHeaderClicksPointers(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  Floor floor(data);
  floor.FilterPointers(false);
  floor.SortPointers(kClickedColumn, true);
  floor.KeepPointerPositions();
  for (auto _ : ioState) {
    for (const bool descending : {false, true}) {
      floor.ClickAgainPointers(kClickedColumn, descending);
      floor.RefillPointers();
    }
  }
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(-1, {}, kClickedColumn - 1, true);
  if (!SameShown(floor.PointerRows(), bound)) {
    ioState.SkipWithError("rows differ from the lower bound's");
  }
}

// Case 2s's floor: the clicks' sorts alone, no refill.
void FloorClickSortsPointers(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  Floor floor(data);
  floor.FilterPointers(false);
  floor.SortPointers(kClickedColumn, true);
  floor.KeepPointerPositions();
  for (auto _ : ioState) {
    for (const bool descending : {false, true})
      floor.ClickAgainPointers(kClickedColumn, descending);
  }
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(-1, {}, kClickedColumn - 1, true);
  if (!SameShown(floor.PointerRows(), bound)) {
    ioState.SkipWithError("rows differ from the lower bound's");
  }
}

void FloorHeaderClicks(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  Floor floor(data);
  floor.FilterStep(false);
  floor.SortShown(Floor::Sort::kStable, kClickedColumn, true);
  floor.KeepPositions();
  for (auto _ : ioState) {
    for (const bool descending : {false, true}) {
      floor.ClickAgain(kClickedColumn, descending);
      floor.Refill();
    }
  }
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(-1, {}, kClickedColumn - 1, true);
  if (!SameShown(floor.Shown(), bound)) ioState.SkipWithError("rows differ from the lower bound's");
}

void FloorChoices(benchmark::State& ioState, int iLines, int iColumn) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  const Floor floor(data);
  std::vector<NUVUnicodeString> choices;
  for (auto _ : ioState) {
    choices = floor.Choices(iColumn);
    benchmark::DoNotOptimize(choices);
  }
  const NUVBenchLowerBound bound(data.ColumnKeys());
  const std::vector<std::u16string_view> want = bound.PossibleFilters(iColumn - 1);
  bool same = want.size() == choices.size();
  for (std::size_t k = 0; same && k < want.size(); ++k) {
    same = want[k] == std::u16string_view(choices[k].Data() ? choices[k].Data() : u"",
                                          static_cast<std::size_t>(choices[k].GetLengthInChar()));
  }
  if (!same) ioState.SkipWithError("choices differ from the lower bound's");
}

// --- the free limit ---

std::uint64_t HashOf(std::u16string_view iKey) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ iKey.size();
  for (const char16_t unit : iKey) h = (h ^ unit) * 0x100000001B3ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
}

// The ids of a column's keys: an open-addressing table of views.
class KeyIds {
 public:
  // The id of iKey (from 0), a new one for a key not seen yet.
  std::uint32_t IdOf(std::u16string_view iKey) {
    if (2 * (_Keys.size() + 1) > _Slots.size()) Grow();
    const std::uint64_t hash = HashOf(iKey);
    const std::size_t mask = _Slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const std::uint32_t slot = _Slots[i];
      if (slot == 0) {
        _Keys.push_back(iKey);
        _Hashes.push_back(hash);
        _Slots[i] = static_cast<std::uint32_t>(_Keys.size());
        return static_cast<std::uint32_t>(_Keys.size() - 1);
      }
      if (_Hashes[slot - 1] == hash && _Keys[slot - 1] == iKey) return slot - 1;
    }
  }
  const std::vector<std::u16string_view>& Keys() const { return _Keys; }

 private:
  void Grow() {
    std::vector<std::uint32_t> slots(_Slots.empty() ? 1024 : _Slots.size() * 2);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t id = 0; id < _Keys.size(); ++id) {
      std::size_t i = _Hashes[id] & mask;
      while (slots[i] != 0) i = (i + 1) & mask;
      slots[i] = id + 1;
    }
    _Slots.swap(slots);
  }
  std::vector<std::uint32_t> _Slots;  // 0 free, else id + 1
  std::vector<std::u16string_view> _Keys;
  std::vector<std::uint64_t> _Hashes;
};

// Filter, ids, the distinct keys sorted, a stable counting sort by rank,
// and the cells as views.
void FreeRefresh(const NUVBenchDataSet::Keys& iKeys, int iFilterColumn, std::u16string_view iFilter,
                 int iOrderColumn, bool iDescending, std::vector<std::uint32_t>& oShown,
                 std::vector<std::u16string_view>& ioCells) {
  const std::size_t rows = iKeys[0].size();
  oShown.clear();
  for (std::size_t k = rows; k-- > 0;) {
    if (iFilterColumn < 0 || iKeys[static_cast<std::size_t>(iFilterColumn)][k] == iFilter) {
      oShown.push_back(static_cast<std::uint32_t>(k));
    }
  }
  const std::vector<std::u16string>& keys = iKeys[static_cast<std::size_t>(iOrderColumn)];
  KeyIds ids;
  std::vector<std::uint32_t> idOf(oShown.size());
  for (std::size_t k = 0; k < oShown.size(); ++k) idOf[k] = ids.IdOf(keys[oShown[k]]);
  const std::size_t distinct = ids.Keys().size();
  std::vector<std::uint32_t> byKey(distinct);
  for (std::uint32_t id = 0; id < distinct; ++id) byKey[id] = id;
  std::sort(byKey.begin(), byKey.end(),
            [&](std::uint32_t a, std::uint32_t b) { return ids.Keys()[a] < ids.Keys()[b]; });
  std::vector<std::uint32_t> rank(distinct);
  for (std::uint32_t r = 0; r < distinct; ++r) {
    rank[byKey[r]] = iDescending ? static_cast<std::uint32_t>(distinct - 1 - r) : r;
  }
  std::vector<std::uint32_t> start(distinct + 1, 0);
  for (std::size_t k = 0; k < oShown.size(); ++k) ++start[rank[idOf[k]] + 1];
  for (std::size_t r = 0; r < distinct; ++r) start[r + 1] += start[r];
  std::vector<std::uint32_t> sorted(oShown.size());
  for (std::size_t k = 0; k < oShown.size(); ++k) sorted[start[rank[idOf[k]]]++] = oShown[k];
  oShown.swap(sorted);
  ioCells.clear();
  for (const std::uint32_t row : oShown) {
    for (const std::vector<std::u16string>& column : iKeys) {
      ioCells.push_back(column[row].empty() ? std::u16string_view(u"-")
                                            : std::u16string_view(column[row]));
    }
  }
}

void FreeFilterSortRefill(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  std::vector<std::uint32_t> shown;
  std::vector<std::u16string_view> cells;
  for (auto _ : ioState) {
    FreeRefresh(data.ColumnKeys(), kStatusColumn - 1, u"OK", kOrderColumn - 1, false, shown, cells);
  }
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(kStatusColumn - 1, u"OK", kOrderColumn - 1, false);
  if (!SameShown(shown, bound)) ioState.SkipWithError("rows differ from the lower bound's");
}

void FreeHeaderClicks(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  std::vector<std::uint32_t> shown;
  std::vector<std::u16string_view> cells;
  for (auto _ : ioState) {
    for (const bool descending : {false, true}) {
      FreeRefresh(data.ColumnKeys(), -1, {}, kClickedColumn - 1, descending, shown, cells);
    }
  }
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(-1, {}, kClickedColumn - 1, true);
  if (!SameShown(shown, bound)) ioState.SkipWithError("rows differ from the lower bound's");
}

void FreeChoices(benchmark::State& ioState, int iLines, int iColumn) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  std::vector<std::u16string_view> choices;
  for (auto _ : ioState) {
    KeyIds ids;
    for (const std::u16string& key : data.ColumnKeys()[static_cast<std::size_t>(iColumn - 1)]) {
      if (!key.empty()) ids.IdOf(key);
    }
    choices.assign(1, std::u16string_view());
    choices.insert(choices.end(), ids.Keys().begin(), ids.Keys().end());
    std::sort(choices.begin() + 1, choices.end());
    benchmark::DoNotOptimize(choices);
  }
  const NUVBenchLowerBound bound(data.ColumnKeys());
  if (choices != bound.PossibleFilters(iColumn - 1)) {
    ioState.SkipWithError("choices differ from the lower bound's");
  }
}

template <class Function>
void Register(const char* iCase, const char* iVariant, int iLines, Function iFunction) {
  benchmark::RegisterBenchmark(NUVBenchName(iCase, iVariant, iLines).c_str(),
                               [iFunction](benchmark::State& ioState) { iFunction(ioState); })
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

void NUVBenchRegisterFloorCases(const std::vector<int>& iSizes) {
  for (int lines : iSizes) {
    const struct {
      const char* variant;
      Floor::Sort sort;
    } sorts[] = {{"floor_stable_sort", Floor::Sort::kStable},
                 {"floor_sort_tie_break", Floor::Sort::kTieBreak},
                 {"floor_merge_sort", Floor::Sort::kMerge}};
    for (const auto& sort : sorts) {
      const Floor::Sort kind = sort.sort;
      Register("1_FilterSortRefill", sort.variant, lines, [lines, kind](benchmark::State& ioState) {
        FloorFilterSortRefill(ioState, lines, kind);
      });
    }
    Register("1_FilterSortRefill", "floor_run_sort_pointers", lines,
             [lines](benchmark::State& ioState) { FloorFilterSortRefillPointers(ioState, lines); });
    Register("1_FilterSortRefill", "free_counting_sort", lines,
             [lines](benchmark::State& ioState) { FreeFilterSortRefill(ioState, lines); });
    Register("2_HeaderClicks", "floor_last_order", lines,
             [lines](benchmark::State& ioState) { FloorHeaderClicks(ioState, lines); });
    Register("2_HeaderClicks", "floor_last_order_pointers", lines,
             [lines](benchmark::State& ioState) { FloorHeaderClicksPointers(ioState, lines); });
    Register("2s_ClickSorts", "floor_last_order_pointers", lines,
             [lines](benchmark::State& ioState) { FloorClickSortsPointers(ioState, lines); });
    Register("2_HeaderClicks", "free_counting_sort", lines,
             [lines](benchmark::State& ioState) { FreeHeaderClicks(ioState, lines); });
    for (const NUVBenchChoicesCase& choices : NUVBenchChoicesCases()) {
      const int column = choices.column;
      Register(
          choices.name, "floor_open_addressing", lines,
          [lines, column](benchmark::State& ioState) { FloorChoices(ioState, lines, column); });
      Register(choices.name, "free_ids", lines,
               [lines, column](benchmark::State& ioState) { FreeChoices(ioState, lines, column); });
    }
  }
}
