// Interface resolution through the dictionary of creation functions.
#include "NUVComponentRuntime.h"

HRESULT NUVComponentRuntime::QueryInterface(const NUVBaseUnknown*, REFIID, void** oPPV) {
  *oPPV = nullptr;
  return E_NOINTERFACE;
}

HRESULT NUVComponentRuntime::QueryInterface(const NUVBaseUnknown*, const char*, void** oPPV) {
  *oPPV = nullptr;
  return E_NOINTERFACE;
}
