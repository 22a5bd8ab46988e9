// NUVLinksTable: the links of a product as read from a file: the five column
// titles and, row by row, the texts of the five cells.
//
// The table keeps each of its texts once, however many cells repeat it, and a
// cell is the number of its text among them: a row costs 20 bytes, whatever
// its texts, and filling the cells touches no text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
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
  // The number of a text among the table's texts (see AppendTexts).
  using TextId = std::uint32_t;
  // The memory of one row's cells.
  static constexpr std::size_t kRowBytes = kColumnCount * sizeof(TextId);
  // The texts of a row's cells, columns 1 to kColumnCount in order (borrowed
  // from the table).
  using RowTexts = std::array<const NUVUnicodeString*, kColumnCount>;

  // The title of column iColumn (from 1) that a links file's header row
  // gives: "Pointing document", "Pointed document", "Link type", "Status",
  // "Element". A column outside the table stops the process.
  static const char* KnownTitle(int iColumn);
  // Non-zero when iText (UTF-8) is the known title of iColumn, compared
  // without case (of ASCII letters) or surrounding blanks.
  static int IsKnownTitle(int iColumn, const std::string& iText);

  NUVLinksTable();

  // Titles and cells count columns and rows from 1. A position outside the
  // table stops the process (a programming error).
  const NUVUnicodeString& GetTitle(int iColumn) const;
  void SetTitle(int iColumn, const NUVUnicodeString& iTitle);

  int GetRowCount() const noexcept { return static_cast<int>(_Cells.size() / kColumnCount); }
  const NUVUnicodeString& GetCell(int iRow, int iColumn) const;
  RowTexts GetRow(int iRow) const;

  // Room for iRows rows without further allocation.
  void Reserve(std::size_t iRows) { _Cells.reserve(iRows * kColumnCount); }
  // The number of rows there is room for now.
  std::size_t GetRowCapacity() const noexcept { return _Cells.capacity() / kColumnCount; }
  // Appends a row of kColumnCount texts (copied: shared with the caller).
  void AppendRow(const NUVUnicodeString* iCells);

  // For a reader that shares the texts itself. The table's texts are
  // numbered from 0 in the order they were appended; text 0 is the empty
  // text, there from the start.
  std::size_t GetTextCount() const noexcept { return _Texts.size(); }
  // Appends the texts of ioTexts (moved out, left empty), numbered from
  // GetTextCount() on.
  void AppendTexts(std::vector<NUVUnicodeString>& ioTexts);
  // Appends iCount rows whose cells are the numbers of iCells, kColumnCount a
  // row; each is below GetTextCount(), or the process stops.
  void AppendCells(const TextId* iCells, std::size_t iCount);
  // For a reader that sets the cells of its rows on several threads: appends
  // iRows rows (at least one) whose cells are not set yet, in the room there
  // is (GetRowCapacity()), and returns their cells, kColumnCount a row. They
  // stay where they are until rows are appended past that room; the caller
  // sets every one of them (each below GetTextCount() once their texts are
  // appended) before the table is read, or lets its rows go (ClearRows).
  // Null, with nothing appended, when they do not fit.
  TextId* AppendUnsetRows(std::size_t iRows);

  // Lets every row go, their memory and their texts too; the titles and
  // widths stay.
  void ClearRows() noexcept;

  // The widest text of column iColumn (from 1), title included, in display columns
  // (NUVDisplayWidth).
  int GetWidth(int iColumn) const;
  // Widens column iColumn (from 1) to at least iWidth columns.
  void NoteWidth(int iColumn, int iWidth);

 private:
  static std::size_t Index(int iColumn);

  // The cells' memory, which leaves a cell that it makes without a value
  // unset: room that AppendUnsetRows gives is written once, by its caller.
  // Its members bear the names that the standard containers call.
  // NOLINTBEGIN(readability-identifier-naming)
  template <class T>
  struct UnsetAllocator {
    using value_type = T;
    UnsetAllocator() noexcept = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    T* allocate(std::size_t iCount) { return std::allocator<T>().allocate(iCount); }
    void deallocate(T* iAt, std::size_t iCount) noexcept {
      std::allocator<T>().deallocate(iAt, iCount);
    }
    template <class U>
    void construct(U* iAt) noexcept {
      ::new (static_cast<void*>(iAt)) U;
    }
    template <class U, class... Args>
    void construct(U* iAt, Args&&... iArgs) {
      ::new (static_cast<void*>(iAt)) U(std::forward<Args>(iArgs)...);
    }
    friend bool operator==(const UnsetAllocator&, const UnsetAllocator&) noexcept { return true; }
  };
  // NOLINTEND(readability-identifier-naming)

  std::array<NUVUnicodeString, kColumnCount> _Titles;
  std::array<int, kColumnCount> _Widths{};
  std::vector<NUVUnicodeString> _Texts;                // each text once; entry 0 the empty text
  std::vector<TextId, UnsetAllocator<TextId>> _Cells;  // row-major, kColumnCount per row
};
