// The component runtime's side of QueryInterface: what the root cannot answer
// by itself is resolved here, through the dictionary of creation functions.
#pragma once

#include "NUVBaseUnknown.h"

class NUVPLATFORM_API NUVComponentRuntime {
 public:
  // Resolves iIID for the component that iObject presents. On success *oPPV
  // holds the interface with one reference for the caller; otherwise it is
  // null and the result is E_NOINTERFACE.
  static HRESULT QueryInterface(const NUVBaseUnknown* iObject, REFIID iIID, void** oPPV);
  // The same by interface name.
  static HRESULT QueryInterface(const NUVBaseUnknown* iObject, const char* iName, void** oPPV);
};
