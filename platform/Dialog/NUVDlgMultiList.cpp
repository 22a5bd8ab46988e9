// State of the toolkit's multi-column list.
#include "NUVDlgMultiList.h"

#include <algorithm>
#include <new>
#include <utility>

#include "NUVAllocationHook.h"

// Holds a table as one flat vector of cells, row after row, with the titles, visibility, selection
// and sort indicator beside it. The cell of row r and column c, both from 0, lies at r *
// _ColumnCount + c, so the column count must be set before rows are added. Lines count from 1
// where cells are written, but from 0 where they are read or selected. Selected rows are kept
// sorted and without duplicates. Content changes are announced before they are made, those of
// selection, visibility and sort indicator after.
NUVDlgMultiList::NUVDlgMultiList(NUVDialog* iParent, const NUVString& iIdentifier,
                                 std::uint64_t iStyle)
    : NUVDialog(iParent, iIdentifier, iStyle) {}

NUVDlgMultiList::NUVDlgMultiList(NUVDlgMultiList& iOther)
    : NUVDialog(iOther),
      _ColumnCount(iOther._ColumnCount),
      _RowCount(iOther._RowCount),
      _Titles(iOther._Titles),
      _Visibility(iOther._Visibility),
      _Cells(iOther._Cells),
      _Selection(iOther._Selection),
      _SelectedColumn(iOther._SelectedColumn),
      _SortColumn(iOther._SortColumn),
      _SortDirection(iOther._SortDirection) {}

NUVDlgMultiList& NUVDlgMultiList::operator=(const NUVDlgMultiList& iOther) {
  RefuseChangeFromObserver("NUVDlgMultiList::operator=");
  NUVDialog::operator=(iOther);
  // Announced while the target still holds its old table, so a notice that throws leaves the
  // fields below as they were.
  NoteContentChanging();
  _ColumnCount = iOther._ColumnCount;
  _RowCount = iOther._RowCount;
  _Titles = iOther._Titles;
  _Visibility = iOther._Visibility;
  _Cells = iOther._Cells;
  _Selection = iOther._Selection;
  _SelectedColumn = iOther._SelectedColumn;
  _SortColumn = iOther._SortColumn;
  _SortDirection = iOther._SortDirection;
  return *this;
}

NUVDlgMultiList::~NUVDlgMultiList() = default;

HRESULT NUVDlgMultiList::SetColumnTitles(int iCount, const NUVUnicodeString* iTitles) {
  RefuseChangeFromObserver("NUVDlgMultiList::SetColumnTitles");
  if (iCount < 0 || (iCount > 0 && !iTitles)) return E_INVALIDARG;
  // The rows go before the column count changes: cells laid out for the old count would be found
  // at wrong places under the new one.
  ClearLine();  // tells the observer
  _ColumnCount = iCount;
  _Titles.assign(iTitles, iTitles + iCount);
  _Visibility.assign(static_cast<std::size_t>(iCount), ColumnShown);
  _SelectedColumn = -1;
  _SortColumn = -1;
  return S_OK;
}

NUVUnicodeString NUVDlgMultiList::GetColumnTitle(int iColumn) const {
  if (iColumn < 0 || iColumn >= _ColumnCount) return NUVUnicodeString();
  return _Titles[static_cast<std::size_t>(iColumn)];
}

HRESULT NUVDlgMultiList::SetColumnVisibility(int iColumn, int iVisibility) {
  if (iColumn < 0 || iColumn >= _ColumnCount) return E_INVALIDARG;
  if (iVisibility != ColumnShown && iVisibility != ColumnHidden) return E_INVALIDARG;
  _Visibility[static_cast<std::size_t>(iColumn)] = iVisibility;
  // Told even when the column already had this visibility; the cells of a hidden column stay and
  // keep their index.
  Notify(NUVDialogChange::ColumnVisibility, iColumn);
  return S_OK;
}

int NUVDlgMultiList::GetColumnVisibility(int iColumn) const {
  if (iColumn < 0 || iColumn >= _ColumnCount) return 0;
  return _Visibility[static_cast<std::size_t>(iColumn)];
}

void NUVDlgMultiList::ClearLine() {
  RefuseChangeFromObserver("NUVDlgMultiList::ClearLine");
  NoteContentChanging();
  _Cells.clear();  // keeps the storage for the next fill
  _RowCount = 0;
  // Selected row numbers would point past the end of an emptied list. The content notice covers
  // this; no Selection notice is sent.
  _Selection.clear();
}

// Writes one cell through SetColumnItems, which moves the texts out of the array it is given; the
// local copy leaves the caller's iText intact.
HRESULT NUVDlgMultiList::SetColumnItem(int iColumn, const NUVUnicodeString& iText, int iLine, int) {
  NUVUnicodeString text = iText;  // one more count, as the cell's copy took
  return SetColumnItems(iColumn, 1, &text, iLine);
}

HRESULT NUVDlgMultiList::SetColumnItems(int iFirstColumn, int iCount, NUVUnicodeString* ioTexts,
                                        int iLine) {
  RefuseChangeFromObserver("NUVDlgMultiList::SetColumnItems");
  if (iCount < 0 || (iCount > 0 && !ioTexts)) return E_INVALIDARG;
  // The column test subtracts rather than adding iFirstColumn and iCount, a sum that could
  // overflow. With 5 columns, 2 texts from column 3 pass (3 <= 3) and 3 texts do not (3 <= 2).
  // Line _RowCount + 1 is accepted and means a new row.
  auto fits = [&] {
    return iFirstColumn >= 0 && iCount <= _ColumnCount && iFirstColumn <= _ColumnCount - iCount &&
           iLine >= 1 && iLine <= _RowCount + 1;
  };
  if (!fits()) return E_INVALIDARG;
  NoteContentChanging();
  // What the observer may have done is checked again: the cells are written
  // in the state as it is now.
  if (!fits()) return E_INVALIDARG;
  if (iLine == _RowCount + 1) {
    if (iFirstColumn == 0 && iCount == _ColumnCount) {
      // A whole new row, its texts moved straight into their cells.
      for (int k = 0; k < iCount; ++k) _Cells.emplace_back(std::move(ioTexts[k]));
      ++_RowCount;
      return S_OK;
    }
    // A row given in part first gets all its cells, empty, so that later rows still start at a
    // multiple of the column count; the texts are then written over them below.
    _Cells.resize(_Cells.size() + static_cast<std::size_t>(_ColumnCount));
    ++_RowCount;
  }
  const std::size_t first = static_cast<std::size_t>(iLine - 1) * _ColumnCount + iFirstColumn;
  for (int k = 0; k < iCount; ++k)
    _Cells[first + static_cast<std::size_t>(k)] = std::move(ioTexts[k]);
  return S_OK;
}

HRESULT NUVDlgMultiList::ReserveLines(int iCount) {
  RefuseChangeFromObserver("NUVDlgMultiList::ReserveLines");
  if (iCount < 0) return E_INVALIDARG;
  // Both factors are widened before multiplying: 100000 rows of 30000 columns make 3000000000
  // cells, more than a 32-bit int holds.
  const std::size_t cells =
      static_cast<std::size_t>(iCount) * static_cast<std::size_t>(_ColumnCount);
  // Storage kept by ClearLine counts here, so refilling a list to the same size asks for no new
  // memory.
  if (cells <= _Cells.capacity()) return S_OK;
  // Beyond this limit reserve would throw; it is also tested before the count is turned into bytes
  // below.
  if (cells > _Cells.max_size()) return E_INVALIDARG;
  // The room is asked of the allocator without an exception: a count that
  // the memory cannot hold answers E_OUTOFMEMORY and changes nothing.
  if (!NUVAllocationHook::CanAllocate(cells * sizeof(NUVUnicodeString))) return E_OUTOFMEMORY;
  _Cells.reserve(cells);
  return S_OK;
}

NUVUnicodeString NUVDlgMultiList::GetColumnItem(int iColumn, int iRow) const {
  if (iColumn < 0 || iColumn >= _ColumnCount || iRow < 0 || iRow >= _RowCount) {
    return NUVUnicodeString();
  }
  return _Cells[static_cast<std::size_t>(iRow) * _ColumnCount + iColumn];
}

HRESULT NUVDlgMultiList::GetSelect(int* oRows, int iCount) const {
  if (iCount < 0 || (iCount > 0 && !oRows)) return E_INVALIDARG;
  // A short buffer receives the lowest selected rows and the answer is still S_OK; a long one is
  // left untouched past the selection, so the caller takes the count from GetSelectCount.
  const int n = std::min(iCount, GetSelectCount());
  std::copy(_Selection.begin(), _Selection.begin() + n, oRows);
  return S_OK;
}

HRESULT NUVDlgMultiList::SetSelect(const int* iRows, int iCount, int iReplace) {
  if (iCount < 0 || (iCount > 0 && !iRows)) return E_INVALIDARG;
  // Every row is checked before the selection is touched, so one bad row leaves it as it was.
  for (int k = 0; k < iCount; ++k) {
    if (iRows[k] < 0 || iRows[k] >= _RowCount) return E_INVALIDARG;
  }
  if (iReplace) _Selection.clear();
  _Selection.insert(_Selection.end(), iRows, iRows + iCount);
  // Rows given in order (a selection that replaces, as a view's) are not
  // sorted again.
  if (!std::is_sorted(_Selection.begin(), _Selection.end()))
    std::sort(_Selection.begin(), _Selection.end());
  // unique drops equal neighbours only, hence the sort before it. Adding 4 and 1 to a selection of
  // 1 and 3 gives 1, 3, 4, 1, then sorted 1, 1, 3, 4, and finally 1, 3, 4.
  _Selection.erase(std::unique(_Selection.begin(), _Selection.end()), _Selection.end());
  Notify(NUVDialogChange::Selection);
  return S_OK;
}

void NUVDlgMultiList::ClearSelect() {
  _Selection.clear();
  Notify(NUVDialogChange::Selection);
}

HRESULT NUVDlgMultiList::SetSortIndicator(int iColumn, int iDirection) {
  // Column -1 is accepted and is the value SetColumnTitles resets to; the direction must be 1 or
  // -1 even then.
  if (iColumn < -1 || iColumn >= _ColumnCount) return E_INVALIDARG;
  if (iDirection != 1 && iDirection != -1) return E_INVALIDARG;
  // Setting the same indicator again sends no notice, unlike setting the same selection.
  if (iColumn == _SortColumn && iDirection == _SortDirection) return S_OK;
  _SortColumn = iColumn;
  _SortDirection = iDirection;
  Notify(NUVDialogChange::SortIndicator);
  return S_OK;
}

HRESULT NUVDlgMultiList::UserActivateColumnHeader(int iColumn) {
  if (GetColumnVisibility(iColumn) != ColumnShown) return E_INVALIDARG;
  // Stored before the notification goes out, so that its receiver can read the clicked column from
  // the list.
  _SelectedColumn = iColumn;
  SendNotification(&_ColumnActivate);
  return S_OK;
}

HRESULT NUVDlgMultiList::UserSelectRows(const std::vector<int>& iRows) {
  // Replaces the whole selection, so an empty iRows clears it. The observer is told inside
  // SetSelect, before the selection notification is sent; a refused row sends neither.
  const HRESULT hr = SetSelect(iRows.data(), static_cast<int>(iRows.size()), 1);
  if (FAILED(hr)) return hr;
  SendNotification(&_SelectionChange);
  return S_OK;
}
