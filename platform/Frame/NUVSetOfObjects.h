// NUVSetOfObjects: what the editor's object sets have in common: the elements
// they hold, in the order they came in, and the count of changes they announced.
#pragma once

#include "NUVBaseUnknown.h"
#include "NUVListValNUVBaseUnknown_var.h"

class NUVPLATFORM_API NUVSetOfObjects : public NUVBaseUnknown {
 public:
  ~NUVSetOfObjects() override;
  // A set is shared by reference, never copied as a value.
  NUVSetOfObjects(const NUVSetOfObjects&) = delete;
  NUVSetOfObjects& operator=(const NUVSetOfObjects&) = delete;

  // Number of entries. An element added twice is held twice, once per entry.
  int GetSize() const;
  // Entry i, 1 <= i <= GetSize(), oldest first. Borrowed: the set keeps its
  // reference. A position outside the set stops the process.
  NUVBaseUnknown* GetElement(int i) const;
  // The first entry, from 1, that is iElement itself (same object); 0 if none.
  // iElement is borrowed.
  int Locate(const NUVBaseUnknown* iElement) const;
  // Number of changes announced since the set was made. An announcement is
  // what makes the editor's views show the change; this frame has no views, so
  // it only counts them.
  long GetNotificationCount() const;

 protected:
  NUVSetOfObjects();
  // Appends an entry for iElement, which the set then holds one reference to;
  // iNotify non-zero announces the change. A null element changes nothing.
  void Insert(NUVBaseUnknown* iElement, int iNotify);
  // Takes out the first entry that is iElement and releases the set's reference
  // to it; iNotify non-zero announces the change. An element the set does not
  // hold changes nothing. iElement is borrowed.
  void Erase(const NUVBaseUnknown* iElement, int iNotify);

 private:
  NUVListValNUVBaseUnknown_var _Elements;  // holds one reference per entry
  long _Notifications;
};
