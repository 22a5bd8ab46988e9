// The filter bar: the boxes placed over the header's sections.
#include "NUVLinksGuiFilterBar.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include "NUVQtMultiListView.h"

// Lays each filter box over the header section with the same logical index. The constructor makes
// the boxes its children and ties the header's changes and the horizontal scrolling to Place, as
// does the bar's own resize. Place reads the header afresh on each call, so no position is stored
// that could go stale. The tallest box sets the height.
NUVLinksGuiFilterBar::NUVLinksGuiFilterBar(NUVQtMultiListView* iView,
                                           const std::vector<QWidget*>& iBoxes, QWidget* iParent)
    : QWidget(iParent), _View(iView), _Boxes(iBoxes) {
  for (QWidget* box : _Boxes) box->setParent(this);
  QHeaderView* header = _View->header();
  auto place = [this] { Place(); };
  connect(header, &QHeaderView::sectionResized, this, place);
  connect(header, &QHeaderView::sectionMoved, this, place);
  connect(header, &QHeaderView::geometriesChanged, this, place);
  connect(header, &QHeaderView::sectionCountChanged, this, place);
  connect(_View->horizontalScrollBar(), &QScrollBar::valueChanged, this, place);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize NUVLinksGuiFilterBar::sizeHint() const {
  int height = 0;
  for (QWidget* box : _Boxes) height = std::max(height, box->sizeHint().height());
  return QSize(0, height);
}

void NUVLinksGuiFilterBar::resizeEvent(QResizeEvent*) {
  Place();
}

void NUVLinksGuiFilterBar::Place() {
  QHeaderView* header = _View->header();
  // The header's sections start at the view's viewport, inside its frame.
  const int origin = _View->viewport()->mapTo(_View, QPoint(0, 0)).x() + _View->x() - x();
  const int height = sizeHint().height();
  for (std::size_t c = 0; c < _Boxes.size(); ++c) {
    const int column = static_cast<int>(c);
    QWidget* box = _Boxes[c];
    // The count is tested first, as the header may have fewer sections than there are boxes, for
    // instance while it has none.
    if (column >= header->count() || header->isSectionHidden(column)) {
      box->hide();
      continue;
    }
    // The section's position already takes off the scrolling: with an origin of 2, a section at
    // 100 and a scroll of 130, the box starts at -28 and the bar clips its left part.
    box->setGeometry(origin + header->sectionViewportPosition(column), 0,
                     header->sectionSize(column), height);
    box->show();
  }
}
