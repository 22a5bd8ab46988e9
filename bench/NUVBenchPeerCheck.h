// What a peer toolkit showed, read against the lower bound of the same work:
// the same rows in the same order, and the same filter choices. The peers'
// models hold the rows in the order the list's filter step visits them
// (from the last to the first), so that lines that compare equal come out
// in the same order from every stable sort.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "NUVBenchLowerBound.h"

// The columns of the cases, from 0: the filtered one (status), the order of
// case 1 and the clicked header of case 2.
constexpr int NUVBenchPeerStatusColumn = 3;
constexpr int NUVBenchPeerOrderColumn = 0;
constexpr int NUVBenchPeerClickedColumn = 4;

// The data set row that the peer's model holds at iModelRow, of iLines.
inline std::size_t NUVBenchPeerSourceRow(std::size_t iModelRow, std::size_t iLines) {
  return iLines - 1 - iModelRow;
}

// iCount rows shown by the peer, iModelRowOf(k) the model row of shown row
// k: true when they are the bound's shown rows, in its order.
template <class ModelRowOf>
bool NUVBenchSameShownRows(const NUVBenchLowerBound& iBound, std::size_t iLines, std::size_t iCount,
                           ModelRowOf iModelRowOf) {
  if (iCount != iBound.ShownCount()) return false;
  for (std::size_t k = 0; k < iCount; ++k) {
    if (NUVBenchPeerSourceRow(static_cast<std::size_t>(iModelRowOf(k)), iLines) !=
        iBound.ShownRow(k)) {
      return false;
    }
  }
  return true;
}

// iChoices: the peer's filter choices, the empty choice first, as UTF-16:
// true when they are the bound's.
inline bool NUVBenchSameChoices(const std::vector<std::u16string_view>& iBound,
                                const std::vector<std::u16string>& iChoices) {
  return std::equal(iBound.begin(), iBound.end(), iChoices.begin(), iChoices.end(),
                    [](std::u16string_view iA, const std::u16string& iB) { return iA == iB; });
}
