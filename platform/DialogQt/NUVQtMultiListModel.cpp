// The multi-list model: cells read on demand, one reset per refill.
#include "NUVQtMultiListModel.h"

#include "NUVDlgMultiList.h"
#include "NUVQtText.h"

// Answers views from row and column counts kept at the last reset, while cell texts are read from
// the list at each request. The list's notifications reach the base class, which calls ShowContent
// to end a reset, OnOtherChange for a lesser change outside one, and ShowHeard after a hand-over;
// the last two only turn changes into signals.
NUVQtMultiListModel::NUVQtMultiListModel(NUVDlgMultiList* iList, QObject* iParent)
    : NUVQtResettingModel(iParent), _List(iList) {
  if (!_List) return;
  _RowCount = _List->GetLineCount();
  _ColumnCount = _List->GetColumnCount();
  KeepTitles();
  _List->SetObserver(this);
}

NUVQtMultiListModel::~NUVQtMultiListModel() {
  // Another observer may have taken this one's place; it must stay registered.
  if (_List && _List->GetObserver() == this) _List->SetObserver(nullptr);
}

// Sync calls this before endResetModel, so views that ask again get the new counts. Without a list
// both counts are 0 and no title is kept.
void NUVQtMultiListModel::ShowContent() {
  _RowCount = _List ? _List->GetLineCount() : 0;
  _ColumnCount = _List ? _List->GetColumnCount() : 0;
  KeepTitles();
  if (_List) _List->ContentShown();
}

void NUVQtMultiListModel::KeepTitles() {
  _Titles.clear();
  for (int c = 0; _List && c < _ColumnCount; ++c) {
    _Titles << NUVQtToQString(_List->GetColumnTitle(c));
  }
}

void NUVQtMultiListModel::ShowHeard(unsigned iHeard) {
  // The bits written down during a hand-over carry no column index, so every column is announced.
  if (iHeard & Bit(NUVDialogChange::ColumnVisibility)) {
    for (int c = 0; c < _ColumnCount; ++c) emit ColumnVisibilityChanged(c);
  }
  if (iHeard & Bit(NUVDialogChange::Selection)) emit SelectionChanged();
  if (iHeard & Bit(NUVDialogChange::SortIndicator)) emit SortIndicatorChanged();
}

void NUVQtMultiListModel::OnOtherChange(NUVDialogChange iChange, int iIndex) {
  switch (iChange) {
    case NUVDialogChange::ColumnVisibility:
      emit ColumnVisibilityChanged(iIndex);
      return;
    case NUVDialogChange::Selection:
      emit SelectionChanged();
      return;
    case NUVDialogChange::SortIndicator:
      emit SortIndicatorChanged();
      return;
    default:
      return;
  }
}

int NUVQtMultiListModel::rowCount(const QModelIndex& iParent) const {
  // A valid parent is a cell, and cells of a table have no children.
  return iParent.isValid() ? 0 : _RowCount;
}

int NUVQtMultiListModel::columnCount(const QModelIndex& iParent) const {
  return iParent.isValid() ? 0 : _ColumnCount;
}

QVariant NUVQtMultiListModel::data(const QModelIndex& iIndex, int iRole) const {
  if (iRole != Qt::DisplayRole || !_List || !iIndex.isValid() || IsHandedOver()) return QVariant();
  // Outside the rows that the list has now (while a refill runs) the list
  // gives the empty text.
  return NUVQtToQString(_List->GetColumnItem(iIndex.column(), iIndex.row()));
}

QVariant NUVQtMultiListModel::headerData(int iSection, Qt::Orientation iOrientation,
                                         int iRole) const {
  if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole || !_List) return QVariant();
  // The kept titles stand in for the list here; with three kept, section 3 gives an empty text.
  if (IsHandedOver())
    return iSection >= 0 && iSection < _Titles.size() ? _Titles[iSection] : QString();
  return NUVQtToQString(_List->GetColumnTitle(iSection));
}
