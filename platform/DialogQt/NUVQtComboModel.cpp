// The combo model: rows read on demand, one reset per refill.
#include "NUVQtComboModel.h"

#include "NUVDlgCombo.h"
#include "NUVQtHandOver.h"
#include "NUVQtText.h"

namespace {
unsigned Bit(NUVDialogChange iChange) {
  return 1u << static_cast<unsigned>(iChange);
}
}  // namespace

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
  if (!_Resetting || _HandedOver) return;
  _Resetting = false;
  _RowCount = _Combo ? _Combo->GetLineCount() : 0;
  if (_Combo) _Combo->ContentShown();
  endResetModel();
  emit ContentShown();
}

void NUVQtComboModel::SetHandOver(NUVQtHandOver* iHandOver) {
  if (iHandOver)
    connect(iHandOver, &NUVQtHandOver::BusyChanged, this, &NUVQtComboModel::OnBusyChanged);
}

void NUVQtComboModel::OnBusyChanged(bool iBusy) {
  if (iBusy) {
    _PickedRow = _Combo && !_Resetting ? _Combo->GetSelect() : -1;
    _PickedText = _PickedRow >= 0 ? NUVQtToQString(_Combo->GetLine(_PickedRow)) : QString();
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
    Sync();
    return;
  }
  if (heard & Bit(NUVDialogChange::Selection)) emit SelectionChanged();
}

void NUVQtComboModel::Forget() {
  if (!_Resetting) beginResetModel();
  _Resetting = true;
  _Combo = nullptr;
  Sync();
}

void NUVQtComboModel::OnDialogChange(NUVDialog&, NUVDialogChange iChange, int) {
  if (_HandedOver) {  // on the worker thread: written down only
    _Heard |= Bit(iChange);
    return;
  }
  switch (iChange) {
    case NUVDialogChange::Content:
      if (_Resetting) return;
      _Resetting = true;
      beginResetModel();
      QMetaObject::invokeMethod(this, &NUVQtComboModel::Sync, Qt::QueuedConnection);
      return;
    case NUVDialogChange::Destroyed:
    case NUVDialogChange::Detached:
      Forget();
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
  if (_HandedOver) return iIndex.row() == _PickedRow ? QVariant(_PickedText) : QVariant();
  return NUVQtToQString(_Combo->GetLine(iIndex.row()));
}
