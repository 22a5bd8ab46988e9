// Programming errors that the platform cannot survive (an index outside a
// list, a null smart pointer dereferenced) stop the process with a message,
// rather than corrupt memory.
#pragma once

#include "NUVPlatformExport.h"

[[noreturn]] NUVPLATFORM_API void NUVFatalError(const char* iWhat);
// The stop for a position outside a list: names the list's class (iWhere),
// the position and the size, iLast (the positions are 1 to iLast).
[[noreturn]] NUVPLATFORM_API void NUVFatalPosition(const char* iWhere, long long iPosition,
                                                   long long iLast);
