// The benchmarks' line class: out-of-line parts.
#include "NUVBenchLine.h"

NUVBenchLine::~NUVBenchLine() = default;

HRESULT NUVBenchLine::GetLineObject(NUVBaseUnknown** oObject) {
  if (!oObject) return E_POINTER;
  *oObject = nullptr;
  return S_OK;
}
