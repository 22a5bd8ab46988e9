// NUVLinksGuiFilterBar: the filter combos above the list, each in line with
// its column: it follows the header's sections as they are resized, scrolled
// or hidden.
#pragma once

#include <QWidget>
#include <vector>

class NUVQtMultiListView;

class NUVLinksGuiFilterBar : public QWidget {
  Q_OBJECT

 public:
  // iView is borrowed; iBoxes[c] goes above column c (the bar takes them).
  NUVLinksGuiFilterBar(NUVQtMultiListView* iView, const std::vector<QWidget*>& iBoxes,
                       QWidget* iParent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // Places the boxes where their columns are now.
  void Place();

 protected:
  void resizeEvent(QResizeEvent* iEvent) override;

 private:
  NUVQtMultiListView* _View;
  std::vector<QWidget*> _Boxes;
};
