// Programming errors that the platform cannot survive (an index outside a
// list, a null smart pointer dereferenced) stop the process with a message,
// rather than corrupt memory.
#pragma once

#include "NUVPlatformExport.h"

[[noreturn]] NUVPLATFORM_API void NUVFatalError(const char* iWhat);
