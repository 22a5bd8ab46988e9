// NUVLinksTextIndex: numbers kept for distinct byte strings, found by their
// bytes and a hash of them that the caller computed once
// (NUVLinksBytesHash). Plain data: no text of the platform is touched, so a
// worker thread may keep one of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The hash of a cell's bytes that the reader's indexes use.
std::uint32_t NUVLinksBytesHash(std::string_view iBytes) noexcept;

class NUVLinksTextIndex {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The number kept for iBytes (whose hash is iHash); when there is none,
  // iNumber is kept for them from now on and kNone returned. The bytes are
  // borrowed: they must outlive the index.
  std::uint32_t FindOrAdd(std::string_view iBytes, std::uint32_t iHash, std::uint32_t iNumber);
  // Forgets every number, and lets their memory go.
  void Clear() noexcept;
  std::size_t Size() const noexcept { return _Entries.size(); }

 private:
  struct Entry {
    const char* bytes;
    std::size_t size;
    std::uint32_t number;
  };
  struct Slot {
    std::uint32_t hash;
    std::uint32_t entry;  // its index in _Entries plus one; 0: a free slot
  };

  void Grow();

  std::vector<Slot> _Slots;  // a power of two of them, at most half in use
  std::vector<Entry> _Entries;
};
