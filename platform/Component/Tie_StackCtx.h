// Tie_StackCtx: the call frame that a TIE makes, for the length of one
// forwarded call, when its class has a context object (see NUVTieContext).
#pragma once

#include "NUVBaseUnknown.h"

class NUVTieContext;

class NUVPLATFORM_API Tie_StackCtx {
 public:
  Tie_StackCtx() noexcept;
  // Ends the frame: writes back the value that Run saved, at the place that
  // Run recorded (the context's current implementation), then lets go of the
  // context. Runs when the call returns and when an exception passes.
  ~Tie_StackCtx();
  Tie_StackCtx(const Tie_StackCtx&) = delete;
  Tie_StackCtx& operator=(const Tie_StackCtx&) = delete;

  // Enters the frame and returns the object that the TIE must call: iImpl
  // (borrowed), the implementation pointer. When iContext names a live
  // NUVTieContext, Run holds a reference to it, saves its current
  // implementation, records where it lives, makes iImpl the current one and
  // counts the call; otherwise (null, or a context that no longer lives) it
  // records nothing. One Run per frame: a second Run only returns iImpl.
  NUVBaseUnknown* Run(NUVBaseUnknown* iContext, NUVBaseUnknown* iImpl);

 private:
  NUVTieContext* _Context;  // holds one reference while the frame is entered
  NUVBaseUnknown** _Place;  // where the saved value goes back; null: nothing saved
  NUVBaseUnknown* _Saved;   // borrowed: the value written back at *_Place
};
