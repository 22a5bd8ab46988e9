// The model's allocator and its failure plan for tests.
#include "NUVAllocationHook.h"

#include <cstdlib>
#include <new>

namespace {
// Numbers each allocation request and checks that number against the planned failures before going
// to malloc. The counter and both plans are shared by the whole process until Reset.
long gCount = 0;
long gFailAt = 0;    // absolute allocation number that fails once; 0: none
long gFailFrom = 0;  // absolute number from which all fail; 0: none
int gTriggered = 0;
}  // namespace

void* NUVAllocationHook::Allocate(std::size_t iSize) noexcept {
  const long number = ++gCount;
  if ((gFailAt != 0 && number == gFailAt) || (gFailFrom != 0 && number >= gFailFrom)) {
    gTriggered = 1;
    return nullptr;
  }
  // malloc(0) may return null, which would look like a failed allocation, so at least one byte is
  // requested.
  return std::malloc(iSize ? iSize : 1);
}

void NUVAllocationHook::Free(void* iPtr) noexcept {
  std::free(iPtr);
}

bool NUVAllocationHook::CanAllocate(std::size_t iBytes) noexcept {
  constexpr std::size_t kTriedFrom = std::size_t{1} << 30;
  if (iBytes < kTriedFrom) return true;
  void* room = ::operator new(iBytes, std::nothrow);
  if (!room) return false;
  ::operator delete(room);
  return true;
}

void NUVAllocationHook::FailAt(long iNth) {
  // Turns a relative position into an absolute one: after 5 requests, FailAt(2) stores 7, so
  // request 6 succeeds and 7 fails.
  gFailAt = iNth > 0 ? gCount + iNth : 0;
}

void NUVAllocationHook::FailFrom(long iNth) {
  gFailFrom = iNth > 0 ? gCount + iNth : 0;
}

long NUVAllocationHook::Count() {
  return gCount;
}

int NUVAllocationHook::Triggered() {
  return gTriggered;
}

void NUVAllocationHook::Reset() {
  gCount = 0;
  gFailAt = 0;
  gFailFrom = 0;
  gTriggered = 0;
}
