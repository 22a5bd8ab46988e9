// The ranking of a column: entries given, and the tables of the values.
#include "NUVFecOrderingPriority.h"

#include <new>
#include <utility>

namespace {
constexpr std::size_t kFirstSize = 16;
// The size from which a record has the second table: 4 KiB of slots and
// more than 128 values, whose keys no longer stay in the cache beside the
// lines being sorted.
constexpr std::size_t kHeldFromSize = 256;
}  // namespace

NUVFecOrderingPriority::NUVFecOrderingPriority() : _Slots(kFirstSize), _Arrivals(kFirstSize) {}

NUVFecOrderingPriority::~NUVFecOrderingPriority() = default;

bool NUVFecOrderingPriority::Insert(const NUVUnicodeString& iValue, int iPriority) {
  if (2 * (_Count + 1) > _Slots.size() && !Grow()) return false;
  const std::uint64_t arrival = ++_ArrivalCount;
  const std::uint32_t tag = TagOf(iValue);
  const std::size_t mask = _Slots.size() - 1;
  for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
    Slot& slot = _Slots[i];
    if (slot.tag == tag && slot.key == iValue) {
      // A value given again keeps the place of its first entry in the
      // sequence: the lesser number, or among equal numbers the later entry.
      if (iPriority <= slot.priority) {
        slot.priority = iPriority;
        _Arrivals[i] = arrival;
        if (Held* held = _HeldMask != 0 ? HeldOf(i) : nullptr) held->priority = iPriority;
      }
      return true;
    }
    if (slot.tag == 0) {
      slot.tag = tag;
      slot.priority = iPriority;
      slot.key = iValue;
      _Arrivals[i] = arrival;
      ++_Count;
      if (Held* held = _HeldMask != 0 ? HeldOf(i) : nullptr) held->priority = iPriority;
      return true;
    }
  }
}

int NUVFecOrderingPriority::CompareFew(const NUVUnicodeString& iA,
                                       const NUVUnicodeString& iB) const {
  if (TagOf(iA) == TagOf(iB) && iA == iB) return 0;
  const Place a = FindText(iA);
  if (!a.Ranked()) return kUnranked;
  const Place b = FindText(iB);
  if (!b.Ranked()) return kUnranked;
  return Order(a, b);
}

int NUVFecOrderingPriority::CompareFound(const NUVUnicodeString& iA, const NUVUnicodeString& iB,
                                         const Held* iHeldA, const Held* iHeldB) const {
  if (!iHeldA && !iHeldB && TagOf(iA) == TagOf(iB) && iA == iB) return 0;
  // A text without an entry may be ranked all the same, by a buffer of its
  // own (or one that has no code).
  Place a;
  Place b;
  if (!iHeldA && !(a = FindText(iA)).Ranked()) return kUnranked;
  if (!iHeldB && !(b = FindText(iB)).Ranked()) return kUnranked;
  const int priorityA = iHeldA ? iHeldA->priority : a.priority;
  const int priorityB = iHeldB ? iHeldB->priority : b.priority;
  if (priorityA != priorityB) return priorityA < priorityB ? -1 : 1;
  // The same number: the slots tell the values, and their arrivals, apart.
  if (iHeldA) a = FindText(iA);
  if (iHeldB) b = FindText(iB);
  return Order(a, b);
}

NUVFecOrderingPriority::Held* NUVFecOrderingPriority::HeldOf(std::size_t iSlot) {
  const std::uint32_t code = CodeOf(_Slots[iSlot].key.Data());
  if (code == 0) return nullptr;
  const std::size_t mask = _HeldMask;
  std::size_t i = HomeOf(code) & mask;
  for (std::size_t steps = 0; steps <= kLongSearch; ++steps, i = (i + 1) & mask) {
    Held& held = _Held[i];
    if (held.code == code) return &held;
    if (held.code == 0) {
      held.code = code;
      held.priority = _Slots[iSlot].priority;
      return &held;
    }
  }
  if (_HeldScale == 0) return nullptr;
  // The codes crowd: hashed from now on.
  FillHeld(0);
  return HeldOf(iSlot);
}

bool NUVFecOrderingPriority::FillHeld(std::uint64_t iScale) {
  for (Held& held : _Held) held = Held{};
  _HeldScale = iScale;
  const std::size_t mask = _HeldMask;
  for (std::size_t k = 0; k < _Slots.size(); ++k) {
    if (_Slots[k].tag == 0) continue;
    const std::uint32_t code = CodeOf(_Slots[k].key.Data());
    if (code == 0) continue;
    std::size_t i = HomeOf(code) & mask;
    std::size_t steps = 0;
    while (_Held[i].code != 0 && steps <= kLongSearch) {
      i = (i + 1) & mask;
      ++steps;
    }
    if (steps <= kLongSearch) {
      _Held[i] = Held{code, _Slots[k].priority};
    } else if (iScale != 0) {
      return false;
    }
  }
  return true;
}

bool NUVFecOrderingPriority::Grow() {
  const std::size_t size = _Slots.size() * 2;
  std::vector<Slot> slots;
  std::vector<Held> held;
  std::vector<std::uint64_t> arrivals;
  try {
    slots.resize(size);
    if (size >= kHeldFromSize) held.resize(size);
    arrivals.resize(size);
  } catch (const std::bad_alloc&) {
    return false;  // the tables stay as they were
  }
  const std::size_t mask = size - 1;
  for (std::size_t k = 0; k < _Slots.size(); ++k) {
    if (_Slots[k].tag == 0) continue;
    std::size_t i = _Slots[k].tag & mask;
    while (slots[i].tag != 0) i = (i + 1) & mask;
    slots[i] = std::move(_Slots[k]);
    arrivals[i] = _Arrivals[k];
  }
  _Slots.swap(slots);
  _Held.swap(held);
  _HeldMask = _Held.empty() ? 0 : _Held.size() - 1;
  _Arrivals.swap(arrivals);
  if (_HeldMask == 0) return true;
  // The codes' base, once: up to 32 GiB below the first buffer held, so that
  // the buffers made around it have codes.
  for (std::size_t i = 0; i < size && !_HeldBaseSet; ++i) {
    const std::uintptr_t units = reinterpret_cast<std::uintptr_t>(_Slots[i].key.Data());
    if (units == 0) continue;
    constexpr std::uintptr_t kBelow = std::uintptr_t{1} << 35;
    _HeldBase = units - (units > kBelow ? kBelow : units & ~std::uintptr_t{15});
    _HeldBaseSet = true;
  }
  // The second table again, spread by the codes held now.
  std::uint32_t low = 0xFFFFFFFFu;
  std::uint32_t high = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint32_t code = _Slots[i].tag != 0 ? CodeOf(_Slots[i].key.Data()) : 0;
    if (code == 0) continue;
    low = code < low ? code : low;
    high = code > high ? code : high;
  }
  std::uint64_t scale = 0;
  if (low <= high && size < (std::size_t{1} << 31)) {
    const std::uint64_t span = std::uint64_t{high} - low + 1;
    scale = (std::uint64_t{size} << 32) / span;
    if (scale > (std::uint64_t{1} << 32)) scale = std::uint64_t{1} << 32;
  }
  _HeldLow = low;
  if (!FillHeld(scale)) FillHeld(0);
  return true;
}
