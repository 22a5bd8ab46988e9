// The multi-list view: header clicks and selections to the list's user
// surface, the list's state to the view.
#include "NUVQtMultiListView.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "NUVDlgMultiList.h"
#include "NUVQtHandOver.h"
#include "NUVQtMultiListModel.h"

NUVQtMultiListView::NUVQtMultiListView(NUVDlgMultiList* iList, QWidget* iParent)
    : QTableView(iParent), _Model(new NUVQtMultiListModel(iList, this)) {
  // Rows of one height, as a list's: the row header keeps no size per row.
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSortingEnabled(false);  // the list sorts; the header only shows how
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setModel(_Model);
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(true);
  header()->setStretchLastSection(true);
  header()->setHighlightSections(false);
  // The header shows no selection: it gets one of its own, never filled.
  // The table's, with every row selected, would be read for every row of
  // each column at each paint of the header (a million rows: 0.1 s).
  header()->setSelectionModel(new QItemSelectionModel(_Model, header()));
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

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

void NUVQtMultiListView::SetHandOver(NUVQtHandOver* iHandOver) {
  _HandOver = iHandOver;
  if (!_HandOver) return;
  // The view takes its picture before the model stops reading cells.
  connect(_HandOver, &NUVQtHandOver::BusyChanged, this, &NUVQtMultiListView::OnBusyChanged);
  _Model->SetHandOver(_HandOver);
}

void NUVQtMultiListView::OnBusyChanged(bool iBusy) {
  if (iBusy) {
    _Picture = viewport()->grab();
    _Busy = true;
    viewport()->setCursor(Qt::BusyCursor);
    viewport()->update();
    return;
  }
  _Busy = false;
  _Picture = QPixmap();
  viewport()->unsetCursor();
  viewport()->update();
  // The model has shown the list as the work left it; the clicks kept run
  // next, one at a time, in their order.
  if (!_PendingClicks.empty()) {
    QTimer::singleShot(0, this, &NUVQtMultiListView::RunPendingClick);
  }
}

void NUVQtMultiListView::OnHeaderClicked(int iSection) {
  // The header flipped its indicator on the click; the list says which it
  // is, and, while it is busy, the view shows what it said last.
  if (_Busy || !_PendingClicks.empty()) {
    header()->setSortIndicator(_IndicatorColumn, _IndicatorOrder);
    _PendingClicks.push_back(iSection);
    if (!_Busy) QTimer::singleShot(0, this, &NUVQtMultiListView::RunPendingClick);
    return;
  }
  RunClick(iSection);
}

void NUVQtMultiListView::RunPendingClick() {
  if (_Busy || _PendingClicks.empty()) return;
  const int section = _PendingClicks.front();
  _PendingClicks.pop_front();
  RunClick(section);
  if (!_Busy && !_PendingClicks.empty()) {
    QTimer::singleShot(0, this, &NUVQtMultiListView::RunPendingClick);
  }
}

void NUVQtMultiListView::RunClick(int iSection) {
  NUVDlgMultiList* list = GetList();
  if (!list) return;
  if (!_OffThread || !_HandOver) {
    list->UserActivateColumnHeader(iSection);
    _Model->Sync();
    ShowSortIndicator();
    return;
  }
  // The list and everything else of the platform are the worker's until
  // the hand-over returns; the model then shows the sorted rows.
  header()->setSortIndicator(_IndicatorColumn, _IndicatorOrder);
  _HandOver->Run(
      this, tr("Sorting"), [list, iSection] { list->UserActivateColumnHeader(iSection); },
      [this] { ShowSortIndicator(); });
}

void NUVQtMultiListView::paintEvent(QPaintEvent* iEvent) {
  if (!_Busy) {
    QTableView::paintEvent(iEvent);
    return;
  }
  // Reads no cell: the picture shown before, veiled, and what runs.
  QPainter painter(viewport());
  painter.drawPixmap(0, 0, _Picture);
  QColor veil = palette().color(QPalette::Base);
  veil.setAlpha(160);
  painter.fillRect(viewport()->rect(), veil);
  const QString what = _HandOver ? _HandOver->GetWhat() : QString();
  if (!what.isEmpty()) {
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(viewport()->rect(), Qt::AlignCenter, what + QStringLiteral("\u2026"));
  }
}

bool NUVQtMultiListView::viewportEvent(QEvent* iEvent) {
  if (_Busy) {
    switch (iEvent->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::ToolTip:
      case QEvent::ContextMenu:
        iEvent->accept();
        return true;
      default:
        break;
    }
  }
  return QTableView::viewportEvent(iEvent);
}

void NUVQtMultiListView::keyPressEvent(QKeyEvent* iEvent) {
  if (_Busy) {
    iEvent->accept();
    return;
  }
  QTableView::keyPressEvent(iEvent);
}

void NUVQtMultiListView::OnViewSelectionChanged() {
  NUVDlgMultiList* list = GetList();
  if (_Showing || !list || _Model->IsResetting() || _Busy) return;
  std::vector<int> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  }
  // The ranges come in order most often (every row selected: one range).
  if (!std::is_sorted(rows.begin(), rows.end())) std::sort(rows.begin(), rows.end());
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
  if (_Busy) return;
  NUVDlgMultiList* list = GetList();
  const int columns = list ? list->GetColumnCount() : 0;
  for (int column = 0; column < columns; ++column) ShowVisibility(column);
  ShowSelection();
  ShowSortIndicator();
}

void NUVQtMultiListView::ShowVisibility(int iColumn) {
  NUVDlgMultiList* list = GetList();
  if (!list || _Busy) return;
  setColumnHidden(iColumn, list->GetColumnVisibility(iColumn) == NUVDlgMultiList::ColumnHidden);
}

void NUVQtMultiListView::ShowSelection() {
  NUVDlgMultiList* list = GetList();
  if (!list || _Telling || _Busy) return;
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
  if (!list || _Busy) return;
  _IndicatorColumn = list->GetSortIndicatorColumn();
  _IndicatorOrder =
      list->GetSortIndicatorDirection() < 0 ? Qt::DescendingOrder : Qt::AscendingOrder;
  header()->setSortIndicator(_IndicatorColumn, _IndicatorOrder);
}
