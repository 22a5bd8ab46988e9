// The combo model: rows read on demand, one reset per refill.
#include "NUVQtComboModel.h"

#include "NUVDlgCombo.h"
#include "NUVQtText.h"

NUVQtComboModel::NUVQtComboModel(NUVDlgCombo* iCombo, QObject* iParent)
    : NUVQtResettingModel(iParent), _Combo(iCombo) {
  if (!_Combo) return;
  _RowCount = _Combo->GetLineCount();
  _Combo->SetObserver(this);
}

NUVQtComboModel::~NUVQtComboModel() {
  // Another observer may have taken this one's place since, so only the model's own registration
  // is withdrawn.
  if (_Combo && _Combo->GetObserver() == this) _Combo->SetObserver(nullptr);
}

void NUVQtComboModel::ShowContent() {
  // The count is kept, not asked of the combo in rowCount, so that views see one number of rows
  // until the next refill is shown.
  _RowCount = _Combo ? _Combo->GetLineCount() : 0;
  if (_Combo) _Combo->ContentShown();
}

// Copies what data may show while the combo must not be read. During a reset no row is taken: -1
// matches no valid index, so each row reads empty.
void NUVQtComboModel::BeforeHandOver() {
  _PickedRow = _Combo && !IsResetting() ? _Combo->GetSelect() : -1;
  _PickedText = _PickedRow >= 0 ? NUVQtToQString(_Combo->GetLine(_PickedRow)) : QString();
}

void NUVQtComboModel::ShowHeard(unsigned iHeard) {
  if (iHeard & Bit(NUVDialogChange::Selection)) emit SelectionChanged();
}

void NUVQtComboModel::OnOtherChange(NUVDialogChange iChange, int) {
  if (iChange == NUVDialogChange::Selection) emit SelectionChanged();
}

int NUVQtComboModel::rowCount(const QModelIndex& iParent) const {
  return iParent.isValid() ? 0 : _RowCount;
}

QVariant NUVQtComboModel::data(const QModelIndex& iIndex, int iRole) const {
  if ((iRole != Qt::DisplayRole && iRole != Qt::EditRole) || !_Combo || !iIndex.isValid()) {
    return QVariant();
  }
  if (IsHandedOver()) return iIndex.row() == _PickedRow ? QVariant(_PickedText) : QVariant();
  return NUVQtToQString(_Combo->GetLine(iIndex.row()));
}
