// NUVFecOrderingPriority: the ranking of chosen values of one column of a
// NUVFecMultiList. Internal to the module; lists and their copies share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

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
// Each value keeps the least place of its entries, in a table keyed by the
// text, so that a rank is found in constant time.
class NUVFecOrderingPriority : public NUVBaseUnknown {
 public:
  NUVFecOrderingPriority() = default;
  NUVFecOrderingPriority(const NUVFecOrderingPriority&) = delete;
  NUVFecOrderingPriority& operator=(const NUVFecOrderingPriority&) = delete;
  ~NUVFecOrderingPriority() override;

  // Ranks iValue with iPriority (a new entry, as above).
  void Insert(const NUVUnicodeString& iValue, int iPriority);

  // When both texts are ranked: -1 when iA ranks first, +1 when iB does (0
  // for the same text). 0 when either is not ranked.
  int CompareRanks(const NUVUnicodeString& iA, const NUVUnicodeString& iB) const;

 private:
  // The place of an entry: its number, then the opposite of its arrival.
  using Place = std::pair<int, std::int64_t>;
  struct TextHash {
    std::size_t operator()(const NUVUnicodeString& iText) const noexcept {
      return iText.HashInline();
    }
  };

  std::unordered_map<NUVUnicodeString, Place, TextHash> _Places;  // value -> its least place
  std::int64_t _Arrivals = 0;                                     // entries given so far
};
