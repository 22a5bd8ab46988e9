// NUVLinksModelObject: an object of the browser's small model of a product:
// the Desk root, a document, or an element of a document. It builds its own
// path element (NUVIBuildPath), which is what the element displayer puts into
// the editor's highlight set.
#pragma once

#include "NUVBaseUnknown.h"
#include "NUVUnicodeString.h"

class NUVPathElement;

class NUVLinksModelObject : public NUVBaseUnknown {
 public:
  // iParent is null for a root; the object holds one reference to it.
  NUVLinksModelObject(const NUVUnicodeString& iName, NUVLinksModelObject* iParent);
  ~NUVLinksModelObject() override;
  // Objects of the model are shared by reference, never copied.
  NUVLinksModelObject(const NUVLinksModelObject&) = delete;
  NUVLinksModelObject& operator=(const NUVLinksModelObject&) = delete;

  // NUVIBuildPath is answered by a new interface object presenting this one;
  // every other interface as the root answers it (the component runtime).
  using NUVBaseUnknown::QueryInterface;
  HRESULT QueryInterface(REFIID iIID, void** oPPV) override;

  const NUVUnicodeString& GetName() const noexcept { return _Name; }
  NUVLinksModelObject* GetParent() const noexcept { return _Parent; }  // borrowed

  // The operation of NUVIBuildPath: in iContext (borrowed), the context's
  // objects followed by this one; without a context, the chain from the root
  // down to this one. *oPath receives the new path with one reference for the
  // caller. E_OUTOFMEMORY when the path cannot be allocated.
  HRESULT BuildPathElement(NUVPathElement* iContext, NUVPathElement** oPath);

 private:
  NUVUnicodeString _Name;
  NUVLinksModelObject* _Parent;  // holds one reference when not null
};
