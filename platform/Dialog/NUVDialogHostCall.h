// NUVDialogHostCall: the dialog objects whose host code runs now (an
// observer told of a change, the sink of a drawing), innermost first, on this
// thread. While a dialog object is among them, its destruction stops the
// process with a message that names the host code, for the toolkit's code
// that called the host goes on with the object once the host returns; while
// its observer is told of a change, so does a change of its columns or rows
// (a drawing reads the rows through checked calls and may see them change).
// Internal to the platform library (not installed).
#pragma once

class NUVDialog;

class NUVDialogHostCall {
 public:
  enum Kind {
    Observer,  // NUVDialogObserver::OnDialogChange
    Sink,      // the sink of NUVDialogTextRenderer (SetSink), while it draws
  };

  // iDialog (borrowed) is among them until this object is destroyed.
  NUVDialogHostCall(const NUVDialog* iDialog, Kind iKind);
  NUVDialogHostCall(const NUVDialogHostCall&) = delete;
  NUVDialogHostCall& operator=(const NUVDialogHostCall&) = delete;
  ~NUVDialogHostCall();

  // The innermost call that iDialog is in (of kind iKind), or null.
  static const NUVDialogHostCall* Of(const NUVDialog* iDialog);
  static const NUVDialogHostCall* Of(const NUVDialog* iDialog, Kind iKind);
  Kind GetKind() const { return _Kind; }

 private:
  const NUVDialog* _Dialog;
  Kind _Kind;
  NUVDialogHostCall* _Outer;
};
