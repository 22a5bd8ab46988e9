// AsRoot: the root object behind what QueryInterface wrote (a void* pointing
// at a NUVBaseUnknown) or behind an IUnknown that the runtime handed out.
// Borrowed: the reference, if any, stays with whoever received it.
#pragma once

#include "NUVBaseUnknown.h"

inline NUVBaseUnknown* AsRoot(void* iObject) {
  return static_cast<NUVBaseUnknown*>(iObject);
}
inline NUVBaseUnknown* AsRoot(IUnknown* iObject) {
  return static_cast<NUVBaseUnknown*>(iObject);
}
