// What the parts of NUVFecMultiList share about their lists: the line of an
// entry, and the place of a column in a list of per-column entries.
#pragma once

#include "NUVBaseUnknown_var.h"
#include "NUVFecMultiListLine.h"

// The line of an entry of _Lines or _FilteredLines, borrowed; null for a null
// entry. Every non-null entry is a NUVFecMultiListLine (see the class comment).
inline NUVFecMultiListLine* LineOf(NUVBaseUnknown* iEntry) {
  return static_cast<NUVFecMultiListLine*>(iEntry);
}
inline NUVFecMultiListLine* LineOf(const NUVBaseUnknown_var& iEntry) {
  return LineOf(iEntry.Get());
}

// The position (from 1) of the first entry of iEntries, a list of
// per-column entries in ascending column order, whose column is iColumn or
// more; Size() + 1 when there is none. A binary search.
template <class List>
int PositionOfColumn(const List& iEntries, int iColumn) {
  int low = 1;
  int high = iEntries.Size() + 1;
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (iEntries[mid].column < iColumn) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

// True when iEntries has an entry for iColumn at iPosition, the result of
// PositionOfColumn.
template <class List>
bool HasColumnAt(const List& iEntries, int iPosition, int iColumn) {
  return iPosition <= iEntries.Size() && iEntries[iPosition].column == iColumn;
}
