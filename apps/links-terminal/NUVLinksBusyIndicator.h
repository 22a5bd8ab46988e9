// NUVLinksBusyIndicator: says that the browser is busy when a step takes
// long. While an indicator lives, a watcher thread waits; once the delay has
// passed it calls the show function once, on its own thread. The destructor
// ends the wait, and waits for a show that is running to finish, so that the
// caller may draw again as soon as it returns. A delay of zero (or less)
// shows at once, on the caller's thread, before the constructor returns.
//
// The show function runs while the thread that made the indicator is inside
// its step: it may draw on the terminal (which that thread does not touch
// meanwhile), never touch a platform object.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class NUVLinksBusyIndicator {
 public:
  // About the time after which a person notices that nothing happens.
  static constexpr std::chrono::milliseconds kDelay{200};

  // kDelay, or the milliseconds that NUV_LINKS_BUSY_DELAY_MS gives (0: every
  // step shows the indicator), read once.
  static std::chrono::milliseconds ConfiguredDelay();

  explicit NUVLinksBusyIndicator(std::function<void()> iShow,
                                 std::chrono::milliseconds iDelay = kDelay);
  ~NUVLinksBusyIndicator();
  NUVLinksBusyIndicator(const NUVLinksBusyIndicator&) = delete;
  NUVLinksBusyIndicator& operator=(const NUVLinksBusyIndicator&) = delete;

  // Non-zero once the show function has run to its end.
  int HasShown();

 private:
  void Watch(std::chrono::milliseconds iDelay);

  std::function<void()> _Show;
  std::mutex _Mutex;
  std::condition_variable _Ended;
  bool _Ending = false;
  bool _Shown = false;
  std::thread _Watcher;  // last: it starts once the members above exist (none without a delay)
};
