// The combo box: picks to the combo's user surface, its selection shown.
#include "NUVQtComboBox.h"

#include <QListView>

#include "NUVDlgCombo.h"
#include "NUVQtComboModel.h"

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

void NUVQtComboBox::OnActivated(int iRow) {
  NUVDlgCombo* combo = _Model->GetCombo();
  if (!combo) return;
  combo->UserSelectRow(iRow);
  _Model->Sync();
  ShowSelection();
}

void NUVQtComboBox::ShowSelection() {
  NUVDlgCombo* combo = _Model->GetCombo();
  setCurrentIndex(combo ? combo->GetSelect() : -1);
}
