// NUVBenchLowerBound: the work of the list's refresh and filter choices done
// with plain standard containers on keys extracted once: a vector of row
// indices, std::stable_sort of (key view, row) pairs over std::u16string
// keys, a vector of cells. Its times are the lower bounds the library's are
// read against.
//
// It restates the list's rules on purpose: the filter (a line is shown when
// its text in the filtered column equals the filter), the filter step's
// order (from the last line to the first), the text order (code units,
// the empty text first) and the missing-value text "-". Each library case
// checks that it shows the same rows as this bound, so a change to one of
// those rules in the list shows here as an error until it is made here too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "NUVBenchDataSet.h"

class NUVBenchLowerBound {
 public:
  // iKeys is borrowed and must outlive the object.
  explicit NUVBenchLowerBound(const NUVBenchDataSet::Keys& iKeys) : _Keys(iKeys) {}

  // The filter step, the sort and the refill, as the list's UpdateVisu(1):
  // rows from the last to the first whose key in iFilterColumn (from 0; -1:
  // no filter) equals iFilter, sorted stably by iOrderColumn (from 0; -1: no
  // sort), ascending or descending, then five cells per shown row ("-" for
  // an empty key).
  void Refresh(int iFilterColumn, std::u16string_view iFilter, int iOrderColumn, bool iDescending);
  // The cells again from the shown rows, as UpdateVisu(0).
  void Refill();
  // The empty key, then each distinct non-empty key of iColumn (from 0), in
  // ascending order, as GetPossibleFilters.
  std::vector<std::u16string_view> PossibleFilters(int iColumn) const;

  std::size_t ShownCount() const { return _Shown.size(); }
  // The data set row of shown row iRow (both from 0).
  std::size_t ShownRow(std::size_t iRow) const { return _Shown[iRow]; }
  std::u16string_view Cell(std::size_t iRow, int iColumn) const {
    return _Cells[iRow * NUVBenchDataSet::kColumnCount + static_cast<std::size_t>(iColumn)];
  }
  // Bytes held by the shown rows and the cells (their capacities).
  std::size_t HeldBytes() const {
    return _Shown.capacity() * sizeof(std::uint32_t) +
           _Cells.capacity() * sizeof(std::u16string_view) +
           _Sorted.capacity() * sizeof(_Sorted[0]);
  }

 private:
  // Sorts _Shown stably by iKeys (the keys of the order column).
  void SortShown(const std::vector<std::u16string>& iKeys, bool iDescending);

  const NUVBenchDataSet::Keys& _Keys;
  std::vector<std::uint32_t> _Shown;        // row indices, in display order
  std::vector<std::u16string_view> _Cells;  // row-major, five per shown row
  std::vector<std::pair<std::u16string_view, std::uint32_t>> _Sorted;  // the sort's room
};
