// The ranking of a column: entries given, and the table of the values.
#include "NUVFecOrderingPriority.h"

#include <new>
#include <utility>

namespace {
constexpr std::size_t kFirstSize = 16;
}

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
      }
      return true;
    }
    if (slot.tag == 0) {
      slot.tag = tag;
      slot.priority = iPriority;
      slot.key = iValue;
      _Arrivals[i] = arrival;
      ++_Count;
      return true;
    }
  }
}

bool NUVFecOrderingPriority::Grow() {
  const std::size_t size = _Slots.size() * 2;
  std::vector<Slot> slots;
  std::vector<std::uint64_t> arrivals;
  try {
    slots.resize(size);
    arrivals.resize(size);
  } catch (const std::bad_alloc&) {
    return false;  // the table stays as it was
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
  _Arrivals.swap(arrivals);
  return true;
}
