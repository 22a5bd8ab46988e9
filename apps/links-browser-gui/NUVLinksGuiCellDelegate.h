// NUVLinksGuiCellDelegate: how the list's cells are drawn: the statuses in the
// terminal program's colours (Broken red, Out of date yellow, Not loaded
// magenta, OK green), a shade of each that reads on the palette's base,
// light or dark; and a tooltip with the whole text of a cell that is cut.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class NUVLinksGuiCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // iStatusColumn: the view's column (from 0) of the statuses.
  NUVLinksGuiCellDelegate(int iStatusColumn, QObject* iParent = nullptr);

  // The colour of iStatus on a base of iBase; invalid for another text.
  static QColor StatusColor(const QString& iStatus, const QColor& iBase);
  // True when iIndex's text does not fit in iWidth pixels of iView's font.
  static bool IsCut(const QAbstractItemView& iView, const QModelIndex& iIndex, int iWidth);

  bool helpEvent(QHelpEvent* iEvent, QAbstractItemView* iView, const QStyleOptionViewItem& iOption,
                 const QModelIndex& iIndex) override;

 protected:
  void initStyleOption(QStyleOptionViewItem* ioOption, const QModelIndex& iIndex) const override;

 private:
  int _StatusColumn;
};
