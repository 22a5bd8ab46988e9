// NUVQtMultiListModel: a toolkit multi-list seen as a Qt table model. The
// model holds no cell: it reads the texts of the rows that a view paints from
// the list, when the view asks for them.
//
// One reset per refill, and a part in a hand-over, as NUVQtResettingModel
// says: while the list is the worker's the model reads no cell of it and
// shows the titles as they were.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "NUVQtResettingModel.h"

class NUVDlgMultiList;

class NUVQtMultiListModel : public NUVQtResettingModel<QAbstractTableModel> {
  Q_OBJECT

 public:
  // iList is borrowed; the model observes it until either is destroyed.
  explicit NUVQtMultiListModel(NUVDlgMultiList* iList, QObject* iParent = nullptr);
  ~NUVQtMultiListModel() override;

  // The list shown; null once it was destroyed.
  NUVDlgMultiList* GetList() const noexcept { return _List; }

  int rowCount(const QModelIndex& iParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& iParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& iIndex, int iRole = Qt::DisplayRole) const override;
  QVariant headerData(int iSection, Qt::Orientation iOrientation,
                      int iRole = Qt::DisplayRole) const override;

 signals:
  // The model shows the list's content anew: a view reads the rest of the
  // state again (visibility, selection, sort indicator).
  void ContentShown();
  void ColumnVisibilityChanged(int iColumn);
  void SelectionChanged();
  void SortIndicatorChanged();

 private:
  void ShowContent() override;
  void ContentWasShown() override { emit ContentShown(); }
  void ForgetWidget() override { _List = nullptr; }
  void OnOtherChange(NUVDialogChange iChange, int iIndex) override;
  void ShowHeard(unsigned iHeard) override;
  void KeepTitles();

  NUVDlgMultiList* _List;  // borrowed, null once destroyed
  int _RowCount = 0;       // as the views know it, until the next reset ends
  int _ColumnCount = 0;
  QStringList _Titles;  // as shown, for the header while handed over
};
