// NUVFecOrderingPriority: the ranking of chosen values of one column of a
// NUVFecMultiList. Internal to the module; lists and their copies share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "NUVBaseUnknown.h"
#include "NUVUnicodeString.h"

// The ranking is a sequence of entries (value, priority number), each new
// entry going before the first one whose number is greater than or equal to
// its own, at the end when there is none. A value may be given more than
// once; its first entry in the sequence gives its rank. Entries are never
// removed.
//
// The sequence itself is not kept: an entry's place in it is the pair
// (number, the opposite of its arrival), in ascending order, since an entry
// goes after every smaller number and before every equal one already there.
// Each value keeps the least place of its entries.
//
// The values are kept in an open-addressing table found by the text's kept
// hash (keyed per process, so that no input makes its values share a
// cluster), at most half full. A comparison of two texts reads each text's
// kept hash, one slot of 16 bytes and, for a value whose buffer is not the
// one ranked, the ranked text itself; the places' arrivals, needed only when
// two numbers are equal, lie in a table of their own. A record of few values
// is a table of 16 slots: one cache line's worth of tags and keys.
class NUVFecOrderingPriority : public NUVBaseUnknown {
 public:
  NUVFecOrderingPriority();
  NUVFecOrderingPriority(const NUVFecOrderingPriority&) = delete;
  NUVFecOrderingPriority& operator=(const NUVFecOrderingPriority&) = delete;
  ~NUVFecOrderingPriority() override;

  // Ranks iValue with iPriority (a new entry, as above). False, with nothing
  // changed, when the table cannot grow.
  bool Insert(const NUVUnicodeString& iValue, int iPriority);

  // When both texts are ranked: -1 when iA ranks first, +1 when iB does (0
  // for the same text). 0 when either is not ranked.
  int CompareRanks(const NUVUnicodeString& iA, const NUVUnicodeString& iB) const {
    const int a = Find(iA);
    if (a < 0) return 0;
    const int b = Find(iB);
    if (b < 0 || a == b) return 0;
    return Precedes(a, b) ? -1 : 1;
  }

  // Fetches the first slots of iA and iB, which a comparison then reads:
  // the two fetches overlap each other and the work done meanwhile.
  void FetchSlots(const NUVUnicodeString& iA, const NUVUnicodeString& iB) const {
    const std::size_t mask = _Slots.size() - 1;
    __builtin_prefetch(&_Slots[TagOf(iA) & mask]);
    __builtin_prefetch(&_Slots[TagOf(iB) & mask]);
  }

  // The slot of iValue, or -1 when it is not ranked.
  int Find(const NUVUnicodeString& iValue) const {
    const std::uint32_t tag = TagOf(iValue);
    const std::size_t mask = _Slots.size() - 1;
    for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
      const Slot& slot = _Slots[i];
      if (slot.tag == tag && slot.key == iValue) return static_cast<int>(i);
      if (slot.tag == 0) return -1;
    }
  }
  // True when the value of slot iA ranks before the value of slot iB.
  bool Precedes(int iA, int iB) const {
    const Slot& a = _Slots[static_cast<std::size_t>(iA)];
    const Slot& b = _Slots[static_cast<std::size_t>(iB)];
    if (a.priority != b.priority) return a.priority < b.priority;
    // Among equal numbers the later arrival comes first.
    return _Arrivals[static_cast<std::size_t>(iA)] > _Arrivals[static_cast<std::size_t>(iB)];
  }

 private:
  struct Slot {
    std::uint32_t tag = 0;  // the value's hash, never 0; 0: a free slot
    int priority = 0;       // the number of the value's place
    NUVUnicodeString key;
  };

  // The text's kept hash, never 0 (the empty text's is).
  static std::uint32_t TagOf(const NUVUnicodeString& iValue) noexcept {
    const std::uint32_t hash = static_cast<std::uint32_t>(iValue.HashInline());
    return hash != 0 ? hash : 1u;
  }
  bool Grow();

  std::vector<Slot> _Slots;              // size is a power of two, at least 16
  std::vector<std::uint64_t> _Arrivals;  // per slot: the arrival of the value's place
  std::size_t _Count = 0;                // the values ranked
  std::uint64_t _ArrivalCount = 0;       // entries given so far
};
