// NUVLinksGuiEmptyNotice: what the list shows when the filters leave no link:
// a line that says so and a button that clears them, centred over the list;
// or, for a file without links, a line that says that.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

class NUVLinksGuiEmptyNotice : public QWidget {
  Q_OBJECT

 public:
  // Over iArea (the list's viewport), which it follows as it is resized.
  explicit NUVLinksGuiEmptyNotice(QWidget* iArea);

  // What the notice says: that the filters leave no link (and the button
  // to clear them), or that the file has none.
  void SetFiltered(bool iFiltered);

  QLabel* GetLabel() const noexcept { return _Label; }
  QPushButton* GetClearButton() const noexcept { return _Clear; }

 signals:
  void ClearRequested();

 protected:
  bool eventFilter(QObject* iObject, QEvent* iEvent) override;
  void showEvent(QShowEvent* iEvent) override;

 private:
  void Place();

  QLabel* _Label;
  QPushButton* _Clear;
};
