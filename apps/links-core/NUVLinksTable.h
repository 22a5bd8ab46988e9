// NUVLinksTable: the links of a product as read from a file: the five column
// titles and, row by row, the texts of the five cells.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "NUVUnicodeString.h"

class NUVLinksTable {
 public:
  // The columns of a links file, numbered from 1 as the list numbers them.
  enum Column : int {
    PointingDocument = 1,
    PointedDocument = 2,
    LinkType = 3,
    Status = 4,
    Element = 5,
  };
  static constexpr int kColumnCount = 5;

  // The title of column iColumn (from 1) that a links file's header row
  // gives: "Pointing document", "Pointed document", "Link type", "Status",
  // "Element". A column outside the table stops the process.
  static const char* KnownTitle(int iColumn);
  // Non-zero when iText (UTF-8) is the known title of iColumn, compared
  // without case (of ASCII letters) or surrounding blanks.
  static int IsKnownTitle(int iColumn, const std::string& iText);

  NUVLinksTable() = default;

  // Titles and cells count columns and rows from 1. A position outside the
  // table stops the process (a programming error).
  const NUVUnicodeString& GetTitle(int iColumn) const;
  void SetTitle(int iColumn, const NUVUnicodeString& iTitle);

  int GetRowCount() const noexcept { return static_cast<int>(_Cells.size() / kColumnCount); }
  const NUVUnicodeString& GetCell(int iRow, int iColumn) const;
  // The cells of row iRow, columns 1 to kColumnCount in order.
  const NUVUnicodeString* GetRow(int iRow) const;

  // Room for iRows rows without further allocation.
  void Reserve(std::size_t iRows) { _Cells.reserve(iRows * kColumnCount); }
  // The number of rows there is room for now.
  std::size_t GetRowCapacity() const noexcept { return _Cells.capacity() / kColumnCount; }
  // Appends a row of kColumnCount texts (copied: shared with the caller).
  void AppendRow(const NUVUnicodeString* iCells);
  // The same, the texts moved out of ioCells (left empty).
  void AppendRowTaken(NUVUnicodeString* ioCells);
  // Lets every row go, their memory too; the titles and widths stay.
  void ClearRows() noexcept { std::vector<NUVUnicodeString>().swap(_Cells); }

  // The widest text of column iColumn (from 1), title included, in display columns
  // (NUVDisplayWidth).
  int GetWidth(int iColumn) const;
  // Widens column iColumn (from 1) to at least iWidth columns.
  void NoteWidth(int iColumn, int iWidth);

 private:
  static std::size_t Index(int iColumn);

  std::array<NUVUnicodeString, kColumnCount> _Titles;
  std::array<int, kColumnCount> _Widths{};
  std::vector<NUVUnicodeString> _Cells;  // row-major, kColumnCount per row
};
