// NUVFecCombo: filling the rows from the filter texts, and reading the choice back.
#include "NUVFecCombo.h"

#include <utility>

#include "NUVDialog.h"
#include "NUVFmuPrivateServices.h"
#include "NUVMsgCatalog.h"
#include "NUVString.h"

namespace {

// The label of an empty entry, asked for each such row as it is made.
NUVUnicodeString AllEntryText() {
  if (NUVFmuPrivateServices::IsNormalOrRecordGE(11)) {
    return NUVMsgCatalog::BuildMessage("NUVFeatureCommands", "NUVFecCombo.Filter.All", nullptr, 0,
                                       "All");
  }
  return NUVUnicodeString("All");
}

}  // namespace

NUVFecCombo::NUVFecCombo(NUVDialog* iParent, const NUVString& iIdentifier, std::uint64_t iStyle)
    : NUVDlgCombo(iParent, iIdentifier, iStyle) {}

NUVFecCombo::NUVFecCombo(NUVFecCombo& iOther) : NUVDlgCombo(iOther), _Filters(iOther._Filters) {}

NUVFecCombo& NUVFecCombo::operator=(const NUVFecCombo& iOther) {
  NUVDlgCombo::operator=(iOther);
  _Filters = iOther._Filters;
  return *this;
}

NUVFecCombo::~NUVFecCombo() = default;

void NUVFecCombo::SetFilters(const NUVListValNUVUnicodeString& iFilters) {
  // The previous choice, read from the rows as they still stand.
  const NUVUnicodeString previous = GetSelectedFilter();

  // The copy is made before anything changes, and the rows are cleared (the
  // observer told the content is about to change) before the filters are
  // replaced: an observer that reads the combo then finds its rows and
  // filters together, and one that throws leaves both as they were.
  NUVListValNUVUnicodeString filters = iFilters;
  ClearLine();
  _Filters = std::move(filters);
  const int n = _Filters.Size();
  int selected = 0;
  for (int i = 1; i <= n; ++i) {
    const NUVUnicodeString& filter = _Filters[i];
    if (filter == previous) selected = i - 1;  // the last equal entry wins
    if (filter.IsNull()) {
      SetLine(AllEntryText(), -1, 64);
    } else {
      SetLine(filter, -1, 64);
    }
  }
  // The selection is told once the combo is whole.
  SetVisibleTextHeight(n);
  SetSelect(selected, 0);
}

NUVUnicodeString NUVFecCombo::GetSelectedFilter() {
  const int entry = GetSelect() + 1;
  if (entry >= 1 && entry <= _Filters.Size()) return _Filters[entry];
  return NUVUnicodeString();
}
