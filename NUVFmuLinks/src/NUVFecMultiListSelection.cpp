// NUVFecMultiList: the selected rows read back as lines, and the row of a
// line selected. Toolkit row r shows entry r of _FilteredLines.
#include <cstddef>
#include <memory>
#include <new>

#include "NUVFecMultiList.h"
#include "NUVFecMultiListEntries.h"
#include "NUVFecMultiListLine.h"

NUVListValNUVBaseUnknown_var NUVFecMultiList::GetSelectedLines() {
  NUVListValNUVBaseUnknown_var selected;
  const int count = GetSelectCount();
  if (count == 0) return selected;
  std::unique_ptr<int[]> rows(new (std::nothrow) int[static_cast<std::size_t>(count)]);
  if (!rows) return selected;
  GetSelect(rows.get(), count);
  selected.Reserve(count);
  const int shown = static_cast<int>(_FilteredLines.size());
  for (int k = 0; k < count; ++k) {
    // Rows filled by the list always show an entry; rows that other code
    // added through the toolkit show none and are passed over.
    const int row = rows[static_cast<std::size_t>(k)];
    if (row >= 0 && row < shown) {
      selected.Append(NUVBaseUnknown_var(_FilteredLines[static_cast<std::size_t>(row)]));
    }
  }
  return selected;
}

NUVFecMultiListLine* NUVFecMultiList::GetSelectedLine() {
  // The first of GetSelectedLines, without the others: a million rows may
  // be selected.
  const int count = GetSelectCount();
  if (count == 0) return nullptr;
  std::unique_ptr<int[]> rows(new (std::nothrow) int[static_cast<std::size_t>(count)]);
  if (!rows) return nullptr;
  GetSelect(rows.get(), count);
  const int shown = static_cast<int>(_FilteredLines.size());
  for (int k = 0; k < count; ++k) {
    const int row = rows[static_cast<std::size_t>(k)];
    // Borrowed: the list holds the line.
    if (row >= 0 && row < shown) return LineOf(_FilteredLines[static_cast<std::size_t>(row)]);
  }
  return nullptr;
}

HRESULT NUVFecMultiList::SetSelectLine(NUVFecMultiListLine* iLine) {
  ClearSelect();
  NUVBaseUnknown* wanted = iLine;
  const int shown = static_cast<int>(_FilteredLines.size());
  for (int row = 0; row < shown; ++row) {
    if (_FilteredLines[static_cast<std::size_t>(row)] == wanted) {
      SetSelect(&row, 1, 1);
      break;
    }
  }
  return S_OK;
}
