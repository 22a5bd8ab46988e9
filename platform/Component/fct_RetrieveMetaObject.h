// fct_RetrieveMetaObject: the meta class of a class, by name, made on the
// first request and the same one for every later request (a module loaded
// again finds the meta class that its first load described).
#pragma once

#include <cstddef>

#include "NUVPlatformExport.h"

class NUVMetaClass;

// iClassName: the class name (copied; not null).
// iKind: an ENUMTypeOfClass value (1 implementation, 2 extension, ...).
// iBase: the base class's meta-object (borrowed), or null for a root.
// iLateType: the late type, "NUVnull" (or null) when the class has none.
// iFramework: the framework that describes the class ("FileMenu").
// iInstanceSize: sizeof the class.
// The meta class records a class identifier that the runtime derives from
// the class name (a name-based GUID: the same name gives the same identifier
// in every process). The first description of a name is the one kept; later
// calls return it whatever their other arguments. The platform's own classes,
// whose meta classes carry fixed identifiers (NUVBaseUnknown,
// NUVIExternalLink, ...), describe them as the platform library loads: asked
// by name, even before any of their objects exists, they give those. The result is never null
// and never released (it is not allocated through the failing operator new:
// the module's classes keep it in their class-wide meta-object pointer and
// hand it out from GetMetaObject without a test).
NUVPLATFORM_API NUVMetaClass* fct_RetrieveMetaObject(const char* iClassName, int iKind,
                                                     NUVMetaClass* iBase, const char* iLateType,
                                                     const char* iFramework,
                                                     std::size_t iInstanceSize);
