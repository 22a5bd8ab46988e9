// NUVQtComboModel: a toolkit combo seen as a Qt list model: the rows read
// from the combo when a view asks for them; one reset per refill, ended at
// Sync() (queued on the event loop too), as NUVQtMultiListModel does; it
// takes part in a hand-over (NUVQtHandOver) as that model does, and shows
// the picked row's text meanwhile.
#pragma once

#include <QAbstractListModel>
#include <QString>

#include "NUVDialogObserver.h"

class NUVDlgCombo;
class NUVQtHandOver;

class NUVQtComboModel : public QAbstractListModel, private NUVDialogObserver {
  Q_OBJECT

 public:
  // iCombo is borrowed; the model observes it until either is destroyed.
  explicit NUVQtComboModel(NUVDlgCombo* iCombo, QObject* iParent = nullptr);
  ~NUVQtComboModel() override;

  NUVDlgCombo* GetCombo() const noexcept { return _Combo; }  // null once destroyed
  void Sync();
  // iHandOver is borrowed and may be null; it must outlive the model.
  void SetHandOver(NUVQtHandOver* iHandOver);
  bool IsHandedOver() const noexcept { return _HandedOver; }

  int rowCount(const QModelIndex& iParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& iIndex, int iRole = Qt::DisplayRole) const override;

 signals:
  void ContentShown();
  void SelectionChanged();

 private:
  void OnDialogChange(NUVDialog& iDialog, NUVDialogChange iChange, int iIndex) override;
  void OnBusyChanged(bool iBusy);
  void Forget();

  NUVDlgCombo* _Combo;  // borrowed, null once destroyed
  int _RowCount = 0;
  bool _Resetting = false;
  bool _HandedOver = false;
  unsigned _Heard = 0;  // as NUVQtMultiListModel's
  int _PickedRow = -1;  // and its text, shown while handed over
  QString _PickedText;
};
