// The filterable popup of a combo of many values.
#include "NUVQtComboPopup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "NUVQtSlices.h"

NUVQtComboMatches::NUVQtComboMatches(QAbstractItemModel* iSource, QObject* iParent)
    : QAbstractListModel(iParent), _Source(iSource), _Slices(new NUVQtSlices(this)) {
  // The source's reset is passed on in two halves: this one opens it, and OnSourceReset closes it
  // once the rows are rebuilt. Neither may be dropped alone.
  connect(iSource, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
  connect(iSource, &QAbstractItemModel::modelReset, this, &NUVQtComboMatches::OnSourceReset);
}

void NUVQtComboMatches::SetHandOver(NUVQtHandOver* iHandOver) {
  _Slices->SetHandOver(iHandOver);
}

void NUVQtComboMatches::OnSourceReset() {
  // The values changed: the search starts again on them.
  _Slices->Stop();
  _Rows.clear();
  _Found.clear();
  // With no text there is nothing to look for, so the search is marked done; otherwise it starts
  // again at source row 0 with the text kept in _Text.
  _Next = _All ? -1 : 0;
  endResetModel();
  if (_Next >= 0) StartSearch(false);
}

void NUVQtComboMatches::SetText(const QString& iText) {
  beginResetModel();
  _Slices->Stop();
  _Text = iText;
  _All = iText.isEmpty();
  _Rows.clear();
  _Found.clear();
  _Next = _All ? -1 : 0;
  endResetModel();
  if (_Next >= 0) StartSearch(true);
}

void NUVQtComboMatches::StartSearch(bool iFirstNow) {
  _Slices->Start([this] { return SearchStep(); }, [this] { _Next = -1; }, [this] { ShowFound(); },
                 iFirstNow);
}

bool NUVQtComboMatches::SearchStep() {
  const int count = _Source ? _Source->rowCount() : 0;
  // One step looks at up to 1024 rows: with 2500 rows the steps end at 1024, 2048 and 2500, and
  // the third answers true. An empty or destroyed source is done at once.
  const int end = std::min(count, _Next + 1024);
  for (; _Next < end; ++_Next) {
    if (_Source->index(_Next, 0).data().toString().contains(_Text, Qt::CaseInsensitive)) {
      _Found.push_back(_Next);
    }
  }
  return _Next >= count;
}

void NUVQtComboMatches::ShowFound() {
  // An empty insertion would give beginInsertRows a last row before its first. With 5 rows shown
  // and 3 found, rows 5 to 7 are announced.
  if (_Found.empty()) return;
  const int first = static_cast<int>(_Rows.size());
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(_Found.size()) - 1);
  _Rows.insert(_Rows.end(), _Found.begin(), _Found.end());
  endInsertRows();
  _Found.clear();
}

int NUVQtComboMatches::SourceRow(int iRow) const {
  if (iRow < 0 || iRow >= rowCount()) return -1;
  return _All ? iRow : _Rows[static_cast<std::size_t>(iRow)];
}

int NUVQtComboMatches::RowOf(int iSourceRow) const {
  if (_All) return iSourceRow < rowCount() ? iSourceRow : -1;
  // The binary search needs _Rows ascending, which holds because SearchStep walks the source
  // upwards and ShowFound only appends. With _Rows 3, 8, 20, source row 8 gives 1 and source row 9
  // gives -1.
  const auto at = std::lower_bound(_Rows.begin(), _Rows.end(), iSourceRow);
  return at != _Rows.end() && *at == iSourceRow ? static_cast<int>(at - _Rows.begin()) : -1;
}

int NUVQtComboMatches::rowCount(const QModelIndex& iParent) const {
  if (iParent.isValid() || !_Source) return 0;
  return _All ? _Source->rowCount() : static_cast<int>(_Rows.size());
}

QVariant NUVQtComboMatches::data(const QModelIndex& iIndex, int iRole) const {
  const int row = SourceRow(iIndex.isValid() ? iIndex.row() : -1);
  if (row < 0 || !_Source) return QVariant();
  return _Source->index(row, 0).data(iRole);
}

NUVQtComboPopup::NUVQtComboPopup(QAbstractItemModel* iSource, int iVisibleRows, QWidget* iParent)
    : QFrame(iParent, Qt::Popup),
      _Matches(new NUVQtComboMatches(iSource, this)),
      _Field(new QLineEdit(this)),
      _List(new QListView(this)),
      _VisibleRows(std::clamp(iVisibleRows, 4, 20)) {
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  _Field->setPlaceholderText(tr("Type to narrow the values"));
  _Field->setClearButtonEnabled(true);
  // Laid out a slice of rows at a time between events, however many.
  _List->setUniformItemSizes(true);
  _List->setLayoutMode(QListView::Batched);
  _List->setBatchSize(4096);
  _List->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
  _List->setModel(_Matches);
  _List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(_Field);
  layout->addWidget(_List);
  connect(_Field, &QLineEdit::textChanged, _Matches, &NUVQtComboMatches::SetText);
  connect(_List, &QListView::clicked, this, &NUVQtComboPopup::Pick);
  connect(_List, &QListView::activated, this, &NUVQtComboPopup::Pick);
  _Field->installEventFilter(this);
}

void NUVQtComboPopup::Open(QWidget* iBelow, int iCurrent) {
  // Clearing comes before RowOf below: a text left from the last opening would go through SetText,
  // and all rows show again, so that iCurrent can be found.
  _Field->clear();
  // The list's height is set: laid out by its contents, it would be as
  // high as all its rows.
  const int rowHeight = std::max(_List->sizeHintForRow(0), fontMetrics().height() + 2);
  // For rows 18 high, 10 visible rows and a frame of 1, the list is 182 high.
  _List->setFixedHeight(rowHeight * _VisibleRows + 2 * _List->frameWidth());
  const int width = std::max(iBelow->width(), 16 * fontMetrics().averageCharWidth());
  setFixedWidth(width);
  adjustSize();
  QPoint at = iBelow->mapToGlobal(QPoint(0, iBelow->height()));
  if (const QScreen* screen = iBelow->screen()) {
    const QRect room = screen->availableGeometry();
    // Relies on adjustSize having settled the height. If the popup would pass the screen's bottom
    // it opens above the widget: with the widget's top at 1000 and a height of 300, at 700.
    if (at.y() + height() > room.bottom())
      at.setY(iBelow->mapToGlobal(QPoint(0, 0)).y() - height());
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; a popup wider than the screen starts at its left edge.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width)));
  }
  move(at);
  const QModelIndex current = _Matches->index(_Matches->RowOf(iCurrent), 0);
  if (current.isValid()) {
    _List->setCurrentIndex(current);
    _List->scrollTo(current, QAbstractItemView::PositionAtCenter);
  }
  show();
  _Field->setFocus();
}

// Turns a row of the matches into a source row, so listeners never see filtered positions. An
// invalid index has row -1 and leaves the popup open.
void NUVQtComboPopup::Pick(const QModelIndex& iIndex) {
  const int row = _Matches->SourceRow(iIndex.row());
  if (row < 0) return;
  hide();
  emit Picked(row);
}

// Handles the field's keys before the field does; returning true keeps them from it, and other
// keys go on to edit the text.
bool NUVQtComboPopup::eventFilter(QObject* iObject, QEvent* iEvent) {
  if (iObject == _Field && iEvent->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(iEvent);
    switch (key->key()) {
      case Qt::Key_Down:
      case Qt::Key_Up:
      case Qt::Key_PageDown:
      case Qt::Key_PageUp:
        // The field keeps the focus; the list moves its current row.
        QApplication::sendEvent(_List, iEvent);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        QModelIndex index = _List->currentIndex();
        // With no current row, Enter picks the first match. If nothing matches, this index is
        // invalid too and Pick does nothing.
        if (!index.isValid()) index = _Matches->index(0, 0);
        Pick(index);
        return true;
      }
      default:
        break;
    }
  }
  return QFrame::eventFilter(iObject, iEvent);
}
