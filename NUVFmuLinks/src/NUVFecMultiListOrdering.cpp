// NUVFecMultiList: the ordering column, the per-column rankings, the header
// click and the sort step with its comparison functions.
#include <atomic>
#include <climits>
#include <cstdlib>
#include <thread>
#include <utility>

#include "NUVFatalError.h"
#include "NUVFecMultiList.h"
#include "NUVFecMultiListEntries.h"
#include "NUVFecMultiListLine.h"
#include "NUVFecOrderingPriority.h"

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
inline int RankedOrder(const NUVUnicodeString& iA, const NUVUnicodeString& iB) {
  int result = TextOrder(iA, iB);
  if (result == 0) return 0;
  if (NUVFecOrderingPriority* record = RecordOf(NUVFecMultiList::_CurrentPriority)) {
    const int ranked = record->CompareRanks(iA, iB);
    if (ranked != 0) result = ranked;
  }
  return NUVFecMultiList::_CurrentOrder < 0 ? -result : result;
}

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
  record->Insert(iValue, iPriority);
  return S_OK;
}

void NUVFecMultiList::OnListColumnActivate(NUVCommand*, NUVNotification*, void*) {
  const int column = GetSelectedColumn() + 1;
  _OrderingColumn = column == _OrderingColumn ? -_OrderingColumn : column;
  // The header shows the new order; the column is a toolkit column, since it
  // was just clicked.
  SetSortIndicator(column - 1, _OrderingColumn < 0 ? -1 : 1);
  UpdateVisu(1);
}

void NUVFecMultiList::SortShownLines(NUVListValNUVBaseUnknown_var& ioLines) {
  // A line's text may come from code that sorts another list, or that
  // throws. Whatever the sort finds in the class-wide state is given back
  // when it ends, so that an outer sort goes on with its own column and
  // ranking; after the outermost sort the state is 0 and null again.
  const SortStateGuard outer;
  _CurrentOrder = _OrderingColumn;
  _CurrentPriority = GetOrderingPriority(ColumnOfOrder(_OrderingColumn), 0);
  ioLines.QuickSort(CompareLines);
}

int NUVFecMultiList::CompareLines(NUVBaseUnknown_var* iA, NUVBaseUnknown_var* iB) {
  const int column = ColumnOfOrder(_CurrentOrder);
  // A null entry has no value: it compares as the empty text.
  NUVFecMultiListLine* lineA = column != 0 ? LineOf(*iA) : nullptr;
  NUVFecMultiListLine* lineB = column != 0 ? LineOf(*iB) : nullptr;
  const NUVUnicodeString textA = lineA ? lineA->GetColumnText(column) : NUVUnicodeString();
  const NUVUnicodeString textB = lineB ? lineB->GetColumnText(column) : NUVUnicodeString();
  return RankedOrder(textA, textB);
}

int NUVFecMultiList::CompareStringLines(NUVUnicodeString& iA, NUVUnicodeString& iB) {
  return RankedOrder(iA, iB);
}

int NUVFecMultiList::CompareStringW(NUVUnicodeString* iA, NUVUnicodeString* iB) {
  return TextOrder(*iA, *iB);
}
