// ToCreateBOA: what the creation function of an extension (a BOA: an object
// of its own class that implements an interface for a component of another
// class) asks of the runtime.
#pragma once

#include "NUVBaseUnknown.h"

class NUVMetaClass;

// The creation callback of an extension class: a new extension object with
// one reference for the caller, or null (its allocation failed).
typedef NUVBaseUnknown* (*NUVBOACreation)();

// The extension of class iExtensionMeta that presents iIID for iFirst's
// component, as an IUnknown* with one reference for the caller, or null.
//   iFirst: the implementation of the component (borrowed).
//   iSecond: the component's first part (the runtime passes it): a live
//     extension of iExtensionMeta's class serving iFirst is looked for among
//     the parts from there on, and given again (one reference added).
//   iExtensionMeta: the extension's meta class; it must be of kind
//     NUVTypeOfClass_Extension and its chain must have the identifier iIID
//     (the extension object is that interface itself); otherwise null.
//   iCreate: called when no live extension is found; null from it gives null.
// A new extension becomes a part of iFirst's component: its implementation
// pointer names iFirst, with one reference that it lets go at its
// destruction, and it is linked in front of the component's parts.
NUVPLATFORM_API IUnknown* ToCreateBOA(NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond,
                                      NUVMetaClass* iExtensionMeta, REFIID iIID,
                                      NUVBOACreation iCreate);
