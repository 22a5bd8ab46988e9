// The module's identity for the host's loader.
#include "NUVFmuLinksExport.h"

// The loader checks this marker before it takes the library for a module.
extern "C" ExportedByNUVFmuLinks int KELVARO_MOLTA_INTERNAL_NUVFmuLinks() { return 1; }
