// The path element: an ordered list of counted references, root first.
#include "NUVPathElement.h"

#include "NUVMetaClass.h"

extern "C" {
const IID IID_NUVPathElement = {0x4e555600, 0x0f00, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
}

NUVPathElement::NUVPathElement() = default;

NUVPathElement::~NUVPathElement() = default;

void NUVPathElement::AddChildElement(NUVBaseUnknown* iObject) {
  if (iObject) _Objects.Append(NUVBaseUnknown_var(iObject));
}

int NUVPathElement::GetSize() const {
  return _Objects.Size();
}

NUVBaseUnknown* NUVPathElement::GetItem(int i) const {
  return _Objects[i].Get();
}

NUVMetaClass* NUVPathElement::MetaObject() {
  // Built once and kept for the life of the process, like every meta class.
  static NUVMetaClass* meta =
      ::new NUVMetaClass("NUVPathElement", &IID_NUVPathElement, 0, NUVBaseUnknown::MetaObject(),
                         "NUVnull", "ApplicationFrame", sizeof(NUVPathElement));
  return meta;
}

// Described as the library loads (see fct_RetrieveMetaObject.h).
namespace {
[[maybe_unused]] NUVMetaClass* const kDescribedAtLoad = NUVPathElement::MetaObject();
}  // namespace

const char* NUVPathElement::ClassName() {
  return "NUVPathElement";
}

NUVMetaClass* NUVPathElement::GetMetaObject() const {
  return MetaObject();
}
