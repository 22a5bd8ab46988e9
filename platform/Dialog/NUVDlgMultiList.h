// NUVDlgMultiList: the toolkit's multi-column list. Rows and columns count
// from 0. Headless: the rows, the column titles and visibility, the selection
// and the last activated header are plain state, and a small user surface
// (UserActivateColumnHeader, UserSelectRows) does what a person's click does,
// notifications included.
//
// Caller errors (a row or column outside the list, a count below 0) change
// nothing and answer E_INVALIDARG: nothing is written outside the storage.
#pragma once

#include <cstdint>
#include <vector>

#include "NUVDialog.h"
#include "NUVNotification.h"

class NUVPLATFORM_API NUVDlgMultiList : public NUVDialog {
 public:
  // Column visibility values.
  enum { ColumnShown = 2, ColumnHidden = 4 };

  NUVDlgMultiList(NUVDialog* iParent, const NUVString& iIdentifier, std::uint64_t iStyle = 0);
  // A copy has the rows, columns and selection of the source, and
  // notifications of its own, for which no callback is registered.
  NUVDlgMultiList(NUVDlgMultiList& iOther);
  // Copies rows, columns, selection and selected column; the target keeps
  // its place in the tree and its notifications.
  NUVDlgMultiList& operator=(const NUVDlgMultiList& iOther);
  ~NUVDlgMultiList() override;

  // --- columns ---
  // Columns count from 0 (iColumn, iFirstColumn), rows from 0 (iRow, iRows);
  // only SetColumnItem and SetColumnItems take lines, from 1.
  // Sets the number of columns and their titles (iTitles: iCount texts,
  // borrowed); removes every row. All columns are shown.
  HRESULT SetColumnTitles(int iCount, const NUVUnicodeString* iTitles);
  int GetColumnCount() const noexcept { return _ColumnCount; }
  // iColumn from 0; empty outside the columns.
  NUVUnicodeString GetColumnTitle(int iColumn) const;
  // The number of columns to fill. Hidden columns count too: a hidden column
  // keeps receiving its texts, so that it shows them again as soon as it is
  // shown.
  int GetVisibleColumnCount() const noexcept { return _ColumnCount; }
  // iColumn from 0; iVisibility: ColumnShown (2) or ColumnHidden (4).
  HRESULT SetColumnVisibility(int iColumn, int iVisibility);
  // iColumn from 0; 0 outside the columns.
  int GetColumnVisibility(int iColumn) const;

  // --- rows ---
  // Removes every row, and with them the selection.
  void ClearLine();
  // Writes iText in column iColumn (from 0) of the row for line iLine. Lines count
  // from 1 here: line k is row k-1, and line GetLineCount()+1 adds a new row
  // (its other cells empty) so that a list is filled line after line.
  // iOption 64 (replace the cell's text) is the only option.
  HRESULT SetColumnItem(int iColumn, const NUVUnicodeString& iText, int iLine, int iOption = 64);
  // The same for iCount neighbouring cells of line iLine (from 1), from column
  // iFirstColumn (from 0) on: the texts of ioTexts are moved into them (each is left
  // empty), so that a row is filled with one call and no count is taken or
  // given back. Cells outside the iCount keep their text (empty in a new
  // row). A column outside the list, a count below 0 or ioTexts null with
  // texts to write change nothing and answer E_INVALIDARG.
  HRESULT SetColumnItems(int iFirstColumn, int iCount, NUVUnicodeString* ioTexts, int iLine);
  // Room for iCount rows of the current columns, so that filling up to
  // iCount rows allocates no more: a list filled after ClearLine and
  // ReserveLines(n) with n rows holds exactly their cells. Neither the rows
  // nor the selection change, and room already there is kept. A count below
  // 0 changes nothing and answers E_INVALIDARG.
  HRESULT ReserveLines(int iCount);
  int GetLineCount() const noexcept { return _RowCount; }
  // The text of a cell (iColumn and iRow from 0), empty outside the list.
  NUVUnicodeString GetColumnItem(int iColumn, int iRow) const;

  // --- selection (rows in ascending order) ---
  int GetSelectCount() const noexcept { return static_cast<int>(_Selection.size()); }
  // Writes the first min(iCount, GetSelectCount()) selected rows (from 0), ascending,
  // into oRows (the caller's array of at least iCount ints).
  HRESULT GetSelect(int* oRows, int iCount) const;
  // Selects the iCount rows (from 0) of iRows (borrowed). iReplace non-zero replaces
  // the selection, 0 adds to it. A row outside the list changes nothing.
  HRESULT SetSelect(const int* iRows, int iCount, int iReplace = 1);
  void ClearSelect();

  // --- the header's sort indicator (shown by a front end; the toolkit
  // sorts nothing) ---
  // iColumn from 0, -1 shows none; iDirection 1 ascending, -1 descending. A column
  // outside the list, or another direction, changes nothing.
  HRESULT SetSortIndicator(int iColumn, int iDirection);
  int GetSortIndicatorColumn() const noexcept { return _SortColumn; }
  int GetSortIndicatorDirection() const noexcept { return _SortDirection; }

  // --- notifications (owned by the list, borrowed by callers) ---
  // Sent when the user activates a column header.
  NUVNotification* GetListColumnActivateNotification() { return &_ColumnActivate; }
  // Sent when the user changes the selection.
  NUVNotification* GetListSelectNotification() { return &_SelectionChange; }
  // The column (from 0) whose header was activated last, -1 before any.
  int GetSelectedColumn() const noexcept { return _SelectedColumn; }

  // --- what a person does ---
  // Activates the header of a shown column (iColumn from 0): it becomes the selected column
  // and the column-activate notification is sent. A column outside the list
  // or hidden does nothing (a person cannot click it).
  HRESULT UserActivateColumnHeader(int iColumn);
  // Replaces the selection by these rows (from 0) and sends the selection
  // notification; rows outside the list change nothing.
  HRESULT UserSelectRows(const std::vector<int>& iRows);

 private:
  int _ColumnCount = 0;
  int _RowCount = 0;
  std::vector<NUVUnicodeString> _Titles;
  std::vector<int> _Visibility;
  std::vector<NUVUnicodeString> _Cells;  // row-major, _RowCount * _ColumnCount
  std::vector<int> _Selection;           // ascending, no repeats
  int _SelectedColumn = -1;
  int _SortColumn = -1;
  int _SortDirection = 1;
  NUVNotification _ColumnActivate{"ListColumnActivate"};
  NUVNotification _SelectionChange{"ListSelect"};
};
