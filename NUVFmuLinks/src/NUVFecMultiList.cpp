// NUVFecMultiList: construction, copies, lines and filters, the filter step,
// the refresh of the rows, the filter choices and the hiding of empty columns.
#include "NUVFecMultiList.h"

#include <memory>
#include <new>

#include "NUVCommand.h"
#include "NUVDialog.h"
#include "NUVFecMultiListLine.h"
#include "NUVHashDico.h"
#include "NUVNotification.h"
#include "NUVString.h"

namespace {

// The text the rows show for a missing value. Made once and shared by every
// cell that shows it, so that a refresh allocates nothing for it.
const NUVUnicodeString& MissingValueText() {
  static const NUVUnicodeString dash("-");
  return dash;
}

// The line of an entry, borrowed; null for a null entry. Every non-null entry
// is a NUVFecMultiListLine (see the class comment).
NUVFecMultiListLine* LineOf(const NUVBaseUnknown_var& iEntry) {
  return static_cast<NUVFecMultiListLine*>(iEntry.Get());
}

}  // namespace

NUVFecMultiList::NUVFecMultiList(NUVDialog* iParent, const NUVString& iIdentifier,
                                 std::uint64_t iStyle)
    : NUVDlgMultiList(iParent, iIdentifier, iStyle), _OrderingColumn(0) {
  AddAnalyseNotificationCB(this, GetListColumnActivateNotification(),
                           static_cast<NUVCommandMethod>(&NUVFecMultiList::OnListColumnActivate),
                           nullptr);
}

NUVFecMultiList::NUVFecMultiList(NUVFecMultiList& iOther)
    : NUVDlgMultiList(iOther),
      _OrderingColumn(iOther._OrderingColumn),
      _Lines(iOther._Lines),
      _FilteredLines(iOther._FilteredLines),
      _ColumnFilters(iOther._ColumnFilters),
      _OrderingPriorities(iOther._OrderingPriorities) {}

NUVFecMultiList& NUVFecMultiList::operator=(const NUVFecMultiList& iOther) {
  NUVDlgMultiList::operator=(iOther);
  _OrderingColumn = iOther._OrderingColumn;
  _Lines = iOther._Lines;
  _FilteredLines = iOther._FilteredLines;
  _ColumnFilters = iOther._ColumnFilters;
  _OrderingPriorities = iOther._OrderingPriorities;
  return *this;
}

NUVFecMultiList::~NUVFecMultiList() {
  RemoveAnalyseNotificationCB(this, GetListColumnActivateNotification());
}

HRESULT NUVFecMultiList::SetLines(const NUVListValNUVBaseUnknown_var& iLines) {
  _Lines.RemoveAll(1);
  const int n = iLines.Size();
  _Lines.Reserve(n);
  for (int k = 1; k <= n; ++k) _Lines.Append(iLines[k]);
  return S_OK;
}

HRESULT NUVFecMultiList::AddLine(NUVFecMultiListLine* iLine) {
  _Lines.Append(NUVBaseUnknown_var(iLine));
  return S_OK;
}

HRESULT NUVFecMultiList::RemoveLines() {
  _Lines.RemoveAll(1);
  return S_OK;
}

HRESULT NUVFecMultiList::SetColumnFilter(int iColumn, NUVUnicodeString iFilter) {
  if (iColumn < 1) return S_OK;
  if (_ColumnFilters.Size() < iColumn) _ColumnFilters.Reserve(iColumn);
  while (_ColumnFilters.Size() < iColumn) _ColumnFilters.Append(NUVUnicodeString());
  _ColumnFilters[iColumn] = std::move(iFilter);
  return S_OK;
}

HRESULT NUVFecMultiList::ComputeFilteredLines() {
  _FilteredLines.RemoveAll(1);
  _FilteredLines.Reserve(_Lines.Size());
  const int filterCount = _ColumnFilters.Size();
  for (int k = _Lines.Size(); k >= 1; --k) {
    NUVFecMultiListLine* line = LineOf(_Lines[k]);
    bool kept = true;
    for (int j = 1; j <= filterCount; ++j) {
      if (_ColumnFilters[j].IsNull()) continue;
      // A null entry has no value anywhere: every filter rejects it.
      if (!line) {
        kept = false;
        break;
      }
      // The text is taken before the filter is read again: the line's own
      // code runs in between.
      const NUVUnicodeString text = line->GetColumnText(j);
      if (text != _ColumnFilters[j]) {
        kept = false;
        break;
      }
    }
    if (kept) _FilteredLines.Append(_Lines[k]);
  }
  if (_OrderingColumn != 0) SortFilteredLines();
  return S_OK;
}

HRESULT NUVFecMultiList::UpdateVisu(int iRecompute) {
  if (iRecompute) ComputeFilteredLines();

  // The selection is kept by position, and only when the shown lines stay.
  std::unique_ptr<int[]> savedRows;
  const int selectCount = GetSelectCount();
  if (selectCount != 0 && !iRecompute) {
    savedRows.reset(new (std::nothrow) int[static_cast<std::size_t>(selectCount)]);
    if (savedRows) GetSelect(savedRows.get(), selectCount);
  }

  ClearLine();
  const int columnCount = GetVisibleColumnCount();
  const NUVUnicodeString& missing = MissingValueText();
  const int lineCount = _FilteredLines.Size();
  // The rows are made in one allocation and hold exactly their cells.
  ReserveLines(lineCount);
  for (int i = 1; i <= lineCount; ++i) {
    NUVFecMultiListLine* line = LineOf(_FilteredLines[i]);
    for (int j = 1; j <= columnCount; ++j) {
      // A null entry has no value in any column.
      const NUVUnicodeString text = line ? line->GetColumnText(j) : NUVUnicodeString();
      SetColumnItem(j - 1, text.IsNull() ? missing : text, i, 64);
    }
  }

  if (savedRows) SetSelect(savedRows.get(), selectCount, 1);
  return S_OK;
}

NUVListValNUVUnicodeString NUVFecMultiList::GetPossibleFilters(int iColumn) {
  NUVListValNUVUnicodeString filters;
  filters.Append(NUVUnicodeString());
  if (iColumn < 1) return filters;

  NUVHashDico seen(10);
  const int n = _Lines.Size();
  for (int k = 1; k <= n; ++k) {
    NUVFecMultiListLine* line = LineOf(_Lines[k]);
    if (!line) continue;
    NUVUnicodeString text = line->GetColumnText(iColumn);
    // The dictionary only tells new texts from repeated ones; it keeps no value.
    if (text.GetLengthInChar() > 0 && seen.Insert(text, nullptr)) filters.Append(std::move(text));
  }
  filters.QuickSort(CompareStringW);
  return filters;
}

HRESULT NUVFecMultiList::HideIfEmpty(int iColumn) {
  if (iColumn < 1) return S_OK;
  bool filled = false;
  const int n = _Lines.Size();
  for (int k = 1; k <= n && !filled; ++k) {
    NUVFecMultiListLine* line = LineOf(_Lines[k]);
    if (line && !line->GetColumnText(iColumn).IsNull()) filled = true;
  }
  SetColumnVisibility(iColumn - 1, filled ? ColumnShown : ColumnHidden);
  return S_OK;
}
