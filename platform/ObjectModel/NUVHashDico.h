// NUVHashDico: a dictionary keyed by text, with open addressing. Keys are
// shared copies of the caller's texts; values are borrowed pointers that the
// dictionary never reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "NUVUnicodeString.h"

class NUVPLATFORM_API NUVHashDico {
 public:
  // Room for about iInitialSize keys before the first growth.
  explicit NUVHashDico(int iInitialSize = 10);

  // Non-zero when iKey was new (and is now present with iValue); 0 when it
  // was present already (its value is left as it was).
  int Insert(const NUVUnicodeString& iKey, void* iValue);
  // The value of iKey, or null when it is absent.
  void* Locate(const NUVUnicodeString& iKey) const;
  int Size() const noexcept { return static_cast<int>(_Count); }
  void RemoveAll();

 private:
  struct Slot {
    NUVUnicodeString key;
    void* value = nullptr;
    std::uint32_t tag = 0;  // the key's hash, never 0; 0: the slot is free
  };
  void Grow();

  std::vector<Slot> _Slots;  // size is a power of two
  std::size_t _Count = 0;
};
