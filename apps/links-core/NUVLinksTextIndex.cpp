// The reader's index of byte strings: open addressing, probed in turn.
#include "NUVLinksTextIndex.h"

#include <cstring>
#include <functional>

std::uint32_t NUVLinksBytesHash(std::string_view iBytes) noexcept {
  const std::uint64_t hash = std::hash<std::string_view>()(iBytes);
  // Folds the upper half in, so that the bits cut off still count in the 32 kept.
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::uint32_t NUVLinksTextIndex::FindOrAdd(std::string_view iBytes, std::uint32_t iHash,
                                           std::uint32_t iNumber) {
  // Growing before the probe leaves at least half the slots free, so the loop below ends. With 64
  // slots and 32 entries, the next call doubles the slots, even if its bytes are already kept.
  if ((_Entries.size() + 1) * 2 > _Slots.size()) Grow();
  const std::size_t mask = _Slots.size() - 1;
  for (std::size_t at = iHash & mask;; at = (at + 1) & mask) {
    Slot& slot = _Slots[at];
    if (slot.entry == 0) {
      _Entries.push_back(Entry{iBytes.data(), iBytes.size(), iNumber});
      slot = Slot{iHash, static_cast<std::uint32_t>(_Entries.size())};
      return kNone;
    }
    // Different strings may share a hash, so equal hashes still need their bytes compared.
    if (slot.hash != iHash) continue;
    const Entry& entry = _Entries[slot.entry - 1];
    if (entry.size == iBytes.size() && std::memcmp(entry.bytes, iBytes.data(), entry.size) == 0) {
      return entry.number;
    }
  }
}

void NUVLinksTextIndex::Clear() noexcept {
  // A swap frees the memory; clear() would keep the capacity.
  std::vector<Slot>().swap(_Slots);
  std::vector<Entry>().swap(_Entries);
}

void NUVLinksTextIndex::Grow() {
  std::vector<Slot> slots(_Slots.empty() ? 64 : _Slots.size() * 2, Slot{0, 0});
  const std::size_t mask = slots.size() - 1;
  for (const Slot& slot : _Slots) {
    if (slot.entry == 0) continue;
    // The entries are distinct, so the kept hash and the first free slot suffice, with no bytes
    // compared.
    std::size_t at = slot.hash & mask;
    while (slots[at].entry != 0) at = (at + 1) & mask;
    slots[at] = slot;
  }
  _Slots.swap(slots);
}
