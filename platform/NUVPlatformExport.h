// Export macros of the platform library, and the two primitives that every
// module's own export macro is built from.
#pragma once

#if defined(_WIN32)
#define NUV_DECL_EXPORT __declspec(dllexport)
#define NUV_DECL_IMPORT __declspec(dllimport)
#else
#define NUV_DECL_EXPORT __attribute__((visibility("default")))
#define NUV_DECL_IMPORT __attribute__((visibility("default")))
#endif

#if defined(NUVPlatform_EXPORTS)
#define NUVPLATFORM_API NUV_DECL_EXPORT
#else
#define NUVPLATFORM_API NUV_DECL_IMPORT
#endif
