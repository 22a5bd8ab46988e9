// Export macro of the NUVFmuLinks module.
#pragma once

#include "NUVPlatformExport.h"

#if defined(NUVFmuLinks_EXPORTS)
#define ExportedByNUVFmuLinks NUV_DECL_EXPORT
#else
#define ExportedByNUVFmuLinks NUV_DECL_IMPORT
#endif
