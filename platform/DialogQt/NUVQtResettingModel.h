// NUVQtResettingModel: what the Qt models over toolkit widgets share (the
// combo's and the multi-list's): the queued reset and the part they take in a
// hand-over.
//
// The widget tells the model of its changes (NUVDialogObserver). A change of
// content (a refill of any size) begins one model reset; the reset ends at
// Sync(), which the model also queues on the event loop, so that a view shows
// the widget once it is refilled. A widget destroyed or detached ends the
// reset at once, the model then showing nothing.
//
// Given a hand-over (NUVQtHandOver), while the platform's objects are the
// worker's the model reads nothing of the widget and only writes down what the
// widget tells it; once they are back, it shows what changed.
#pragma once

#include <QMetaObject>
#include <QObject>

#include "NUVDialogObserver.h"
#include "NUVQtHandOver.h"

template <class QtModel>
class NUVQtResettingModel : public QtModel, protected NUVDialogObserver {
 public:
  // Ends the reset that a change of content began, if any.
  void Sync() {
    if (!_Resetting || _HandedOver) return;  // handed over: done on the way back
    _Resetting = false;
    ShowContent();
    this->endResetModel();
    ContentWasShown();
  }
  // True between a change of content and the Sync that shows it.
  bool IsResetting() const noexcept { return _Resetting; }
  // iHandOver is borrowed and may be null; it must outlive the model.
  void SetHandOver(NUVQtHandOver* iHandOver) {
    if (!iHandOver) return;
    QObject::connect(iHandOver, &NUVQtHandOver::BusyChanged, this,
                     [this](bool iBusy) { OnBusyChanged(iBusy); });
  }
  // True while the widget is the worker's: the model reads nothing of it.
  bool IsHandedOver() const noexcept { return _HandedOver; }

 protected:
  explicit NUVQtResettingModel(QObject* iParent) : QtModel(iParent) {}

  static unsigned Bit(NUVDialogChange iChange) { return 1u << static_cast<unsigned>(iChange); }

  // The model's own parts. ShowContent reads what the views know of the
  // widget (its counts) and tells the widget that its content is shown;
  // ContentWasShown emits the model's signal of it; ForgetWidget drops the
  // widget; OnOtherChange acts on a change that is not of content, nor the
  // widget's end, outside a reset; ShowHeard shows the changes written down
  // during a hand-over, outside a reset; BeforeHandOver keeps what the model
  // shows meanwhile.
  virtual void ShowContent() = 0;
  virtual void ContentWasShown() = 0;
  virtual void ForgetWidget() = 0;
  virtual void OnOtherChange(NUVDialogChange iChange, int iIndex) = 0;
  virtual void ShowHeard(unsigned iHeard) = 0;
  virtual void BeforeHandOver() {}

  // The widget is gone: the views show nothing.
  void Forget() {
    if (!_Resetting) this->beginResetModel();
    _Resetting = true;
    ForgetWidget();
    Sync();
  }

 private:
  void OnDialogChange(NUVDialog&, NUVDialogChange iChange, int iIndex) override {
    if (_HandedOver) {  // on the worker thread: written down only
      _Heard |= Bit(iChange);
      return;
    }
    switch (iChange) {
      case NUVDialogChange::Content:
        if (_Resetting) return;
        _Resetting = true;
        this->beginResetModel();
        QMetaObject::invokeMethod(
            this, [this] { Sync(); }, Qt::QueuedConnection);
        return;
      case NUVDialogChange::Destroyed:
      case NUVDialogChange::Detached:
        Forget();
        return;
      default:
        if (!_Resetting) OnOtherChange(iChange, iIndex);
        return;
    }
  }

  void OnBusyChanged(bool iBusy) {
    if (iBusy) {
      BeforeHandOver();
      _Heard = 0;
      _HandedOver = true;
      return;
    }
    _HandedOver = false;
    const unsigned heard = _Heard;
    _Heard = 0;
    if (heard & (Bit(NUVDialogChange::Destroyed) | Bit(NUVDialogChange::Detached))) {
      Forget();
      return;
    }
    if (heard & Bit(NUVDialogChange::Content)) {
      if (!_Resetting) this->beginResetModel();
      _Resetting = true;
    }
    if (_Resetting) {
      Sync();  // shows the rest of the state too
      return;
    }
    ShowHeard(heard);
  }

  bool _Resetting = false;
  bool _HandedOver = false;
  // What the widget told while handed over (NUVDialogChange bits), written on
  // the worker thread, read here once the hand-over returned.
  unsigned _Heard = 0;
};
