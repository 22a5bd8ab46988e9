// The links table: titles, rows of shared texts and column widths.
#include "NUVLinksTable.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "NUVDisplayWidth.h"
#include "NUVFatalError.h"

// Stores rows as groups of five text numbers in the flat _Cells, each number an index into _Texts,
// whose entry 0 is the empty text. Rows arrive whole through AppendRow, or from a reader that
// pairs AppendTexts with AppendCells or AppendUnsetRows; GetRow turns the numbers back into
// pointers. Public positions count from 1, and a position out of range ends in NUVFatalError.
// Widths only grow.
NUVLinksTable::NUVLinksTable() : _Texts(1) {}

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
  // Equal lengths after trimming keep the loop below inside both texts.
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
  // A shorter title set later does not narrow the column, since NoteWidth keeps the maximum.
  NoteWidth(iColumn, NUVDisplayWidth::Of(iTitle));
}

const NUVUnicodeString& NUVLinksTable::GetCell(int iRow, int iColumn) const {
  return *GetRow(iRow)[Index(iColumn)];
}

NUVLinksTable::RowTexts NUVLinksTable::GetRow(int iRow) const {
  if (iRow < 1 || iRow > GetRowCount()) NUVFatalError("NUVLinksTable: no such row");
  // Row 3 starts at offset (3 - 1) * 5 = 10.
  const TextId* cells = _Cells.data() + static_cast<std::size_t>(iRow - 1) * kColumnCount;
  RowTexts texts;
  // The pointers lead into _Texts, so appending texts or clearing the rows can leave them
  // dangling.
  for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = &_Texts[cells[k]];
  return texts;
}

void NUVLinksTable::AppendRow(const NUVUnicodeString* iCells) {
  // Checked as if all five cells brought a text, before anything is appended.
  if (_Texts.size() + kColumnCount > std::numeric_limits<TextId>::max()) {
    NUVFatalError("NUVLinksTable: too many texts");
  }
  std::array<TextId, kColumnCount> cells;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    // The number is taken before push_back fills that place. In a new table, the cells A, null, B,
    // null, C become 1, 0, 2, 0, 3.
    cells[k] = iCells[k].IsNull() ? 0 : static_cast<TextId>(_Texts.size());
    if (!iCells[k].IsNull()) _Texts.push_back(iCells[k]);
  }
  _Cells.insert(_Cells.end(), cells.begin(), cells.end());
}

void NUVLinksTable::AppendTexts(std::vector<NUVUnicodeString>& ioTexts) {
  // Comparing with the room left avoids a sum that could overflow; the checks on appending keep
  // _Texts within the maximum, so the difference cannot wrap.
  if (ioTexts.size() > std::numeric_limits<TextId>::max() - _Texts.size()) {
    NUVFatalError("NUVLinksTable: too many texts");
  }
  _Texts.insert(_Texts.end(), std::make_move_iterator(ioTexts.begin()),
                std::make_move_iterator(ioTexts.end()));
}

void NUVLinksTable::AppendCells(const TextId* iCells, std::size_t iCount) {
  const std::size_t first = _Cells.size();
  _Cells.resize(first + iCount * kColumnCount);
  TextId* to = _Cells.data() + first;
  TextId highest = 0;
  for (std::size_t i = 0; i < iCount * kColumnCount; ++i) {
    to[i] = iCells[i];
    // Keeping the highest number lets one comparison after the loop check all the new cells.
    highest = std::max(highest, iCells[i]);
  }
  if (iCount > 0 && highest >= _Texts.size()) {
    _Cells.resize(first);
    NUVFatalError("NUVLinksTable: a cell names no text");
  }
}

NUVLinksTable::TextId* NUVLinksTable::AppendUnsetRows(std::size_t iRows) {
  const std::size_t first = _Cells.size();
  // Growing would move cells that other threads may be writing, so only existing room is used:
  // with capacity 23 and 10 cells taken, 13 / 5 allows 2 rows. Dividing also avoids overflow for a
  // huge iRows.
  if (iRows == 0 || iRows > (_Cells.capacity() - first) / kColumnCount) return nullptr;
  _Cells.resize(first + iRows * kColumnCount);
  return _Cells.data() + first;
}

void NUVLinksTable::ClearRows() noexcept {
  // Swapping with an empty temporary frees the memory, which clear would keep as capacity.
  decltype(_Cells)().swap(_Cells);
  // Entry 0 stays, because null cells appended later refer to it.
  _Texts.resize(1);
  _Texts.shrink_to_fit();
}

int NUVLinksTable::GetWidth(int iColumn) const {
  return _Widths[Index(iColumn)];
}

void NUVLinksTable::NoteWidth(int iColumn, int iWidth) {
  int& width = _Widths[Index(iColumn)];
  width = std::max(width, iWidth);
}
