// The multi-list view: header clicks and selections to the list's user
// surface, the list's state to the view.
#include "NUVQtMultiListView.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <algorithm>
#include <vector>

#include "NUVDlgMultiList.h"
#include "NUVQtMultiListModel.h"

NUVQtMultiListView::NUVQtMultiListView(NUVDlgMultiList* iList, QWidget* iParent)
    : QTreeView(iParent), _Model(new NUVQtMultiListModel(iList, this)) {
  setUniformRowHeights(true);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setSortingEnabled(false);  // the list sorts; the header only shows how
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  setModel(_Model);
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(true);
  header()->setStretchLastSection(true);

  connect(header(), &QHeaderView::sectionClicked, this, &NUVQtMultiListView::OnHeaderClicked);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &NUVQtMultiListView::OnViewSelectionChanged);
  connect(_Model, &NUVQtMultiListModel::ContentShown, this, &NUVQtMultiListView::ShowEverything);
  connect(_Model, &NUVQtMultiListModel::ColumnVisibilityChanged, this,
          &NUVQtMultiListView::ShowVisibility);
  connect(_Model, &NUVQtMultiListModel::SelectionChanged, this, &NUVQtMultiListView::ShowSelection);
  connect(_Model, &NUVQtMultiListModel::SortIndicatorChanged, this,
          &NUVQtMultiListView::ShowSortIndicator);
  ShowEverything();
}

NUVQtMultiListView::~NUVQtMultiListView() = default;

NUVDlgMultiList* NUVQtMultiListView::GetList() const {
  return _Model->GetList();
}

void NUVQtMultiListView::OnHeaderClicked(int iSection) {
  NUVDlgMultiList* list = GetList();
  if (!list) return;
  list->UserActivateColumnHeader(iSection);
  _Model->Sync();
  // The header flipped its indicator on the click; the list says which it is.
  ShowSortIndicator();
}

void NUVQtMultiListView::OnViewSelectionChanged() {
  NUVDlgMultiList* list = GetList();
  if (_Showing || !list || _Model->IsResetting()) return;
  std::vector<int> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // The view shows this selection already: the list's is shown only when
  // its callbacks made it another one (showing it meanwhile would stop a
  // selection that the mouse or the keyboard is extending).
  _Telling = true;
  list->UserSelectRows(rows);
  _Telling = false;
  _Model->Sync();
  // The callbacks may have destroyed the list: it is read again.
  list = GetList();
  if (!list) return;
  std::vector<int> now(static_cast<std::size_t>(list->GetSelectCount()));
  if (!now.empty()) list->GetSelect(now.data(), static_cast<int>(now.size()));
  if (now != rows) ShowSelection();
}

void NUVQtMultiListView::ShowEverything() {
  NUVDlgMultiList* list = GetList();
  const int columns = list ? list->GetColumnCount() : 0;
  for (int column = 0; column < columns; ++column) ShowVisibility(column);
  ShowSelection();
  ShowSortIndicator();
}

void NUVQtMultiListView::ShowVisibility(int iColumn) {
  NUVDlgMultiList* list = GetList();
  if (!list) return;
  setColumnHidden(iColumn, list->GetColumnVisibility(iColumn) == NUVDlgMultiList::ColumnHidden);
}

void NUVQtMultiListView::ShowSelection() {
  NUVDlgMultiList* list = GetList();
  if (!list || _Telling) return;
  const int count = list->GetSelectCount();
  std::vector<int> rows(static_cast<std::size_t>(count));
  if (count > 0) list->GetSelect(rows.data(), count);
  // Runs of consecutive rows become one range each.
  QItemSelection selection;
  const int last = _Model->columnCount() - 1;
  for (std::size_t k = 0; k < rows.size();) {
    std::size_t end = k + 1;
    while (end < rows.size() && rows[end] == rows[end - 1] + 1) ++end;
    selection.select(_Model->index(rows[k], 0), _Model->index(rows[end - 1], last));
    k = end;
  }
  _Showing = true;
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (!rows.empty() && selectionModel()->currentIndex().row() != rows.front()) {
    selectionModel()->setCurrentIndex(_Model->index(rows.front(), 0),
                                      QItemSelectionModel::NoUpdate);
  }
  _Showing = false;
}

void NUVQtMultiListView::ShowSortIndicator() {
  NUVDlgMultiList* list = GetList();
  if (!list) return;
  const int column = list->GetSortIndicatorColumn();
  header()->setSortIndicator(
      column, list->GetSortIndicatorDirection() < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
}
