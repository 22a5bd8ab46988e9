// Open-addressing table of NUVHashDico, kept at most a quarter full: with
// linear probing, about one key in six then shares its first slot with
// another (one in three at half full), and each that does costs a branch
// that cannot be foreseen.
#include "NUVHashDico.h"

namespace {
constexpr std::size_t kRoomPerKey = 4;

std::size_t RoundUp(std::size_t iCount) {
  std::size_t size = 16;
  while (size < kRoomPerKey * iCount) size *= 2;
  return size;
}

// The key's hash, never 0 (the null text's is), 0 marking a free slot.
std::uint32_t TagOf(const NUVUnicodeString& iKey) noexcept {
  const std::uint32_t hash = static_cast<std::uint32_t>(iKey.HashInline());
  return hash != 0 ? hash : 1u;
}
}  // namespace

NUVHashDico::NUVHashDico(int iInitialSize)
    : _Slots(RoundUp(iInitialSize > 0 ? static_cast<std::size_t>(iInitialSize) : 1)) {}

int NUVHashDico::Insert(const NUVUnicodeString& iKey, void* iValue) {
  if (kRoomPerKey * (_Count + 1) > _Slots.size()) Grow();
  const std::uint32_t tag = TagOf(iKey);
  const std::size_t mask = _Slots.size() - 1;
  for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
    Slot& slot = _Slots[i];
    if (slot.tag == tag && slot.key == iKey) return 0;
    if (slot.tag == 0) {
      slot.key = iKey;
      slot.value = iValue;
      slot.tag = tag;
      ++_Count;
      return 1;
    }
  }
}

void* NUVHashDico::Locate(const NUVUnicodeString& iKey) const {
  const std::uint32_t tag = TagOf(iKey);
  const std::size_t mask = _Slots.size() - 1;
  for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
    const Slot& slot = _Slots[i];
    if (slot.tag == tag && slot.key == iKey) return slot.value;
    if (slot.tag == 0) return nullptr;
  }
}

void NUVHashDico::RemoveAll() {
  for (Slot& slot : _Slots) slot = Slot();
  _Count = 0;
}

void NUVHashDico::Grow() {
  std::vector<Slot> old(_Slots.size() * 2);
  old.swap(_Slots);
  const std::size_t mask = _Slots.size() - 1;
  for (Slot& slot : old) {
    if (slot.tag == 0) continue;
    std::size_t i = slot.tag & mask;
    while (_Slots[i].tag != 0) i = (i + 1) & mask;
    _Slots[i] = std::move(slot);
  }
}
