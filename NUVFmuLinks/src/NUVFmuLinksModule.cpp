// The module's identity for the host's loader.
#include "NUVFecMultiList.h"
#include "NUVFmuLinksExport.h"

// Defined before the load-time initialisers of this file so that they are constructed first
// (C++ orders static initialisation only within one translation unit).
int NUVFecMultiList::_CurrentOrder = 0;
NUVBaseUnknown_var NUVFecMultiList::_CurrentPriority;

// The loader checks this marker before it takes the library for a module.
extern "C" ExportedByNUVFmuLinks int KELVARO_MOLTA_INTERNAL_NUVFmuLinks() { return 1; }
