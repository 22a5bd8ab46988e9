// NUVPathElement: a path of objects of the model, from a root down to the
// element it leads to. Reference counted like every object of the model.
#pragma once

#include "NUVBaseUnknown.h"
#include "NUVListValNUVBaseUnknown_var.h"

class NUVMetaClass;

extern "C" NUVPLATFORM_API const IID IID_NUVPathElement;

class NUVPLATFORM_API NUVPathElement : public NUVBaseUnknown {
 public:
  // An empty path; the creator holds the one reference.
  NUVPathElement();
  ~NUVPathElement() override;
  // A path is shared by reference, never copied as a value.
  NUVPathElement(const NUVPathElement&) = delete;
  NUVPathElement& operator=(const NUVPathElement&) = delete;

  // Appends iObject below the current leaf; the path holds one reference to it.
  // A null object is not part of any path and is ignored.
  void AddChildElement(NUVBaseUnknown* iObject);
  // Number of objects on the path, 0 for an empty path.
  int GetSize() const;
  // Object i of the path, 1 (the root) <= i <= GetSize() (the leaf). Borrowed:
  // the path keeps its reference. A position outside the path stops the process.
  NUVBaseUnknown* GetItem(int i) const;

  NUVMetaClass* GetMetaObject() const override;
  static NUVMetaClass* MetaObject();
  static const char* ClassName();

 private:
  NUVListValNUVBaseUnknown_var _Objects;  // holds one reference per object, root first
};
