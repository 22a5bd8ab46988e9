// NUVRawCollint: a list of ints indexed from 1.
#pragma once

#include "NUVListVal.h"

class NUVRawCollint : public NUVListVal<int> {
 public:
  // iInitialRoom is room kept for that many ints; the list starts empty.
  explicit NUVRawCollint(int iInitialRoom = 0) { Reserve(iInitialRoom); }
};
