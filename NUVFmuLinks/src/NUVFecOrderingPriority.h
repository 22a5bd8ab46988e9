// NUVFecOrderingPriority: the ranking of chosen values of one column of a
// NUVFecMultiList. Internal to the module; lists and their copies share it.
#pragma once

#include "NUVBaseUnknown.h"
#include "NUVListValNUVUnicodeString.h"
#include "NUVRawCollint.h"

// Invariants: _Values and _Priorities have the same size; entry k of
// _Priorities is the priority number given with entry k of _Values, and the
// numbers never decrease from one entry to the next. A value may occur more
// than once; its first occurrence gives its rank. Entries are never removed.
class NUVFecOrderingPriority : public NUVBaseUnknown {
 public:
  NUVFecOrderingPriority() : _Priorities(0) {}
  NUVFecOrderingPriority(const NUVFecOrderingPriority&) = delete;
  NUVFecOrderingPriority& operator=(const NUVFecOrderingPriority&) = delete;
  ~NUVFecOrderingPriority() override;

  // Ranks iValue with iPriority: before the first entry whose number is
  // greater than or equal to iPriority, at the end when there is none.
  void Insert(const NUVUnicodeString& iValue, int iPriority);

  // The rank of iValue (its first position, from 1), 0 when it is not ranked.
  int RankOf(const NUVUnicodeString& iValue) const { return _Values.Locate(iValue, 1); }

  NUVListValNUVUnicodeString _Values;  // the ranked values, in rank order
  NUVRawCollint _Priorities;           // the number of each entry of _Values
};
