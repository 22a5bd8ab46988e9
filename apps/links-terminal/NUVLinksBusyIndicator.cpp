// The busy indicator's watcher thread.
#include "NUVLinksBusyIndicator.h"

#include <cstdlib>
#include <utility>

// Races a delay against the caller's step: Watch sleeps until the time is up or the destructor
// sets _Ending, with _Mutex guarding the flags between both threads.
NUVLinksBusyIndicator::NUVLinksBusyIndicator(std::function<void()> iShow,
                                             std::chrono::milliseconds iDelay)
    : _Show(std::move(iShow)) {
  if (iDelay.count() <= 0) {
    // No wait: shown at once, before the step, on the caller's thread.
    if (_Show) _Show();
    _Shown = true;
    return;
  }
  _Watcher = std::thread(&NUVLinksBusyIndicator::Watch, this, iDelay);
}

NUVLinksBusyIndicator::~NUVLinksBusyIndicator() {
  {
    // Without the lock, the watcher could miss the notify between testing _Ending and going to
    // sleep.
    std::lock_guard<std::mutex> lock(_Mutex);
    _Ending = true;
  }
  _Ended.notify_one();
  if (_Watcher.joinable()) _Watcher.join();
}

std::chrono::milliseconds NUVLinksBusyIndicator::ConfiguredDelay() {
  static const std::chrono::milliseconds delay = [] {
    const char* text = std::getenv("NUV_LINKS_BUSY_DELAY_MS");
    if (!text || !*text) return kDelay;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // "250ms" stops at the m and gives kDelay; an overflow gives LONG_MAX, which the upper bound
    // rejects.
    if (*end != '\0' || value < 0 || value > 60000) return kDelay;
    return std::chrono::milliseconds(value);
  }();
  return delay;
}

int NUVLinksBusyIndicator::HasShown() {
  // Blocks while Watch is showing, since it holds the mutex throughout.
  std::lock_guard<std::mutex> lock(_Mutex);
  return _Shown ? 1 : 0;
}

void NUVLinksBusyIndicator::Watch(std::chrono::milliseconds iDelay) {
  std::unique_lock<std::mutex> lock(_Mutex);
  // Also true if _Ending was set before the wait began.
  if (_Ended.wait_for(lock, iDelay, [this] { return _Ending; })) return;
  // Shown under the lock: the destructor returns only after it.
  if (_Show) _Show();
  _Shown = true;
}
