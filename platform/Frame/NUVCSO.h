// NUVCSO: the editor's current set of objects, the elements that the user's
// next command applies to.
#pragma once

#include "NUVSetOfObjects.h"

class NUVPLATFORM_API NUVCSO : public NUVSetOfObjects {
 public:
  // An empty set; the creator holds the one reference.
  NUVCSO();
  ~NUVCSO() override;

  // Puts iElement into the set, which holds its own reference to it (the
  // caller keeps its own). iNotify 1 announces the change at once, so that the
  // editor shows it; 0 changes the set silently, for a caller that changes many
  // elements and lets a later announced change show them all. A null element
  // is ignored.
  void AddElement(NUVBaseUnknown* iElement, int iNotify);
  // Takes iElement (borrowed) out of the set and releases the set's reference
  // to it; iNotify as for AddElement. An element that the set does not hold is
  // ignored, and nothing is announced.
  void RemoveElement(NUVBaseUnknown* iElement, int iNotify);
};
