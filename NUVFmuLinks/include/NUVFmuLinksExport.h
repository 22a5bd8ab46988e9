// Export macro of the NUVFmuLinks module.
#pragma once

#include "NUVPlatformExport.h"

#if defined(NUVFmuLinks_EXPORTS)
// The attribute of the module's exported declarations: exported while the
// module itself is built,
#define ExportedByNUVFmuLinks NUV_DECL_EXPORT
#else
// imported by hosts.
#define ExportedByNUVFmuLinks NUV_DECL_IMPORT
#endif
