// Open-addressing table of NUVHashDico, kept at most half full.
#include "NUVHashDico.h"

namespace {
std::size_t RoundUp(std::size_t iCount) {
  std::size_t size = 16;
  while (size < 2 * iCount) size *= 2;
  return size;
}
}  // namespace

NUVHashDico::NUVHashDico(int iInitialSize)
    : _Slots(RoundUp(iInitialSize > 0 ? static_cast<std::size_t>(iInitialSize) : 1)) {}

int NUVHashDico::Insert(const NUVUnicodeString& iKey, void* iValue) {
  if (2 * (_Count + 1) > _Slots.size()) Grow();
  const std::size_t hash = iKey.Hash();
  const std::size_t mask = _Slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = _Slots[i];
    if (!slot.used) {
      slot.key = iKey;
      slot.value = iValue;
      slot.hash = hash;
      slot.used = true;
      ++_Count;
      return 1;
    }
    if (slot.hash == hash && slot.key == iKey) return 0;
  }
}

void* NUVHashDico::Locate(const NUVUnicodeString& iKey) const {
  const std::size_t hash = iKey.Hash();
  const std::size_t mask = _Slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = _Slots[i];
    if (!slot.used) return nullptr;
    if (slot.hash == hash && slot.key == iKey) return slot.value;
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
    if (!slot.used) continue;
    std::size_t i = slot.hash & mask;
    while (_Slots[i].used) i = (i + 1) & mask;
    _Slots[i] = std::move(slot);
  }
}
