// NUVQtMultiListView: a toolkit multi-list in a window: a tree view of
// uniform rows over a NUVQtMultiListModel.
//
// What a person does goes through the list's user surface, as in the headless
// toolkit: a header click is UserActivateColumnHeader, a selection of rows
// UserSelectRows, so that the callbacks registered on the list run. What the
// host does to the list shows: its selection, hidden columns as hidden
// sections, and its sort indicator on the header.
#pragma once

#include <QTreeView>

class NUVDlgMultiList;
class NUVQtMultiListModel;

class NUVQtMultiListView : public QTreeView {
  Q_OBJECT

 public:
  // iList is borrowed; the view shows it until either is destroyed.
  explicit NUVQtMultiListView(NUVDlgMultiList* iList, QWidget* iParent = nullptr);
  ~NUVQtMultiListView() override;

  NUVQtMultiListModel* GetModel() const noexcept { return _Model; }
  NUVDlgMultiList* GetList() const;

 private:
  void OnHeaderClicked(int iSection);
  void OnViewSelectionChanged();
  void ShowEverything();
  void ShowVisibility(int iColumn);
  void ShowSelection();
  void ShowSortIndicator();

  NUVQtMultiListModel* _Model;  // a child of the view
  bool _Showing = false;        // the view's selection is set from the list's
  bool _Telling = false;        // the list hears the view's selection
};
