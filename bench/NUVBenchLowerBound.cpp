// The lower bounds of the list's refresh and filter choices.
#include "NUVBenchLowerBound.h"

#include <algorithm>
#include <unordered_set>

namespace {
// Works out which rows a filter and an order would show, on keys held as plain strings. Refresh
// selects row indices into _Shown, SortShown rearranges them and Refill turns them into cells.
// Cells and filter choices are views into the borrowed keys, so they hold only while those strings
// stay unchanged.
constexpr std::u16string_view kMissing = u"-";
}

void NUVBenchLowerBound::Refresh(int iFilterColumn, std::u16string_view iFilter, int iOrderColumn,
                                 bool iDescending) {
  _Shown.clear();
  const std::size_t rows = _Keys[0].size();
  _Shown.reserve(rows);
  if (iFilterColumn < 0) {
    // The test reads k before lowering it, so the unsigned index runs from rows - 1 to 0 and zero
    // rows give no pass.
    for (std::size_t k = rows; k-- > 0;) _Shown.push_back(static_cast<std::uint32_t>(k));
  } else {
    const std::vector<std::u16string>& filtered = _Keys[static_cast<std::size_t>(iFilterColumn)];
    for (std::size_t k = rows; k-- > 0;) {
      if (filtered[k] == iFilter) _Shown.push_back(static_cast<std::uint32_t>(k));
    }
  }
  if (iOrderColumn >= 0) SortShown(_Keys[static_cast<std::size_t>(iOrderColumn)], iDescending);
  Refill();
}

void NUVBenchLowerBound::SortShown(const std::vector<std::u16string>& iKeys, bool iDescending) {
  // Each shown row beside a view of its key, so that a comparison reads the
  // two keys' characters and nothing else.
  _Sorted.clear();
  _Sorted.reserve(_Shown.size());
  for (std::uint32_t row : _Shown) _Sorted.emplace_back(iKeys[row], row);
  typedef std::pair<std::u16string_view, std::uint32_t> Entry;
  if (iDescending) {
    // Swapping the operands, rather than reversing an ascending result, keeps ties in the filter
    // step's order: rows 7 and 3 with equal keys stay 7, 3 in both directions.
    std::stable_sort(_Sorted.begin(), _Sorted.end(),
                     [](const Entry& a, const Entry& b) { return b.first < a.first; });
  } else {
    std::stable_sort(_Sorted.begin(), _Sorted.end(),
                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
  }
  for (std::size_t k = 0; k < _Sorted.size(); ++k) _Shown[k] = _Sorted[k].second;
}

void NUVBenchLowerBound::Refill() {
  _Cells.clear();  // keeps the storage, as the toolkit's rows do
  for (std::uint32_t row : _Shown) {
    for (const std::vector<std::u16string>& column : _Keys) {
      const std::u16string& key = column[row];
      _Cells.push_back(key.empty() ? kMissing : std::u16string_view(key));
    }
  }
}

std::vector<std::u16string_view> NUVBenchLowerBound::PossibleFilters(int iColumn) const {
  std::vector<std::u16string_view> filters;
  // The empty choice goes in even when no key is empty; the loop skips empty keys, so it appears
  // once.
  filters.push_back(std::u16string_view());
  std::unordered_set<std::u16string_view> seen;
  for (const std::u16string& key : _Keys[static_cast<std::size_t>(iColumn)]) {
    if (!key.empty() && seen.insert(key).second) filters.push_back(key);
  }
  std::sort(filters.begin(), filters.end());
  return filters;
}
