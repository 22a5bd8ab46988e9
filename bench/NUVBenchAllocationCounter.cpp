// The counting hook: this program's own malloc family, which counts and then
// hands over to the C library's allocator. Shared libraries (the platform,
// the module, the C++ runtime) reach these definitions too, since the
// program's symbols come first in the dynamic linker's search.
#include "NUVBenchAllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>

// Sanitizers bring an allocator of their own: no hook then.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer)
#define NUV_BENCH_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define NUV_BENCH_SANITIZED 1
#endif

#if defined(__GLIBC__) && !defined(NUV_BENCH_SANITIZED)
#define NUV_BENCH_HOOK 1
#include <malloc.h>
#endif

namespace {
std::atomic<std::uint64_t> gCalls{0};
std::atomic<std::int64_t> gLive{0};
std::atomic<std::int64_t> gPeak{0};

#ifdef NUV_BENCH_HOOK
inline void Counted(void* iBlock) {
  if (!iBlock) return;
  gCalls.fetch_add(1, std::memory_order_relaxed);
  const std::int64_t live = gLive.fetch_add(static_cast<std::int64_t>(malloc_usable_size(iBlock)),
                                            std::memory_order_relaxed) +
                            static_cast<std::int64_t>(malloc_usable_size(iBlock));
  if (live > gPeak.load(std::memory_order_relaxed)) gPeak.store(live, std::memory_order_relaxed);
}
inline void Released(void* iBlock) {
  if (iBlock) {
    gLive.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(iBlock)),
                    std::memory_order_relaxed);
  }
}
#endif
}  // namespace

#ifdef NUV_BENCH_HOOK
// The program is built with hidden symbols: these must be seen by the
// dynamic linker to take the C library's place.
#define NUV_BENCH_EXPORTED __attribute__((visibility("default")))
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

NUV_BENCH_EXPORTED void* malloc(std::size_t iSize) noexcept {
  void* block = __libc_malloc(iSize);
  Counted(block);
  return block;
}
NUV_BENCH_EXPORTED void* calloc(std::size_t iCount, std::size_t iSize) noexcept {
  void* block = __libc_calloc(iCount, iSize);
  Counted(block);
  return block;
}
NUV_BENCH_EXPORTED void* realloc(void* iBlock, std::size_t iSize) noexcept {
  Released(iBlock);
  void* block = __libc_realloc(iBlock, iSize);
  if (block) {
    Counted(block);
  } else if (iBlock && iSize != 0) {
    // The old block stays when the new one cannot be had.
    gLive.fetch_add(static_cast<std::int64_t>(malloc_usable_size(iBlock)),
                    std::memory_order_relaxed);
  }
  return block;
}
NUV_BENCH_EXPORTED void free(void* iBlock) noexcept {
  Released(iBlock);
  __libc_free(iBlock);
}
NUV_BENCH_EXPORTED void* memalign(std::size_t iAlignment, std::size_t iSize) noexcept {
  void* block = __libc_memalign(iAlignment, iSize);
  Counted(block);
  return block;
}
NUV_BENCH_EXPORTED void* aligned_alloc(std::size_t iAlignment, std::size_t iSize) noexcept {
  return memalign(iAlignment, iSize);
}
NUV_BENCH_EXPORTED int posix_memalign(void** oBlock, std::size_t iAlignment,
                                      std::size_t iSize) noexcept {
  if (iAlignment < sizeof(void*) || (iAlignment & (iAlignment - 1)) != 0) return 22;  // EINVAL
  void* block = memalign(iAlignment, iSize);
  if (!block) return 12;  // ENOMEM
  *oBlock = block;
  return 0;
}
}
#endif

bool NUVBenchAllocationCounter::Enabled() {
#ifdef NUV_BENCH_HOOK
  // The hook is in effect only if the program's definitions were the ones
  // bound: one allocation must be seen.
  static const bool inEffect = [] {
    const std::uint64_t before = Calls();
    void* volatile block = std::malloc(64);
    std::free(block);
    return Calls() != before;
  }();
  return inEffect;
#else
  return false;
#endif
}

std::uint64_t NUVBenchAllocationCounter::Calls() {
  return gCalls.load(std::memory_order_relaxed);
}

std::int64_t NUVBenchAllocationCounter::LiveBytes() {
  return gLive.load(std::memory_order_relaxed);
}

std::int64_t NUVBenchAllocationCounter::PeakBytes() {
  return gPeak.load(std::memory_order_relaxed);
}

void NUVBenchAllocationCounter::ResetPeak() {
  gPeak.store(gLive.load(std::memory_order_relaxed), std::memory_order_relaxed);
}
