// The combo model: rows read on demand, one reset per refill.
#include "NUVQtComboModel.h"

#include "NUVDlgCombo.h"
#include "NUVQtText.h"

NUVQtComboModel::NUVQtComboModel(NUVDlgCombo* iCombo, QObject* iParent)
    : QAbstractListModel(iParent), _Combo(iCombo) {
  if (!_Combo) return;
  _RowCount = _Combo->GetLineCount();
  _Combo->SetObserver(this);
}

NUVQtComboModel::~NUVQtComboModel() {
  if (_Combo && _Combo->GetObserver() == this) _Combo->SetObserver(nullptr);
}

void NUVQtComboModel::Sync() {
  if (!_Resetting) return;
  _Resetting = false;
  _RowCount = _Combo ? _Combo->GetLineCount() : 0;
  if (_Combo) _Combo->ContentShown();
  endResetModel();
  emit ContentShown();
}

void NUVQtComboModel::OnDialogChange(NUVDialog&, NUVDialogChange iChange, int) {
  switch (iChange) {
    case NUVDialogChange::Content:
      if (_Resetting) return;
      _Resetting = true;
      beginResetModel();
      QMetaObject::invokeMethod(this, &NUVQtComboModel::Sync, Qt::QueuedConnection);
      return;
    case NUVDialogChange::Destroyed:
    case NUVDialogChange::Detached:
      if (!_Resetting) beginResetModel();
      _Resetting = true;
      _Combo = nullptr;
      Sync();
      return;
    case NUVDialogChange::Selection:
      if (!_Resetting) emit SelectionChanged();
      return;
    default:
      return;
  }
}

int NUVQtComboModel::rowCount(const QModelIndex& iParent) const {
  return iParent.isValid() ? 0 : _RowCount;
}

QVariant NUVQtComboModel::data(const QModelIndex& iIndex, int iRole) const {
  if ((iRole != Qt::DisplayRole && iRole != Qt::EditRole) || !_Combo || !iIndex.isValid()) {
    return QVariant();
  }
  return NUVQtToQString(_Combo->GetLine(iIndex.row()));
}
