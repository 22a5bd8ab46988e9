// The notice over an empty list.
#include "NUVLinksGuiEmptyNotice.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "NUVLinksGuiText.h"

// Keeps a label and a button centred over the widget it is a child of. The constructor starts
// watching that area's events and leaves the notice hidden. Showing it and resizing the area both
// end in Place, through showEvent and eventFilter. SetFiltered changes the text and places again
// if visible, as the wanted size changes with it. A click only goes out as ClearRequested: no
// filter is touched here.
NUVLinksGuiEmptyNotice::NUVLinksGuiEmptyNotice(QWidget* iArea)
    : QWidget(iArea),
      _Label(new QLabel(
          NUVLinksGuiText::Get("Empty.Text", "No link is shown: the filters leave none."), this)),
      _Clear(new QPushButton(NUVLinksGuiText::Get("Empty.Clear", "&Clear all filters"), this)) {
  auto* layout = new QVBoxLayout(this);
  _Label->setAlignment(Qt::AlignCenter);
  _Label->setWordWrap(true);
  layout->addWidget(_Label);
  layout->addWidget(_Clear, 0, Qt::AlignHCenter);
  connect(_Clear, &QPushButton::clicked, this, &NUVLinksGuiEmptyNotice::ClearRequested);
  iArea->installEventFilter(this);
  hide();
}

void NUVLinksGuiEmptyNotice::SetFiltered(bool iFiltered) {
  _Label->setText(
      iFiltered ? NUVLinksGuiText::Get("Empty.Text", "No link is shown: the filters leave none.")
                : NUVLinksGuiText::Get("Empty.NoLinks", "The file has no links."));
  _Clear->setVisible(iFiltered);
  if (isVisible()) Place();
}

bool NUVLinksGuiEmptyNotice::eventFilter(QObject* iObject, QEvent* iEvent) {
  if (iObject == parentWidget() && iEvent->type() == QEvent::Resize) Place();
  return QWidget::eventFilter(iObject, iEvent);
}

void NUVLinksGuiEmptyNotice::showEvent(QShowEvent* iEvent) {
  Place();
  QWidget::showEvent(iEvent);
}

void NUVLinksGuiEmptyNotice::Place() {
  const QSize size = sizeHint().boundedTo(parentWidget()->size());
  const QRect area = parentWidget()->rect();
  // An area of 400 by 300 has its centre at (199, 149), so a notice of 200 by 80 starts at (99,
  // 109).
  setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
}
