// The links table: titles, rows of shared texts and column widths.
#include "NUVLinksTable.h"

#include <algorithm>

#include "NUVDisplayWidth.h"
#include "NUVFatalError.h"

// Rows and columns count from 1, and the cells lie row after row in one flat array; this check
// maps column 1 to slot 0.
std::size_t NUVLinksTable::Index(int iColumn) {
  if (iColumn < 1 || iColumn > kColumnCount) NUVFatalError("NUVLinksTable: no such column");
  return static_cast<std::size_t>(iColumn - 1);
}

const NUVUnicodeString& NUVLinksTable::GetTitle(int iColumn) const {
  return _Titles[Index(iColumn)];
}

void NUVLinksTable::SetTitle(int iColumn, const NUVUnicodeString& iTitle) {
  _Titles[Index(iColumn)] = iTitle;
  NoteWidth(iColumn, NUVDisplayWidth::Of(iTitle));
}

const NUVUnicodeString& NUVLinksTable::GetCell(int iRow, int iColumn) const {
  return GetRow(iRow)[Index(iColumn)];
}

const NUVUnicodeString* NUVLinksTable::GetRow(int iRow) const {
  if (iRow < 1 || iRow > GetRowCount()) NUVFatalError("NUVLinksTable: no such row");
  // Row 3 starts at cell 2 * kColumnCount; the pointer goes stale once AppendRow makes the storage
  // grow.
  return _Cells.data() + static_cast<std::size_t>(iRow - 1) * kColumnCount;
}

// iCells must point to kColumnCount texts; the widths stay as they are, so NoteWidth takes a
// separate call.
void NUVLinksTable::AppendRow(const NUVUnicodeString* iCells) {
  _Cells.insert(_Cells.end(), iCells, iCells + kColumnCount);
}

int NUVLinksTable::GetWidth(int iColumn) const {
  return _Widths[Index(iColumn)];
}

void NUVLinksTable::NoteWidth(int iColumn, int iWidth) {
  int& width = _Widths[Index(iColumn)];
  // A width only grows: after 12, noting 8 leaves 12.
  width = std::max(width, iWidth);
}
