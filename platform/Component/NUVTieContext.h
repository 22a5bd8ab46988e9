// NUVTieContext: the context object of TIE calls (the TIE class's
// context object), given the least meaning that makes its forwarding path real.
//
// A host (or a test) that wants to follow the calls that TIEs forward
// installs a context in the runtime (NUVComponentRuntime::SetTieContext).
// Tie_Construct hands the installed context, or null when none is installed,
// to every TIE class it makes a TIE of, which keeps it as its class-wide
// context object (borrowed). While such a context lives, every call that a
// TIE of the class forwards goes through a Tie_StackCtx: for the length of
// the call the context names the implementation being served (Current()),
// nested calls stack up (Depth()), and the end of each call writes the
// previous implementation back. A context that has been destroyed is never
// read: Tie_StackCtx::Run checks that the pointer names a live context.
#pragma once

#include "NUVBaseUnknown.h"

class Tie_StackCtx;

class NUVPLATFORM_API NUVTieContext : public NUVBaseUnknown {
 public:
  NUVTieContext();
  ~NUVTieContext() override;
  NUVTieContext(const NUVTieContext&) = delete;
  NUVTieContext& operator=(const NUVTieContext&) = delete;

  // The implementation that the innermost forwarded call serves; null when
  // no call is under way. Borrowed.
  NUVBaseUnknown* Current() const noexcept { return _Current; }
  // Number of forwarded calls under way (nested calls count each).
  int Depth() const noexcept { return _Depth; }
  // Number of calls forwarded through this context since it was made.
  long CallCount() const noexcept { return _CallCount; }

  NUVMetaClass* GetMetaObject() const override;
  static NUVMetaClass* MetaObject();
  static const char* ClassName() { return "NUVTieContext"; }

 private:
  friend class Tie_StackCtx;
  NUVBaseUnknown* _Current;  // borrowed
  int _Depth;
  long _CallCount;
};
