// NUVQtComboModel: a toolkit combo seen as a Qt list model: the rows read
// from the combo when a view asks for them; one reset per refill, ended at
// Sync() (queued on the event loop too), as NUVQtMultiListModel does.
#pragma once

#include <QAbstractListModel>

#include "NUVDialogObserver.h"

class NUVDlgCombo;

class NUVQtComboModel : public QAbstractListModel, private NUVDialogObserver {
  Q_OBJECT

 public:
  // iCombo is borrowed; the model observes it until either is destroyed.
  explicit NUVQtComboModel(NUVDlgCombo* iCombo, QObject* iParent = nullptr);
  ~NUVQtComboModel() override;

  NUVDlgCombo* GetCombo() const noexcept { return _Combo; }  // null once destroyed
  void Sync();

  int rowCount(const QModelIndex& iParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& iIndex, int iRole = Qt::DisplayRole) const override;

 signals:
  void ContentShown();
  void SelectionChanged();

 private:
  void OnDialogChange(NUVDialog& iDialog, NUVDialogChange iChange, int iIndex) override;

  NUVDlgCombo* _Combo;  // borrowed, null once destroyed
  int _RowCount = 0;
  bool _Resetting = false;
};
