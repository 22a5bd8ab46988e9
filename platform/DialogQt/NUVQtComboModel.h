// NUVQtComboModel: a toolkit combo seen as a Qt list model: the rows read
// from the combo when a view asks for them; one reset per refill and a part
// in a hand-over, as NUVQtResettingModel says, showing the picked row's text
// meanwhile.
#pragma once

#include <QAbstractListModel>
#include <QString>

#include "NUVQtResettingModel.h"

class NUVDlgCombo;

class NUVQtComboModel : public NUVQtResettingModel<QAbstractListModel> {
  Q_OBJECT

 public:
  // iCombo is borrowed; the model observes it until either is destroyed.
  explicit NUVQtComboModel(NUVDlgCombo* iCombo, QObject* iParent = nullptr);
  ~NUVQtComboModel() override;

  NUVDlgCombo* GetCombo() const noexcept { return _Combo; }  // null once destroyed

  int rowCount(const QModelIndex& iParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& iIndex, int iRole = Qt::DisplayRole) const override;

 signals:
  void ContentShown();
  void SelectionChanged();

 private:
  void ShowContent() override;
  void ContentWasShown() override { emit ContentShown(); }
  void ForgetWidget() override { _Combo = nullptr; }
  void OnOtherChange(NUVDialogChange iChange, int iIndex) override;
  void ShowHeard(unsigned iHeard) override;
  void BeforeHandOver() override;

  NUVDlgCombo* _Combo;  // borrowed, null once destroyed
  int _RowCount = 0;
  int _PickedRow = -1;  // and its text, shown while handed over
  QString _PickedText;
};
