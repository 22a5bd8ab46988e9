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
        if (_HeldMask != 0 && !slot.key.IsNull()) HeldOf(i).priority = iPriority;
      }
      return true;
    }
    if (slot.tag == 0) {
      slot.tag = tag;
      slot.priority = iPriority;
      slot.key = iValue;
      _Arrivals[i] = arrival;
      ++_Count;
      if (_HeldMask != 0 && !slot.key.IsNull()) HeldOf(i).priority = iPriority;
      return true;
    }
  }
}

NUVFecOrderingPriority::Held& NUVFecOrderingPriority::HeldOf(std::size_t iSlot) {
  const char16_t* units = _Slots[iSlot].key.Data();
  const std::size_t mask = _HeldMask;
  // The second table has as many entries as the first has slots, and holds
  // fewer texts than it: the search ends.
  for (std::size_t i = HomeOf(units) & mask;; i = (i + 1) & mask) {
    Held& held = _Held[i];
    if (held.units == units) return held;
    if (!held.units) {
      held.units = units;
      held.slot = static_cast<std::uint32_t>(iSlot);
      return held;
    }
  }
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
  // The second table again, by the slots' new places.
  for (std::size_t i = 0; i < size && _HeldMask != 0; ++i) {
    if (_Slots[i].tag != 0 && !_Slots[i].key.IsNull()) HeldOf(i).priority = _Slots[i].priority;
  }
  return true;
}
