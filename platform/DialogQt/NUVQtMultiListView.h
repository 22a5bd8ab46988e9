// NUVQtMultiListView: a toolkit multi-list in a window: a table view of
// uniform rows (no grid, no row header) over a NUVQtMultiListModel. A table
// view keeps far less per row than a tree view (see docs/performance.md).
//
// What a person does goes through the list's user surface, as in the headless
// toolkit: a header click is UserActivateColumnHeader, a selection of rows
// UserSelectRows, so that the callbacks registered on the list run. What the
// host does to the list shows: its selection, hidden columns as hidden
// sections, and its sort indicator on the header.
//
// Given a hand-over (NUVQtHandOver), the view takes part in it: while the
// platform's objects are the worker's, it paints the picture it showed
// under a veil that says what runs, with a busy cursor; it takes no click
// or key on its rows, and keeps the clicks on its header, which run in
// their order once the objects are back. With SetOffThread, its own header
// clicks run on the worker too.
#pragma once

#include <QPixmap>
#include <QString>
#include <QTableView>
#include <deque>

class NUVDlgMultiList;
class NUVQtHandOver;
class NUVQtMultiListModel;

class NUVQtMultiListView : public QTableView {
  Q_OBJECT

 public:
  // iList is borrowed; the view shows it until either is destroyed.
  explicit NUVQtMultiListView(NUVDlgMultiList* iList, QWidget* iParent = nullptr);
  ~NUVQtMultiListView() override;

  NUVQtMultiListModel* GetModel() const noexcept { return _Model; }
  NUVDlgMultiList* GetList() const;
  // The column header (the table's horizontal header), under the name that a
  // tree view gives it, which the views' users know.
  QHeaderView* header() const {  // NOLINT(readability-identifier-naming)
    return horizontalHeader();
  }

  // iHandOver is borrowed and may be null; it must outlive the view.
  void SetHandOver(NUVQtHandOver* iHandOver);
  // Header clicks sort on the hand-over's worker (a long list's).
  void SetOffThread(bool iOffThread) noexcept { _OffThread = iOffThread; }
  // True while the view shows its picture, the list being the worker's.
  bool IsBusy() const noexcept { return _Busy; }
  // The header clicks kept while busy, not run yet.
  int GetPendingClickCount() const noexcept { return static_cast<int>(_PendingClicks.size()); }

 protected:
  void paintEvent(QPaintEvent* iEvent) override;
  bool viewportEvent(QEvent* iEvent) override;
  void keyPressEvent(QKeyEvent* iEvent) override;

 private:
  void OnHeaderClicked(int iSection);
  void RunClick(int iSection);
  void RunPendingClick();
  void OnBusyChanged(bool iBusy);
  void OnViewSelectionChanged();
  void ShowEverything();
  void ShowVisibility(int iColumn);
  void ShowSelection();
  void ShowSortIndicator();

  NUVQtMultiListModel* _Model;  // a child of the view
  NUVQtHandOver* _HandOver = nullptr;
  bool _OffThread = false;
  bool _Busy = false;
  QPixmap _Picture;  // what the view showed when it became busy
  std::deque<int> _PendingClicks;
  int _IndicatorColumn = -1;  // as the list said it last
  Qt::SortOrder _IndicatorOrder = Qt::AscendingOrder;
  bool _Showing = false;  // the view's selection is set from the list's
  bool _Telling = false;  // the list hears the view's selection
};
