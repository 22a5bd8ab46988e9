// NUVNotification: what a command sends to the callbacks registered for it.
// The dialog objects of the toolkit own their notifications as members: a
// notification is reference counted like every object of the model, but the
// toolkit never hands over a reference to one, so nobody releases it.
#pragma once

#include "NUVBaseUnknown.h"

class NUVPLATFORM_API NUVNotification : public NUVBaseUnknown {
 public:
  // iName is borrowed (a literal in practice) and names the notification for
  // diagnostics.
  explicit NUVNotification(const char* iName = "NUVNotification") : _Name(iName) {}
  NUVNotification(const NUVNotification& iOther) = default;
  NUVNotification& operator=(const NUVNotification& iOther) = default;
  ~NUVNotification() override = default;

  const char* GetName() const noexcept { return _Name; }

 private:
  const char* _Name;
};
