// The multi-list model: cells read on demand, one reset per refill.
#include "NUVQtMultiListModel.h"

#include "NUVDlgMultiList.h"
#include "NUVQtText.h"

NUVQtMultiListModel::NUVQtMultiListModel(NUVDlgMultiList* iList, QObject* iParent)
    : QAbstractTableModel(iParent), _List(iList) {
  if (!_List) return;
  _RowCount = _List->GetLineCount();
  _ColumnCount = _List->GetColumnCount();
  _List->SetObserver(this);
}

NUVQtMultiListModel::~NUVQtMultiListModel() {
  if (_List && _List->GetObserver() == this) _List->SetObserver(nullptr);
}

void NUVQtMultiListModel::Sync() {
  if (!_Resetting) return;
  _Resetting = false;
  _RowCount = _List ? _List->GetLineCount() : 0;
  _ColumnCount = _List ? _List->GetColumnCount() : 0;
  if (_List) _List->ContentShown();
  endResetModel();
  emit ContentShown();
}

void NUVQtMultiListModel::OnDialogChange(NUVDialog&, NUVDialogChange iChange, int iIndex) {
  switch (iChange) {
    case NUVDialogChange::Content:
      if (_Resetting) return;
      _Resetting = true;
      beginResetModel();
      QMetaObject::invokeMethod(this, &NUVQtMultiListModel::Sync, Qt::QueuedConnection);
      return;
    case NUVDialogChange::Destroyed:
    case NUVDialogChange::Detached:
      if (!_Resetting) beginResetModel();
      _Resetting = true;
      _List = nullptr;
      Sync();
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
  if (iRole != Qt::DisplayRole || !_List || !iIndex.isValid()) return QVariant();
  // Outside the rows that the list has now (while a refill runs) the list
  // gives the empty text.
  return NUVQtToQString(_List->GetColumnItem(iIndex.column(), iIndex.row()));
}

QVariant NUVQtMultiListModel::headerData(int iSection, Qt::Orientation iOrientation,
                                         int iRole) const {
  if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole || !_List) return QVariant();
  return NUVQtToQString(_List->GetColumnTitle(iSection));
}
