// The combo box: picks to the combo's user surface, its selection shown.
#include "NUVQtComboBox.h"

#include <QLineEdit>
#include <QListView>

#include "NUVDlgCombo.h"
#include "NUVQtComboModel.h"
#include "NUVQtComboPopup.h"
#include "NUVQtHandOver.h"

NUVQtComboBox::NUVQtComboBox(NUVDlgCombo* iCombo, QWidget* iParent)
    : QComboBox(iParent), _Model(new NUVQtComboModel(iCombo, this)) {
  // A column may offer very many values: the box is not sized to them all,
  // and its list lays out rows of one height.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(4);
  auto* list = new QListView(this);
  list->setUniformItemSizes(true);
  setView(list);
  setModel(_Model);
  if (iCombo && iCombo->GetVisibleTextHeight() > 0) {
    setMaxVisibleItems(iCombo->GetVisibleTextHeight());
  }
  connect(this, &QComboBox::activated, this, &NUVQtComboBox::OnActivated);
  connect(_Model, &NUVQtComboModel::ContentShown, this, &NUVQtComboBox::ShowSelection);
  connect(_Model, &NUVQtComboModel::SelectionChanged, this, &NUVQtComboBox::ShowSelection);
  ShowSelection();
}

NUVQtComboBox::~NUVQtComboBox() = default;

void NUVQtComboBox::SetHandOver(NUVQtHandOver* iHandOver) {
  _HandOver = iHandOver;
  if (!_HandOver) return;
  connect(_HandOver, &NUVQtHandOver::BusyChanged, this, &NUVQtComboBox::OnBusyChanged);
  _Model->SetHandOver(_HandOver);
}

void NUVQtComboBox::OnBusyChanged(bool iBusy) {
  if (iBusy) hidePopup();
  setEnabled(!iBusy);
}

void NUVQtComboBox::showPopup() {
  if (count() <= kManyValues) {
    QComboBox::showPopup();
    return;
  }
  // Qt's own popup lays out every row, and may take the screen's height.
  if (!_Popup) {
    _Popup = new NUVQtComboPopup(_Model, maxVisibleItems(), this);
    _Popup->GetMatches()->SetHandOver(_HandOver);
    connect(_Popup, &NUVQtComboPopup::Picked, this, [this](int iRow) {
      setCurrentIndex(iRow);
      emit activated(iRow);
    });
  }
  _Popup->Open(this, currentIndex());
}

void NUVQtComboBox::hidePopup() {
  if (_Popup && _Popup->isVisible()) {
    _Popup->hide();
    _Popup->GetField()->clear();  // stops a search
  }
  QComboBox::hidePopup();
}

void NUVQtComboBox::OnActivated(int iRow) {
  NUVDlgCombo* combo = _Model->GetCombo();
  if (!combo || _Model->IsHandedOver()) return;
  if (_OffThread && _HandOver) {
    _HandOver->Run(
        this, tr("Filtering"), [combo, iRow] { combo->UserSelectRow(iRow); },
        [this] { ShowSelection(); });
    return;
  }
  combo->UserSelectRow(iRow);
  _Model->Sync();
  ShowSelection();
}

void NUVQtComboBox::ShowSelection() {
  NUVDlgCombo* combo = _Model->GetCombo();
  if (_Model->IsHandedOver()) return;
  setCurrentIndex(combo ? combo->GetSelect() : -1);
}
