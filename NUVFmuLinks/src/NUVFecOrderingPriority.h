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
// cluster), at most half full: slots of 16 bytes (the hash as a tag, the
// number and the text). The places' arrivals, needed only when two numbers
// are equal, lie in a table of their own. A record of few values is a table
// of 16 slots: one cache line's worth of tags and keys.
//
// A large record has a second table of the same size, which finds a value
// by the buffer of the very text the record holds (the text given to Insert
// first), by the buffer's address. It answers before the text's hash is
// read, and reads no character: a text that shares its buffer with the
// record's is the same value. The record's reference keeps that buffer
// alive and a text never changes its characters, so no other text can have
// that address while the entry is there, and the entry changes with the
// value's place. A text with a buffer of its own is then found in the first
// table. Lists whose lines give the texts the record was made of (a ranking
// made from the list's choices) find nearly every value in the second one,
// whose entry a sort can fetch ahead (see CompareRanks): at a million
// values neither table stays in the cache, and the first can only be
// searched once the text's buffer has come from memory.
//
// The second table's entries are 8 bytes, eight to a cache line: the
// buffer's address as a 32-bit code (its distance from a base in 16-byte
// steps, within 64 GiB of the record's first buffer; a buffer elsewhere, or
// not on a 16-byte boundary, has no entry and is found in the first table)
// and the value's number. Two entries with the same number are told apart
// by their slots in the first table, found there.
class NUVFecOrderingPriority : public NUVBaseUnknown {
 public:
  // Where a value stands: its slot in the first table (the same slot is the
  // same value) and its number. Slot -1: the value is not ranked.
  struct Place {
    int slot = -1;
    int priority = 0;
    bool Ranked() const noexcept { return slot >= 0; }
  };
  // The answer of CompareRanks when a text is not ranked.
  static constexpr int kUnranked = 2;
  // A hint that names no entry.
  static constexpr std::uint32_t kNoHint = 0xFFFFFFFFu;
  // The farthest an entry of the second table lies from where its search
  // starts: a buffer whose entry would lie farther has none (its text is
  // found in the first table), so that no search is longer, four cache
  // lines of entries.
  static constexpr std::size_t kLongSearch = 32;

  NUVFecOrderingPriority();
  NUVFecOrderingPriority(const NUVFecOrderingPriority&) = delete;
  NUVFecOrderingPriority& operator=(const NUVFecOrderingPriority&) = delete;
  ~NUVFecOrderingPriority() override;

  // Ranks iValue with iPriority (a new entry, as above). False, with nothing
  // changed, when the tables cannot grow.
  bool Insert(const NUVUnicodeString& iValue, int iPriority);

  // When both texts are ranked: -1 when iA ranks first, +1 when iB does, 0
  // for the same value. kUnranked when either is not ranked, except that two
  // equal texts give 0 either way (as the text order does).
  //
  // oHintA and oHintB receive the entries of the second table where iA and
  // iB were found (kNoHint: not found there). A sort may keep them with its
  // elements and fetch them with FetchHint ahead of their next comparison:
  // a hint only says what to fetch, never what the answer is, so a stale
  // one costs a useless fetch and nothing else.
  int CompareRanks(const NUVUnicodeString& iA, const NUVUnicodeString& iB, std::uint32_t& oHintA,
                   std::uint32_t& oHintB) const {
    if (_HeldMask == 0) return CompareFew(iA, iB);
    // Both searches of the second table go out at once: neither address
    // waits for the other's answer.
    const Held* a = FindHeld(iA, oHintA);
    const Held* b = FindHeld(iB, oHintB);
    if (a && b && a->priority != b->priority) return a->priority < b->priority ? -1 : 1;
    if (a && a == b) return 0;
    return CompareFound(iA, iB, a, b);
  }
  // Fetches the entry of the second table that a hint names.
  void FetchHint(std::uint32_t iHint) const {
    if (iHint != kNoHint) FetchLine(_Held.data() + (iHint & _HeldMask));
  }

  // The place of iValue.
  Place Find(const NUVUnicodeString& iValue) const { return FindText(iValue); }
  // True when the value at iA ranks before the value at iB (both ranked).
  bool Precedes(Place iA, Place iB) const {
    if (iA.priority != iB.priority) return iA.priority < iB.priority;
    // Among equal numbers the later arrival comes first.
    return _Arrivals[static_cast<std::size_t>(iA.slot)] >
           _Arrivals[static_cast<std::size_t>(iB.slot)];
  }

 private:
  struct Slot {
    std::uint32_t tag = 0;  // the value's hash, never 0; 0: a free slot
    int priority = 0;       // the number of the value's place
    NUVUnicodeString key;
  };
  // An entry of the second table: the code of the buffer of a text the
  // record holds (its identity), and a copy of its slot's number.
  struct Held {
    std::uint32_t code = 0;  // 0: a free entry
    int priority = 0;
  };

  // Fetches the cache line of iAddress. Written out on x86: g++ 12 drops
  // some __builtin_prefetch calls whose address is computed after a branch.
  static void FetchLine(const void* iAddress) noexcept {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 (%0)" : : "r"(iAddress));
#else
    __builtin_prefetch(iAddress);
#endif
  }
  // The text's kept hash, never 0 (the empty text's is).
  static std::uint32_t TagOf(const NUVUnicodeString& iValue) noexcept {
    const std::uint32_t hash = static_cast<std::uint32_t>(iValue.HashInline());
    return hash != 0 ? hash : 1u;
  }
  // The code of a buffer in the second table: its distance from the base in
  // 16-byte steps, from 1 to 2^32 - 1; 0 when it has none (no buffer, off
  // the 16-byte steps or out of reach).
  std::uint32_t CodeOf(const char16_t* iUnits) const noexcept {
    if (!iUnits) return 0;
    const std::uint64_t distance = reinterpret_cast<std::uintptr_t>(iUnits) - _HeldBase;
    if ((distance & 15u) != 0 || (distance >> 36) != 0) return 0;
    return static_cast<std::uint32_t>(distance >> 4);
  }
  // Where the second table's search for a code starts (before the mask).
  // Spread over the table in the order of the codes, from the least code
  // held when the table was made (_HeldScale: entries per code, times 2^32):
  // the buffers of texts made one after another, as the lines of a list
  // usually are, have their entries side by side, so that a sort's first
  // merges, which bring together lines that lie near each other, find
  // their entries near each other as well. Should that crowd the entries
  // (an entry farther than kLongSearch), the codes are hashed instead
  // (_HeldScale 0): the code times an odd constant, high half.
  std::size_t HomeOf(std::uint32_t iCode) const noexcept {
    if (_HeldScale != 0) {
      return static_cast<std::size_t>((std::uint64_t{iCode - _HeldLow} * _HeldScale) >> 32);
    }
    return static_cast<std::size_t>((iCode * 0x9E3779B97F4A7C15ull) >> 32);
  }
  // The entry of the second table of iValue's buffer; null when there is
  // none.
  const Held* FindHeld(const NUVUnicodeString& iValue, std::uint32_t& oEntry) const {
    oEntry = kNoHint;
    const std::uint32_t code = CodeOf(iValue.Data());
    if (code == 0) return nullptr;
    const std::size_t mask = _HeldMask;
    std::size_t i = HomeOf(code) & mask;
    for (std::size_t steps = 0; steps <= kLongSearch; ++steps, i = (i + 1) & mask) {
      const Held& held = _Held[i];
      if (held.code == code) {
        oEntry = static_cast<std::uint32_t>(i);
        return &held;
      }
      if (held.code == 0) return nullptr;
    }
    return nullptr;
  }
  Place FindText(const NUVUnicodeString& iValue) const {
    const std::uint32_t tag = TagOf(iValue);
    const std::size_t mask = _Slots.size() - 1;
    for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
      const Slot& slot = _Slots[i];
      if (slot.tag == tag && slot.key == iValue) return Place{static_cast<int>(i), slot.priority};
      if (slot.tag == 0) return Place{};
    }
  }
  int Order(Place iA, Place iB) const {
    if (iA.slot == iB.slot) return 0;
    return Precedes(iA, iB) ? -1 : 1;
  }
  // CompareRanks for a record without the second table: its slots and keys
  // stay in the cache. Out of the callers' code, as CompareFound: a sort's
  // loops keep the search of the second table alone.
  int CompareFew(const NUVUnicodeString& iA, const NUVUnicodeString& iB) const;
  // CompareRanks once the second table has answered (iHeldA, iHeldB: the
  // entries found, or null) without deciding: a text not found there, or
  // two values of the same number.
  int CompareFound(const NUVUnicodeString& iA, const NUVUnicodeString& iB, const Held* iHeldA,
                   const Held* iHeldB) const;
  // The second table's entry of the text held in slot iSlot, found or made;
  // null when it has none (no code, or too far).
  Held* HeldOf(std::size_t iSlot);
  // Makes the second table again from the first, its entries spread by
  // iScale (0: hashed); false, spread, when an entry would lie farther than
  // kLongSearch.
  bool FillHeld(std::uint64_t iScale);
  bool Grow();

  std::vector<Slot> _Slots;      // size is a power of two, at least 16
  std::vector<Held> _Held;       // empty, or as many as _Slots
  std::size_t _HeldMask = 0;     // _Held's size less 1; 0 while empty
  std::uintptr_t _HeldBase = 0;  // the codes' base, set with the second table
  bool _HeldBaseSet = false;
  std::uint32_t _HeldLow = 0;            // the least code when the second table was made
  std::uint64_t _HeldScale = 0;          // see HomeOf
  std::vector<std::uint64_t> _Arrivals;  // per slot: the arrival of the value's place
  std::size_t _Count = 0;                // the values ranked
  std::uint64_t _ArrivalCount = 0;       // entries given so far
};
