// NUVQtComboBox: a toolkit combo in a window. A person's pick goes through
// the combo's user surface (UserSelectRow), so that its callbacks run; the
// row that the combo has selected shows.
#pragma once

#include <QComboBox>

class NUVDlgCombo;
class NUVQtComboModel;

class NUVQtComboBox : public QComboBox {
  Q_OBJECT

 public:
  // iCombo is borrowed; the box shows it until either is destroyed.
  explicit NUVQtComboBox(NUVDlgCombo* iCombo, QWidget* iParent = nullptr);
  ~NUVQtComboBox() override;

  NUVQtComboModel* GetModel() const noexcept { return _Model; }

 private:
  void OnActivated(int iRow);
  void ShowSelection();

  NUVQtComboModel* _Model;  // a child of the box
};
