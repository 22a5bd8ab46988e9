// NUVFecMultiList: the ordering column, the per-column rankings, the header
// click and the sort step with its comparison functions.
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "NUVFatalError.h"
#include "NUVFecMultiList.h"
#include "NUVFecMultiListEntries.h"
#include "NUVFecMultiListLine.h"
#include "NUVFecOrderingPriority.h"
#include "NUVListRunSort.h"

namespace {

// The column of an ordering value: its absolute value. The one int without
// one, INT_MIN, names no real column; it is read as INT_MAX rather than
// overflowing.
int ColumnOfOrder(int iOrder) {
  return iOrder == INT_MIN ? INT_MAX : std::abs(iOrder);
}

// The ranking record held by a list entry or by _CurrentPriority; every
// non-null entry of _OrderingPriorities is one.
NUVFecOrderingPriority* RecordOf(const NUVBaseUnknown_var& iEntry) {
  return static_cast<NUVFecOrderingPriority*>(iEntry.Get());
}

// The text order of the list: by code point, a text before every longer one
// that starts with it, the empty text first; -1, 0 (equal texts only) or +1.
// Both comparisons of texts follow it. Re-checked by the list fuzz model
// (fuzz/multilist.cpp, which decodes code points itself) and by the lower
// bounds of the benchmark's sort cases (std::u16string order, which is the
// same on texts without surrogates).
int TextOrder(const NUVUnicodeString& iA, const NUVUnicodeString& iB) {
  return NUVUnicodeString::CompareInline(iA, iB);
}

// The thread whose sort holds the class-wide sort state, none between sorts,
// and how deep the sorts of this thread are nested (a line's text may sort
// another list). The state is shared by every list of the process, which
// therefore belong to one thread: a sort that starts while another thread's
// runs would compare by the other's column and ranking, so it stops the
// process instead. A list handed over to another thread between sorts sorts
// there as well.
std::atomic<std::thread::id> gSortingThread{};
thread_local int gSortDepth = 0;

void EnterSort() {
  if (gSortDepth++ > 0) return;
  std::thread::id none;
  if (!gSortingThread.compare_exchange_strong(none, std::this_thread::get_id())) {
    NUVFatalError(
        "NUVFecMultiList: a list sorts on one thread while a list sorts on another; every "
        "list of a process belongs to one thread at a time (the sort state is class-wide)");
  }
}

void LeaveSort() {
  if (--gSortDepth == 0) gSortingThread.store(std::thread::id());
}

// Gives the class-wide sort state back as it was found when the sort ends,
// exceptions included, and the state to the next thread after the outermost
// sort.
class SortStateGuard {
 public:
  SortStateGuard()
      : _OuterOrder((EnterSort(), NUVFecMultiList::_CurrentOrder)),
        _OuterPriority(std::move(NUVFecMultiList::_CurrentPriority)) {}
  SortStateGuard(const SortStateGuard&) = delete;
  SortStateGuard& operator=(const SortStateGuard&) = delete;
  ~SortStateGuard() {
    NUVFecMultiList::_CurrentOrder = _OuterOrder;
    NUVFecMultiList::_CurrentPriority = std::move(_OuterPriority);
    LeaveSort();
  }

 private:
  int _OuterOrder;
  NUVBaseUnknown_var _OuterPriority;
};

// The ranking rule: two ranked values compare by rank, every other pair by
// the text order; descending reverses either. Both comparisons of lines
// follow it, in the sort step's class-wide state. Re-checked by the list
// fuzz model (its Compare) and by the check of the benchmark's ranked-sort
// case (bench/NUVBenchRankedSortCases.cpp).
// The full sort by a ranked column states it again with the record, column
// and direction read once (CompareEntriesByRank).
inline int RankedOrder(const NUVUnicodeString& iA, const NUVUnicodeString& iB) {
  int result = NUVFecOrderingPriority::kUnranked;
  if (NUVFecOrderingPriority* record = RecordOf(NUVFecMultiList::_CurrentPriority)) {
    // Two ranked values compare by their places alone (the same slot is the
    // same text); the text order decides the other pairs.
    std::uint32_t hintA;
    std::uint32_t hintB;
    result = record->CompareRanks(iA, iB, hintA, hintB);
  }
  if (result == NUVFecOrderingPriority::kUnranked) result = TextOrder(iA, iB);
  return NUVFecMultiList::_CurrentOrder < 0 ? -result : result;
}

// How many lines ahead the pass over the last order fetches a line object.
constexpr int kPassFetchAhead = 8;
// How many positions ahead the check of the last order fetches the entry of
// the filter order that it compares.
constexpr std::size_t kCheckFetchAhead = 16;

// The text of a shown line (borrowed) in iColumn, as every comparison asks
// it: the empty text for column 0, a null entry or an object that is not a
// line.
inline NUVUnicodeString TextAt(NUVBaseUnknown* iLine, int iColumn) {
  NUVFecMultiListLine* line = iColumn != 0 ? LineOf(iLine) : nullptr;
  return line ? line->GetColumnText(iColumn) : NUVUnicodeString();
}

// The comparison of two entries of the shown lines (borrowed), in the sort
// step's class-wide state. A null entry has no value: it compares as the
// empty text.
inline int CompareLineObjects(NUVBaseUnknown* iA, NUVBaseUnknown* iB) {
  const int column = ColumnOfOrder(NUVFecMultiList::_CurrentOrder);
  const NUVUnicodeString textA = TextAt(iA, column);
  const NUVUnicodeString textB = TextAt(iB, column);
  return RankedOrder(textA, textB);
}

// An entry of the full sort: a shown line (borrowed: the refresh's reading
// keeps it) and its position in the filter step's order (from 0), which the
// sort carries along for the next sort.
// Left uninitialised when made: the sort's buffer is written before it is
// read.
struct SortEntry {
  NUVBaseUnknown* line;
  std::uint32_t position;
  // Where the ranking found the line's text at its last comparison
  // (kNoHint: nowhere yet, or no ranking): fetched ahead of the next one,
  // never read as an answer.
  std::uint32_t hint;
  // The line object (and the ranking's entry of its last text), which the
  // sort fetches ahead of its comparison.
  void Prefetch() const noexcept {
    __builtin_prefetch(line);
    if (hint != NUVFecOrderingPriority::kNoHint) {
      RecordOf(NUVFecMultiList::_CurrentPriority)->FetchHint(hint);
    }
  }
};

// The sort's comparison of two entries, which the sort's loops inline.
struct CompareEntries {
  int operator()(SortEntry* iA, SortEntry* iB) const {
    return CompareLineObjects(iA->line, iB->line);
  }
};

// The text order where a ranked comparison needs it, out of the sort's
// loops: they keep the ranked comparison itself, small.
[[gnu::noinline]] int TextOrderOfUnranked(const NUVUnicodeString& iA, const NUVUnicodeString& iB) {
  return TextOrder(iA, iB);
}

// The comparison of CompareEntries by a ranked column (not 0), whose record
// the sort holds: it also keeps the ranking's hints in the entries.
struct CompareEntriesByRank {
  const NUVFecOrderingPriority* record;
  int column;
  bool descending;
  int operator()(SortEntry* iA, SortEntry* iB) const {
    const NUVUnicodeString textA = TextAt(iA->line, column);
    const NUVUnicodeString textB = TextAt(iB->line, column);
    int result = record->CompareRanks(textA, textB, iA->hint, iB->hint);
    if (result == NUVFecOrderingPriority::kUnranked) result = TextOrderOfUnranked(textA, textB);
    return descending ? -result : result;
  }
};

struct CompareEntriesByText {
  int column;  // not 0
  bool descending;
  int operator()(SortEntry* iA, SortEntry* iB) const {
    const NUVUnicodeString textA = TextAt(iA->line, column);
    const NUVUnicodeString textB = TextAt(iB->line, column);
    const int result = TextOrder(textA, textB);
    return descending ? -result : result;
  }
};

}  // namespace

HRESULT NUVFecMultiList::SetOrderingColumn(int iColumn) {
  _OrderingColumn = iColumn;
  return S_OK;
}

int NUVFecMultiList::GetOrderingColumn() const noexcept {
  return _OrderingColumn;
}

NUVBaseUnknown_var NUVFecMultiList::GetOrderingPriority(int iColumn, int iCreate) {
  NUVBaseUnknown_var record;
  if (iColumn < 1) return record;
  const int at = PositionOfColumn(_OrderingPriorities, iColumn);
  if (HasColumnAt(_OrderingPriorities, at, iColumn)) return _OrderingPriorities[at].value;
  if (!iCreate) return record;
  // The new record carries its creator's reference; the entry and the result
  // take one each, then the creator's goes.
  NUVFecOrderingPriority* created = new NUVFecOrderingPriority;
  if (created) {
    record = created;
    created->Release();
    _OrderingPriorities.InsertAt(at, ColumnEntry<NUVBaseUnknown_var>{iColumn, record});
  }
  return record;
}

HRESULT NUVFecMultiList::SetOrderingPriority(int iColumn, NUVUnicodeString iValue, int iPriority) {
  // Borrowed: the entry of _OrderingPriorities keeps the record alive.
  NUVFecOrderingPriority* record = RecordOf(GetOrderingPriority(iColumn, 1));
  if (!record) return E_FAIL;
  return record->Insert(iValue, iPriority) ? S_OK : E_FAIL;
}

void NUVFecMultiList::OnListColumnActivate(NUVCommand*, NUVNotification*, void*) {
  const int column = GetSelectedColumn() + 1;
  _OrderingColumn = column == _OrderingColumn ? -_OrderingColumn : column;
  // The header shows the new order; the column is a toolkit column, since it
  // was just clicked.
  SetSortIndicator(column - 1, _OrderingColumn < 0 ? -1 : 1);
  UpdateVisu(1);
}

int NUVFecMultiList::SortShownLines(std::vector<NUVBaseUnknown*>& ioLines,
                                    std::vector<std::uint32_t>& oFrom) {
  // A line's text may come from code that sorts another list, or that
  // throws. Whatever the sort finds in the class-wide state is given back
  // when it ends, so that an outer sort goes on with its own column and
  // ranking; after the outermost sort the state is 0 and null again.
  const SortStateGuard outer;
  const int order = _OrderingColumn;
  _CurrentOrder = order;
  _CurrentPriority = GetOrderingPriority(ColumnOfOrder(order), 0);
  if (!SortFromLastOrder(ioLines, oFrom)) SortFromFilterOrder(ioLines, oFrom);
  return order;
}

void NUVFecMultiList::SortFromFilterOrder(std::vector<NUVBaseUnknown*>& ioLines,
                                          std::vector<std::uint32_t>& oFrom) {
  // The same merge sort as QuickSort's, with the same comparisons in the
  // same order: each entry carries its position along. Should a comparison
  // throw, the entries go, and the shown lines stay those of before.
  const std::size_t n = ioLines.size();
  std::vector<SortEntry> entries;
  entries.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    entries.push_back(
        SortEntry{ioLines[k], static_cast<std::uint32_t>(k), NUVFecOrderingPriority::kNoHint});
  }
  const int column = ColumnOfOrder(_CurrentOrder);
  if (n < 2) {
  } else if (!_CurrentPriority && column != 0) {
    const CompareEntriesByText byText{column, _CurrentOrder < 0};
    NUVListRunSort<SortEntry, CompareEntriesByText>(entries.data(), n, byText).Sort();
  } else if (column != 0) {
    // The record stays while the sort runs: the class-wide state holds it.
    const CompareEntriesByRank byRank{RecordOf(_CurrentPriority), column, _CurrentOrder < 0};
    NUVListRunSort<SortEntry, CompareEntriesByRank>(entries.data(), n, byRank).Sort();
  } else {
    NUVListRunSort<SortEntry, CompareEntries>(entries.data(), n, CompareEntries()).Sort();
  }
  oFrom.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    ioLines[k] = entries[k].line;
    oFrom[k] = entries[k].position;
  }
}

bool NUVFecMultiList::SortFromLastOrder(std::vector<NUVBaseUnknown*>& ioLines,
                                        std::vector<std::uint32_t>& oFrom) {
  const int order = _CurrentOrder;
  const int n = static_cast<int>(ioLines.size());
  // The same lines in the same filter order as at the last sort, by the
  // same column: line i of the last sort's result is line _SortedFrom[i] of
  // the filter order then, and must be that line of ioLines now. Since
  // _SortedFrom is a permutation, this holds exactly when the filter orders
  // are the same.
  if (_SortedOrder == 0 || ColumnOfOrder(_SortedOrder) != ColumnOfOrder(order)) return false;
  if (_FilteredLines.size() != static_cast<std::size_t>(n) ||
      _SortedFrom.size() != static_cast<std::size_t>(n)) {
    return false;
  }
  const std::size_t count = static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < count; ++i) {
    // The positions are scattered over ioLines: the entry a few lines ahead
    // is fetched while this one is checked.
    if (i + kCheckFetchAhead < count) {
      const std::uint32_t ahead = _SortedFrom[i + kCheckFetchAhead];
      if (ahead < count) __builtin_prefetch(ioLines.data() + ahead);
    }
    const std::uint32_t from = _SortedFrom[i];
    if (from >= static_cast<std::uint32_t>(n)) return false;
    if (ioLines[from] != _FilteredLines[i]) return false;
  }
  // Kept aside: a line's code may assign onto this list while it is asked.
  // The lines in the last order are the shown ones, read one after the
  // other.
  std::vector<std::uint32_t> last = _SortedFrom;
  std::vector<NUVBaseUnknown*> lastLines = _FilteredLines;
  const bool reverse = (order < 0) != (_SortedOrder < 0);

  // One pass over the last order, each neighbouring pair compared once in
  // the new direction (both lines asked, as in every comparison). It must
  // find the pair in order (reverse: in the opposite order) or equal with
  // the earlier line first in the filter order; equal pairs mark the
  // groups. Then the result is the one stable sort of the filter order by
  // the new direction, provided that the comparison is a consistent order on
  // the texts met: the text order, or ranks only. A partial ranking may not
  // be one, and goes to the full sort, as does any pair out of place.
  const int column = ColumnOfOrder(order);
  const NUVFecOrderingPriority* record = RecordOf(_CurrentPriority);
  bool rankedSeen = false;
  bool unrankedSeen = false;
  std::vector<std::uint32_t> groupEnds;  // reverse only: one past each group's last line
  if (reverse) groupEnds.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i + 1 < n; ++i) {
    // The lines lie scattered over the heap, reached in the last order: the
    // line a few pairs ahead is fetched while this pair is compared.
    if (i + kPassFetchAhead < n) {
      __builtin_prefetch(lastLines[static_cast<std::size_t>(i) + kPassFetchAhead]);
    }
    const std::uint32_t a = last[static_cast<std::size_t>(i)];
    const std::uint32_t b = last[static_cast<std::size_t>(i) + 1];
    const NUVUnicodeString textA = TextAt(lastLines[static_cast<std::size_t>(i)], column);
    const NUVUnicodeString textB = TextAt(lastLines[static_cast<std::size_t>(i) + 1], column);
    int result = TextOrder(textA, textB);
    if (record) {
      const NUVFecOrderingPriority::Place placeA = record->Find(textA);
      const NUVFecOrderingPriority::Place placeB = record->Find(textB);
      rankedSeen = rankedSeen || placeA.Ranked() || placeB.Ranked();
      unrankedSeen = unrankedSeen || !placeA.Ranked() || !placeB.Ranked();
      if (result != 0 && placeA.Ranked() && placeB.Ranked())
        result = record->Precedes(placeA, placeB) ? -1 : 1;
    }
    if (order < 0) result = -result;
    if (result == 0) {
      if (a > b) return false;
    } else if ((result > 0) != reverse) {
      return false;
    } else if (reverse) {
      groupEnds.push_back(static_cast<std::uint32_t>(i) + 1);
    }
  }
  if (rankedSeen && unrankedSeen) return false;

  if (reverse) {
    // The groups in the opposite order, each keeping its own: the positions
    // and the lines, copied one by one (most groups hold a single line).
    groupEnds.push_back(static_cast<std::uint32_t>(n));
    oFrom.resize(count);
    ioLines.resize(count);
    std::size_t to = 0;
    for (std::size_t g = groupEnds.size(); g-- > 0;) {
      const std::size_t end = groupEnds[g];
      for (std::size_t i = g == 0 ? 0 : groupEnds[g - 1]; i < end; ++i, ++to) {
        oFrom[to] = last[i];
        ioLines[to] = lastLines[i];
      }
    }
  } else {
    oFrom = std::move(last);
    ioLines = std::move(lastLines);
  }
  return true;
}

int NUVFecMultiList::CompareLines(NUVBaseUnknown_var* iA, NUVBaseUnknown_var* iB) {
  return CompareLineObjects(iA->Get(), iB->Get());
}

int NUVFecMultiList::CompareStringLines(NUVUnicodeString& iA, NUVUnicodeString& iB) {
  return RankedOrder(iA, iB);
}

int NUVFecMultiList::CompareStringW(NUVUnicodeString* iA, NUVUnicodeString* iB) {
  return TextOrder(*iA, *iB);
}
