// The multi-list model: cells read on demand, one reset per refill.
#include "NUVQtMultiListModel.h"

#include "NUVDlgMultiList.h"
#include "NUVQtHandOver.h"
#include "NUVQtText.h"

namespace {
unsigned Bit(NUVDialogChange iChange) {
  return 1u << static_cast<unsigned>(iChange);
}
}  // namespace

NUVQtMultiListModel::NUVQtMultiListModel(NUVDlgMultiList* iList, QObject* iParent)
    : QAbstractTableModel(iParent), _List(iList) {
  if (!_List) return;
  _RowCount = _List->GetLineCount();
  _ColumnCount = _List->GetColumnCount();
  KeepTitles();
  _List->SetObserver(this);
}

NUVQtMultiListModel::~NUVQtMultiListModel() {
  if (_List && _List->GetObserver() == this) _List->SetObserver(nullptr);
}

void NUVQtMultiListModel::Sync() {
  if (!_Resetting || _HandedOver) return;  // handed over: done on the way back
  _Resetting = false;
  _RowCount = _List ? _List->GetLineCount() : 0;
  _ColumnCount = _List ? _List->GetColumnCount() : 0;
  KeepTitles();
  if (_List) _List->ContentShown();
  endResetModel();
  emit ContentShown();
}

void NUVQtMultiListModel::KeepTitles() {
  _Titles.clear();
  for (int c = 0; _List && c < _ColumnCount; ++c) {
    _Titles << NUVQtToQString(_List->GetColumnTitle(c));
  }
}

void NUVQtMultiListModel::SetHandOver(NUVQtHandOver* iHandOver) {
  if (iHandOver)
    connect(iHandOver, &NUVQtHandOver::BusyChanged, this, &NUVQtMultiListModel::OnBusyChanged);
}

void NUVQtMultiListModel::OnBusyChanged(bool iBusy) {
  if (iBusy) {
    _Heard = 0;
    _HandedOver = true;
    return;
  }
  _HandedOver = false;
  const unsigned heard = _Heard;
  _Heard = 0;
  if (heard & (Bit(NUVDialogChange::Destroyed) | Bit(NUVDialogChange::Detached))) {
    Forget();
    return;
  }
  if (heard & Bit(NUVDialogChange::Content)) {
    if (!_Resetting) beginResetModel();
    _Resetting = true;
  }
  if (_Resetting) {
    Sync();  // shows the rest of the state too
    return;
  }
  if (heard & Bit(NUVDialogChange::ColumnVisibility)) {
    for (int c = 0; c < _ColumnCount; ++c) emit ColumnVisibilityChanged(c);
  }
  if (heard & Bit(NUVDialogChange::Selection)) emit SelectionChanged();
  if (heard & Bit(NUVDialogChange::SortIndicator)) emit SortIndicatorChanged();
}

void NUVQtMultiListModel::Forget() {
  if (!_Resetting) beginResetModel();
  _Resetting = true;
  _List = nullptr;
  Sync();
}

void NUVQtMultiListModel::OnDialogChange(NUVDialog&, NUVDialogChange iChange, int iIndex) {
  if (_HandedOver) {  // on the worker thread: written down only
    _Heard |= Bit(iChange);
    return;
  }
  switch (iChange) {
    case NUVDialogChange::Content:
      if (_Resetting) return;
      _Resetting = true;
      beginResetModel();
      QMetaObject::invokeMethod(this, &NUVQtMultiListModel::Sync, Qt::QueuedConnection);
      return;
    case NUVDialogChange::Destroyed:
    case NUVDialogChange::Detached:
      Forget();
      return;
    case NUVDialogChange::ColumnVisibility:
      if (!_Resetting) emit ColumnVisibilityChanged(iIndex);
      return;
    case NUVDialogChange::Selection:
      if (!_Resetting) emit SelectionChanged();
      return;
    case NUVDialogChange::SortIndicator:
      if (!_Resetting) emit SortIndicatorChanged();
      return;
    case NUVDialogChange::Title:
      return;
  }
}

int NUVQtMultiListModel::rowCount(const QModelIndex& iParent) const {
  return iParent.isValid() ? 0 : _RowCount;
}

int NUVQtMultiListModel::columnCount(const QModelIndex& iParent) const {
  return iParent.isValid() ? 0 : _ColumnCount;
}

QVariant NUVQtMultiListModel::data(const QModelIndex& iIndex, int iRole) const {
  if (iRole != Qt::DisplayRole || !_List || !iIndex.isValid() || _HandedOver) return QVariant();
  // Outside the rows that the list has now (while a refill runs) the list
  // gives the empty text.
  return NUVQtToQString(_List->GetColumnItem(iIndex.column(), iIndex.row()));
}

QVariant NUVQtMultiListModel::headerData(int iSection, Qt::Orientation iOrientation,
                                         int iRole) const {
  if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole || !_List) return QVariant();
  if (_HandedOver)
    return iSection >= 0 && iSection < _Titles.size() ? _Titles[iSection] : QString();
  return NUVQtToQString(_List->GetColumnTitle(iSection));
}
