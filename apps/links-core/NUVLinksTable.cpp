// The links table: titles, rows of shared texts and column widths.
#include "NUVLinksTable.h"

#include <algorithm>
#include <iterator>

#include "NUVDisplayWidth.h"
#include "NUVFatalError.h"

std::size_t NUVLinksTable::Index(int iColumn) {
  if (iColumn < 1 || iColumn > kColumnCount) NUVFatalError("NUVLinksTable: no such column");
  return static_cast<std::size_t>(iColumn - 1);
}

const char* NUVLinksTable::KnownTitle(int iColumn) {
  static const char* const kTitles[kColumnCount] = {"Pointing document", "Pointed document",
                                                    "Link type", "Status", "Element"};
  return kTitles[Index(iColumn)];
}

int NUVLinksTable::IsKnownTitle(int iColumn, const std::string& iText) {
  const std::string known = KnownTitle(iColumn);
  std::size_t first = 0;
  std::size_t last = iText.size();
  while (first < last && (iText[first] == ' ' || iText[first] == '\t')) ++first;
  while (last > first && (iText[last - 1] == ' ' || iText[last - 1] == '\t')) --last;
  if (last - first != known.size()) return 0;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < known.size(); ++i) {
    if (lower(iText[first + i]) != lower(known[i])) return 0;
  }
  return 1;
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
  return _Cells.data() + static_cast<std::size_t>(iRow - 1) * kColumnCount;
}

void NUVLinksTable::AppendRow(const NUVUnicodeString* iCells) {
  _Cells.insert(_Cells.end(), iCells, iCells + kColumnCount);
}

void NUVLinksTable::AppendRowTaken(NUVUnicodeString* ioCells) {
  _Cells.insert(_Cells.end(), std::make_move_iterator(ioCells),
                std::make_move_iterator(ioCells + kColumnCount));
}

int NUVLinksTable::GetWidth(int iColumn) const {
  return _Widths[Index(iColumn)];
}

void NUVLinksTable::NoteWidth(int iColumn, int iWidth) {
  int& width = _Widths[Index(iColumn)];
  width = std::max(width, iWidth);
}
