// The allocator behind the root's class-level operator new, and the test hook
// that makes a chosen allocation fail, so that every "allocation gives null"
// path is run for real.
#pragma once

#include <cstddef>

#include "NUVPlatformExport.h"

class NUVPLATFORM_API NUVAllocationHook {
 public:
  // Memory for an object of the model, or null (out of memory, or the
  // allocation the hook was told to fail). Released with Free.
  static void* Allocate(std::size_t iSize) noexcept;
  static void Free(void* iPtr) noexcept;
  // Whether iBytes of storage can be had, asked of the allocator without an
  // exception, before a container is told to make room of a size that a
  // caller chose (a request of a gigabyte or more is tried, and given back;
  // a smaller one is taken as possible). The hook's plan does not apply.
  static bool CanAllocate(std::size_t iBytes) noexcept;

  // Makes the iNth allocation from now fail (1: the very next one), once.
  // 0 fails none.
  static void FailAt(long iNth);
  // Makes every allocation fail from the iNth on, until Reset.
  static void FailFrom(long iNth);
  // Number of allocations asked for since the last Reset, failed ones included.
  static long Count();
  // Non-zero once an allocation has been failed by the hook since the last Reset.
  static int Triggered();
  // Back to normal: no failure planned, counters at 0.
  static void Reset();
};
