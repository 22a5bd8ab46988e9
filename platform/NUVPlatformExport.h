// Export macros of the platform library, and the two primitives that every
// module's own export macro is built from. Every public header includes this
// one first, so that a host compiled in an older C++ learns why at once.
#pragma once

#if defined(_MSVC_LANG)
#define NUV_CPLUSPLUS _MSVC_LANG
#else
#define NUV_CPLUSPLUS __cplusplus
#endif
#if NUV_CPLUSPLUS < 202002L
#error "NUVFmuLinks needs C++20 or later"
#endif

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
