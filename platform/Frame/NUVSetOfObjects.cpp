// The editor's object sets: counted entries in arrival order.
#include "NUVSetOfObjects.h"

NUVSetOfObjects::NUVSetOfObjects() : _Notifications(0) {}

NUVSetOfObjects::~NUVSetOfObjects() = default;

int NUVSetOfObjects::GetSize() const {
  return _Elements.Size();
}

NUVBaseUnknown* NUVSetOfObjects::GetElement(int i) const {
  return _Elements[i].Get();
}

int NUVSetOfObjects::Locate(const NUVBaseUnknown* iElement) const {
  for (int i = 1; i <= _Elements.Size(); ++i) {
    if (NUVBaseUnknown_var::equal_to(_Elements[i], iElement)) return i;
  }
  return 0;
}

long NUVSetOfObjects::GetNotificationCount() const {
  return _Notifications;
}

void NUVSetOfObjects::Insert(NUVBaseUnknown* iElement, int iNotify) {
  if (!iElement) return;
  _Elements.Append(NUVBaseUnknown_var(iElement));
  if (iNotify) ++_Notifications;
}

void NUVSetOfObjects::Erase(const NUVBaseUnknown* iElement, int iNotify) {
  if (!iElement) return;
  const int position = Locate(iElement);
  if (position == 0) return;
  // The change is counted first: the element's last release, host code, may
  // let the set go too, and then nothing of it is touched again.
  if (iNotify) ++_Notifications;
  _Elements.RemovePosition(position);
}
