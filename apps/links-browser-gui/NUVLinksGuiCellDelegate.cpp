// The cells: statuses in colour, tooltips for cut texts.
#include "NUVLinksGuiCellDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

namespace {

struct StatusShade {
  const char* Status;
  QRgb OnLight;  // on a light base
  QRgb OnDark;   // on a dark base
};

// The terminal program's colours, each dark enough on white and light enough
// on black to read at a contrast of at least 4.5 to 1.
constexpr StatusShade kShades[] = {
    {"Broken", qRgb(0xb0, 0x1a, 0x24), qRgb(0xff, 0x7b, 0x72)},
    {"Out of date", qRgb(0x8a, 0x5a, 0x00), qRgb(0xe3, 0xb3, 0x41)},
    {"Not loaded", qRgb(0x9b, 0x23, 0x93), qRgb(0xf0, 0x8c, 0xe8)},
    {"OK", qRgb(0x1a, 0x7f, 0x37), qRgb(0x56, 0xd3, 0x64)},
};

}  // namespace

NUVLinksGuiCellDelegate::NUVLinksGuiCellDelegate(int iStatusColumn, QObject* iParent)
    : QStyledItemDelegate(iParent), _StatusColumn(iStatusColumn) {}

QColor NUVLinksGuiCellDelegate::StatusColor(const QString& iStatus, const QColor& iBase) {
  const bool dark = iBase.lightnessF() < 0.5;
  for (const StatusShade& shade : kShades) {
    if (iStatus == QLatin1String(shade.Status)) return QColor(dark ? shade.OnDark : shade.OnLight);
  }
  return QColor();
}

void NUVLinksGuiCellDelegate::initStyleOption(QStyleOptionViewItem* ioOption,
                                              const QModelIndex& iIndex) const {
  QStyledItemDelegate::initStyleOption(ioOption, iIndex);
  if (iIndex.column() != _StatusColumn) return;
  const QColor color = StatusColor(ioOption->text, ioOption->palette.color(QPalette::Base));
  if (!color.isValid()) return;
  // A selected row keeps the palette's highlighted text, which reads on it.
  ioOption->palette.setColor(QPalette::Text, color);
}

bool NUVLinksGuiCellDelegate::IsCut(const QAbstractItemView& iView, const QModelIndex& iIndex,
                                    int iWidth) {
  const QString text = iIndex.data(Qt::DisplayRole).toString();
  // The style's margins on both sides of the text.
  const int margins =
      2 * (iView.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &iView) + 1);
  return iView.fontMetrics().horizontalAdvance(text) > iWidth - margins;
}

bool NUVLinksGuiCellDelegate::helpEvent(QHelpEvent* iEvent, QAbstractItemView* iView,
                                        const QStyleOptionViewItem& iOption,
                                        const QModelIndex& iIndex) {
  if (!iEvent || !iView || iEvent->type() != QEvent::ToolTip || !iIndex.isValid())
    return QStyledItemDelegate::helpEvent(iEvent, iView, iOption, iIndex);
  if (!IsCut(*iView, iIndex, iOption.rect.width())) {
    QToolTip::hideText();
    iEvent->ignore();
    return false;
  }
  // A cell's text as written: one that Qt would take for HTML is escaped
  // inside a rich text of its own, its blanks kept.
  QString text = iIndex.data(Qt::DisplayRole).toString();
  if (Qt::mightBeRichText(text)) {
    text = QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
  }
  QToolTip::showText(iEvent->globalPos(), text, iView, iOption.rect);
  return true;
}
