// NUVQtMultiListModel: a toolkit multi-list seen as a Qt table model. The
// model holds no cell: it reads the texts of the rows that a view paints from
// the list, when the view asks for them.
//
// The list tells the model of its changes (NUVDialogObserver). A change of
// content (a refill of any size) begins one model reset; the reset ends at
// Sync(), which the model also queues on the event loop, so that a view
// shows the list once it is refilled.
//
// Given a hand-over (NUVQtHandOver), the model takes part in it: while the
// platform's objects are the worker's, it reads nothing of the list (no
// cell; the titles as they were) and only writes down what the list tells
// it; once they are back, it shows what changed.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "NUVDialogObserver.h"

class NUVDlgMultiList;
class NUVQtHandOver;

class NUVQtMultiListModel : public QAbstractTableModel, private NUVDialogObserver {
  Q_OBJECT

 public:
  // iList is borrowed; the model observes it until either is destroyed.
  explicit NUVQtMultiListModel(NUVDlgMultiList* iList, QObject* iParent = nullptr);
  ~NUVQtMultiListModel() override;

  // The list shown; null once it was destroyed.
  NUVDlgMultiList* GetList() const noexcept { return _List; }
  // Ends the reset that a change of content began, if any.
  void Sync();
  // True between a change of content and the Sync that shows it.
  bool IsResetting() const noexcept { return _Resetting; }
  // iHandOver is borrowed and may be null; it must outlive the model.
  void SetHandOver(NUVQtHandOver* iHandOver);
  // True while the list is the worker's: the model reads nothing of it.
  bool IsHandedOver() const noexcept { return _HandedOver; }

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
  void OnDialogChange(NUVDialog& iDialog, NUVDialogChange iChange, int iIndex) override;
  void OnBusyChanged(bool iBusy);
  void Forget();
  void KeepTitles();

  NUVDlgMultiList* _List;  // borrowed, null once destroyed
  int _RowCount = 0;       // as the views know it, until the next reset ends
  int _ColumnCount = 0;
  bool _Resetting = false;
  bool _HandedOver = false;
  // What the list told while handed over (NUVDialogChange bits), written on
  // the worker thread, read here once the hand-over returned.
  unsigned _Heard = 0;
  QStringList _Titles;  // as shown, for the header while handed over
};
