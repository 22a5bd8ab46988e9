// NUVFecMultiList: the ordering column, the per-column rankings, the header
// click and the sort step with its comparison functions.
#include <climits>
#include <cstdlib>
#include <utility>

#include "NUVFecMultiList.h"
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

}  // namespace

HRESULT NUVFecMultiList::SetOrderingColumn(int iColumn) {
  _OrderingColumn = iColumn;
  return S_OK;
}

NUVBaseUnknown_var NUVFecMultiList::GetOrderingPriority(int iColumn, int iCreate) {
  NUVBaseUnknown_var record;
  if (iColumn < 1) return record;
  if (iColumn <= _OrderingPriorities.Size()) record = _OrderingPriorities[iColumn];
  if (!record && iCreate) {
    if (_OrderingPriorities.Size() < iColumn) _OrderingPriorities.Reserve(iColumn);
    while (_OrderingPriorities.Size() < iColumn) _OrderingPriorities.Append(NUVBaseUnknown_var());
    // The new record carries its creator's reference; entry c and the result
    // take one each, then the creator's goes.
    NUVFecOrderingPriority* created = new NUVFecOrderingPriority;
    if (created) {
      _OrderingPriorities[iColumn] = created;
      record = created;
      created->Release();
    }
  }
  return record;
}

HRESULT NUVFecMultiList::SetOrderingPriority(int iColumn, NUVUnicodeString iValue, int iPriority) {
  // Borrowed: entry c of _OrderingPriorities keeps the record alive.
  NUVFecOrderingPriority* record = RecordOf(GetOrderingPriority(iColumn, 1));
  if (!record) return E_FAIL;
  record->Insert(iValue, iPriority);
  return S_OK;
}

void NUVFecMultiList::OnListColumnActivate(NUVCommand*, NUVNotification*, void*) {
  const int column = GetSelectedColumn() + 1;
  _OrderingColumn = column == _OrderingColumn ? -_OrderingColumn : column;
  UpdateVisu(1);
}

void NUVFecMultiList::SortFilteredLines() {
  // A line's text may come from code that sorts another list. Whatever the
  // sort finds in the class-wide state is given back when it ends, so that
  // an outer sort goes on with its own column and ranking; after the
  // outermost sort the state is 0 and null again.
  const int outerOrder = _CurrentOrder;
  NUVBaseUnknown_var outerPriority = std::move(_CurrentPriority);

  _CurrentOrder = _OrderingColumn;
  const int column = ColumnOfOrder(_OrderingColumn);
  if (column <= _OrderingPriorities.Size()) _CurrentPriority = _OrderingPriorities[column];
  _FilteredLines.QuickSort(CompareLines);

  _CurrentOrder = outerOrder;
  _CurrentPriority = std::move(outerPriority);
}

int NUVFecMultiList::CompareLines(NUVBaseUnknown_var* iA, NUVBaseUnknown_var* iB) {
  NUVUnicodeString textA;
  NUVUnicodeString textB;
  const int column = ColumnOfOrder(_CurrentOrder);
  if (column != 0) {
    // A null entry has no value: it compares as the empty text.
    NUVFecMultiListLine* lineA = static_cast<NUVFecMultiListLine*>(iA->Get());
    NUVFecMultiListLine* lineB = static_cast<NUVFecMultiListLine*>(iB->Get());
    if (lineA) textA = lineA->GetColumnText(column);
    if (lineB) textB = lineB->GetColumnText(column);
  }
  return CompareStringLines(textA, textB);
}

int NUVFecMultiList::CompareStringLines(NUVUnicodeString& iA, NUVUnicodeString& iB) {
  // Compare is 0 exactly for equal texts and otherwise tells which is greater.
  const int order = NUVUnicodeString::Compare(iA, iB);
  if (order == 0) return 0;
  int result = order > 0 ? 1 : -1;
  if (NUVFecOrderingPriority* record = RecordOf(_CurrentPriority)) {
    const int rankA = record->RankOf(iA);
    const int rankB = record->RankOf(iB);
    if (rankA != 0 && rankB != 0) result = rankA - rankB;
  }
  return _CurrentOrder < 0 ? -result : result;
}

int NUVFecMultiList::CompareStringW(NUVUnicodeString* iA, NUVUnicodeString* iB) {
  // Compare is already 0 exactly for equal texts, -1 when iA is less and +1
  // otherwise: one scan of the texts.
  return NUVUnicodeString::Compare(*iA, *iB);
}
