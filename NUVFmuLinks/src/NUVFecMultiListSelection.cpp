// NUVFecMultiList: the selected rows read back as lines, and the row of a
// line selected. Toolkit row r shows entry r + 1 of _FilteredLines.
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
  const int shown = _FilteredLines.Size();
  for (int k = 0; k < count; ++k) {
    // Rows filled by the list always show an entry; rows that other code
    // added through the toolkit show none and are passed over.
    const int entry = rows[static_cast<std::size_t>(k)] + 1;
    if (entry >= 1 && entry <= shown) selected.Append(_FilteredLines[entry]);
  }
  return selected;
}

NUVFecMultiListLine* NUVFecMultiList::GetSelectedLine() {
  const NUVListValNUVBaseUnknown_var selected = GetSelectedLines();
  if (selected.Size() == 0) return nullptr;
  // Borrowed: _FilteredLines still holds the line once `selected` is gone.
  return LineOf(selected[1]);
}

HRESULT NUVFecMultiList::SetSelectLine(NUVFecMultiListLine* iLine) {
  ClearSelect();
  NUVBaseUnknown* wanted = iLine;
  const int shown = _FilteredLines.Size();
  for (int i = 1; i <= shown; ++i) {
    if (_FilteredLines[i].Get() == wanted) {
      const int row = i - 1;
      SetSelect(&row, 1, 1);
      break;
    }
  }
  return S_OK;
}
