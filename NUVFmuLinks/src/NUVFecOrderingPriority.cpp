// The ranking of a column: entries given, and ranks compared.
#include "NUVFecOrderingPriority.h"

NUVFecOrderingPriority::~NUVFecOrderingPriority() = default;

void NUVFecOrderingPriority::Insert(const NUVUnicodeString& iValue, int iPriority) {
  const Place place(iPriority, -++_Arrivals);
  const auto [found, added] = _Places.emplace(iValue, place);
  // A value given again keeps the place of its first entry in the sequence.
  if (!added && place < found->second) found->second = place;
}

int NUVFecOrderingPriority::CompareRanks(const NUVUnicodeString& iA,
                                         const NUVUnicodeString& iB) const {
  const auto a = _Places.find(iA);
  if (a == _Places.end()) return 0;
  const auto b = _Places.find(iB);
  if (b == _Places.end()) return 0;
  if (a->second == b->second) return 0;
  return a->second < b->second ? -1 : 1;
}
