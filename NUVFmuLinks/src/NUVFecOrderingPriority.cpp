// Insertion of a value into the ranking of a column.
#include "NUVFecOrderingPriority.h"

// Members go in reverse order: _Priorities, then _Values.
NUVFecOrderingPriority::~NUVFecOrderingPriority() = default;

void NUVFecOrderingPriority::Insert(const NUVUnicodeString& iValue, int iPriority) {
  const int n = _Priorities.Size();
  int position = n + 1;
  for (int k = 1; k <= n; ++k) {
    if (_Priorities[k] >= iPriority) {
      position = k;
      break;
    }
  }
  _Priorities.InsertAt(position, iPriority);
  _Values.InsertAt(position, iValue);
}
