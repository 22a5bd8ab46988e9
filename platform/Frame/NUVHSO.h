// NUVHSO: the editor's highlight set, the elements that the editor shows
// highlighted without making them the target of a command.
#pragma once

#include "NUVSetOfObjects.h"

class NUVPLATFORM_API NUVHSO : public NUVSetOfObjects {
 public:
  // An empty set; the creator holds the one reference.
  NUVHSO();
  ~NUVHSO() override;

  // Puts iElement into the set, which holds its own reference to it (the
  // caller keeps its own), and announces the change. A null element is ignored.
  void AddElement(NUVBaseUnknown* iElement);
  // Takes iElement (borrowed) out of the set, releases the set's reference to
  // it and announces the change. An element that the set does not hold is
  // ignored, and nothing is announced.
  void RemoveElement(NUVBaseUnknown* iElement);
};
