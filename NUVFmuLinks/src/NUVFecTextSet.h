// NUVFecTextSet: the distinct texts met in a pass over a column, found by
// their kept hash. Internal to the module.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "NUVUnicodeString.h"

// An open-addressing table of 8-byte slots (the text's hash, the place of
// the text in the list of texts kept), at most half full, beside the texts
// in the order they were first met. The hash is the text's own, computed
// once per buffer and keyed per process, so that no input makes the texts
// share a cluster. Belongs to the thread that made it, as texts do.
class NUVFecTextSet {
 public:
  NUVFecTextSet() : _Slots(kFirstSize) {}

  // Keeps iText (moved from) when no equal text is kept; answers whether it
  // was new.
  bool Insert(NUVUnicodeString& ioText) {
    if (2 * (_Texts.size() + 1) > _Slots.size()) Grow();
    const std::uint32_t tag = TagOf(ioText);
    const std::size_t mask = _Slots.size() - 1;
    for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
      Slot& slot = _Slots[i];
      if (slot.place == 0) {
        _Texts.push_back(std::move(ioText));
        slot.tag = tag;
        slot.place = static_cast<std::uint32_t>(_Texts.size());
        return true;
      }
      if (slot.tag == tag && _Texts[slot.place - 1] == ioText) return false;
    }
  }

  // The texts kept, in the order they were first met.
  std::vector<NUVUnicodeString>& Texts() { return _Texts; }

 private:
  static constexpr std::size_t kFirstSize = 64;
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t place = 0;  // from 1; 0: a free slot
  };

  static std::uint32_t TagOf(const NUVUnicodeString& iText) noexcept {
    return static_cast<std::uint32_t>(iText.HashInline());
  }
  void Grow() {
    std::vector<Slot> slots(_Slots.size() * 2);
    const std::size_t mask = slots.size() - 1;
    for (const Slot& slot : _Slots) {
      if (slot.place == 0) continue;
      std::size_t i = slot.tag & mask;
      while (slots[i].place != 0) i = (i + 1) & mask;
      slots[i] = slot;
    }
    _Slots.swap(slots);
  }

  std::vector<Slot> _Slots;  // size is a power of two
  std::vector<NUVUnicodeString> _Texts;
};
