// The busy indicator's watcher thread.
#include "NUVLinksBusyIndicator.h"

#include <utility>

// Runs a callback at most once, on a watcher thread, if the object outlives a delay; the
// destructor cuts the wait short and joins.
NUVLinksBusyIndicator::NUVLinksBusyIndicator(std::function<void()> iShow,
                                             std::chrono::milliseconds iDelay)
    : _Show(std::move(iShow)), _Watcher(&NUVLinksBusyIndicator::Watch, this, iDelay) {}

NUVLinksBusyIndicator::~NUVLinksBusyIndicator() {
  {
    std::lock_guard<std::mutex> lock(_Mutex);
    _Ending = true;
  }
  _Ended.notify_one();
  _Watcher.join();
}

// Blocks while _Show runs, as Watch holds _Mutex then; so _Show must not call it.
int NUVLinksBusyIndicator::HasShown() {
  std::lock_guard<std::mutex> lock(_Mutex);
  return _Shown ? 1 : 0;
}

void NUVLinksBusyIndicator::Watch(std::chrono::milliseconds iDelay) {
  std::unique_lock<std::mutex> lock(_Mutex);
  // The predicate also catches an _Ending set before the wait began, when the notification is
  // missed.
  if (_Ended.wait_for(lock, iDelay, [this] { return _Ending; })) return;
  // Shown under the lock: the destructor returns only after it.
  if (_Show) _Show();
  _Shown = true;
}
