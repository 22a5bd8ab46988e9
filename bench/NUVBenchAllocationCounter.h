// NUVBenchAllocationCounter: counts every heap allocation of the process
// (malloc, calloc, realloc and the aligned forms; operator new and the
// platform's allocators all end in malloc) and the bytes held, so that a case
// can report the allocations and the memory of its measured region.
#pragma once

#include <cstdint>

class NUVBenchAllocationCounter {
 public:
  // False where the counting hook is not built in (not glibc, or a sanitizer
  // build, which brings an allocator of its own): every figure is then 0.
  static bool Enabled();
  // Allocation calls since the process started.
  static std::uint64_t Calls();
  // Bytes held now (usable sizes of the blocks not yet freed).
  static std::int64_t LiveBytes();
  // The highest LiveBytes since the last ResetPeak.
  static std::int64_t PeakBytes();
  static void ResetPeak();
};

// The allocations and bytes of a region: from construction to the reading.
class NUVBenchAllocationScope {
 public:
  NUVBenchAllocationScope()
      : _Calls(NUVBenchAllocationCounter::Calls()),
        _Bytes(NUVBenchAllocationCounter::LiveBytes()) {}
  std::uint64_t Calls() const { return NUVBenchAllocationCounter::Calls() - _Calls; }
  // Bytes held now beyond those held at the start (negative when more was freed).
  std::int64_t HeldBytes() const { return NUVBenchAllocationCounter::LiveBytes() - _Bytes; }

 private:
  std::uint64_t _Calls;
  std::int64_t _Bytes;
};
