// NUVQtComboBox: a toolkit combo in a window. A person's pick goes through
// the combo's user surface (UserSelectRow), so that its callbacks run; the
// row that the combo has selected shows.
//
// A combo of very many values (more than kManyValues) opens a popup of its
// own (NUVQtComboPopup): at once, a screenful high, with a field that
// narrows the values as a person types.
//
// Given a hand-over (NUVQtHandOver), the box takes part in it: disabled and
// closed while the platform's objects are the worker's; with SetOffThread,
// a pick (and what its callbacks do) runs on the worker.
#pragma once

#include <QComboBox>
#include <QString>

class NUVDlgCombo;
class NUVQtComboModel;
class NUVQtComboPopup;
class NUVQtHandOver;

class NUVQtComboBox : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int kManyValues = 1000;

  // iCombo is borrowed; the box shows it until either is destroyed.
  explicit NUVQtComboBox(NUVDlgCombo* iCombo, QWidget* iParent = nullptr);
  ~NUVQtComboBox() override;

  NUVQtComboModel* GetModel() const noexcept { return _Model; }
  // The popup of many values; null until it was first opened.
  NUVQtComboPopup* GetManyValuesPopup() const noexcept { return _Popup; }

  // iHandOver is borrowed and may be null; it must outlive the box.
  void SetHandOver(NUVQtHandOver* iHandOver);
  void SetOffThread(bool iOffThread) noexcept { _OffThread = iOffThread; }

  void showPopup() override;
  void hidePopup() override;

 private:
  void OnActivated(int iRow);
  void OnBusyChanged(bool iBusy);
  void ShowSelection();

  NUVQtComboModel* _Model;            // a child of the box
  NUVQtComboPopup* _Popup = nullptr;  // a child of the box
  NUVQtHandOver* _HandOver = nullptr;
  bool _OffThread = false;
};
