// NUVQtComboPopup: the list that a combo of very many values opens: a field
// to type in and the values that contain what is typed (case-insensitive),
// at most a screenful of rows high. It opens at once whatever the count:
// with nothing typed it shows the combo's own rows; what is typed is
// looked for in slices between events (NUVQtSlices), so the window stays
// answering.
#pragma once

#include <QAbstractListModel>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <vector>

class NUVQtHandOver;
class NUVQtSlices;
class QAbstractItemModel;
class QLineEdit;
class QListView;

// The rows of a source list model that contain a text: all of them (no copy)
// while the text is empty.
class NUVQtComboMatches : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit NUVQtComboMatches(QAbstractItemModel* iSource, QObject* iParent = nullptr);

  // Starts looking for iText (the search before is dropped).
  void SetText(const QString& iText);
  // No slice of the search runs while iHandOver (borrowed, may be null) is
  // busy: the source reads nothing then.
  void SetHandOver(NUVQtHandOver* iHandOver);
  // True while rows are still being looked at.
  bool IsSearching() const noexcept { return _Next >= 0; }
  // The source row shown at iRow; -1 outside.
  int SourceRow(int iRow) const;
  // The row that shows source row iSourceRow, or -1.
  int RowOf(int iSourceRow) const;

  int rowCount(const QModelIndex& iParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& iIndex, int iRole = Qt::DisplayRole) const override;

 private:
  void StartSearch(bool iFirstNow);
  // Looks at the next source rows; true once all were.
  bool SearchStep();
  // The rows found since the last slice become the model's.
  void ShowFound();
  void OnSourceReset();

  QPointer<QAbstractItemModel> _Source;
  QString _Text;
  bool _All = true;
  std::vector<int> _Rows;   // the matches, while _All is false
  std::vector<int> _Found;  // found in the slice running, not shown yet
  int _Next = -1;           // the next source row to look at; -1 when done
  NUVQtSlices* _Slices;     // a child
};

class NUVQtComboPopup : public QFrame {
  Q_OBJECT

 public:
  // iSource: the combo's model, borrowed. iVisibleRows: the rows high.
  NUVQtComboPopup(QAbstractItemModel* iSource, int iVisibleRows, QWidget* iParent);

  // Opens under iBelow (a widget of the window), on source row iCurrent.
  void Open(QWidget* iBelow, int iCurrent);
  QLineEdit* GetField() const noexcept { return _Field; }
  QListView* GetList() const noexcept { return _List; }
  NUVQtComboMatches* GetMatches() const noexcept { return _Matches; }

 signals:
  // A person picked source row iRow.
  void Picked(int iRow);

 protected:
  bool eventFilter(QObject* iObject, QEvent* iEvent) override;

 private:
  void Pick(const QModelIndex& iIndex);

  NUVQtComboMatches* _Matches;
  QLineEdit* _Field;
  QListView* _List;
  int _VisibleRows;
};
