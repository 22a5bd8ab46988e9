// NUVLinksProgress: the progress indicator of a long load, on standard error.
// It stays silent while loading takes less than a second, so that small files
// load without a trace.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

class NUVLinksProgress {
 public:
  // iWhat names what is loaded in the indicator ("links.csv"; its control
  // characters are shown as U+FFFD, as every output line's). iStream is
  // borrowed (standard error in practice); on a terminal the indicator is one
  // line rewritten in place, elsewhere a line at most once a second.
  NUVLinksProgress(const std::string& iWhat, std::FILE* iStream);
  // Finishes the indicator (see Finish).
  ~NUVLinksProgress();
  NUVLinksProgress(const NUVLinksProgress&) = delete;
  NUVLinksProgress& operator=(const NUVLinksProgress&) = delete;

  // iDone of iTotal units of the step iStep ("reading", "sorting") are done.
  // Cheap when nothing is to be shown: callers may report often.
  void Report(const char* iStep, std::size_t iDone, std::size_t iTotal);
  // The step iStep, which reports no units, begins.
  void Step(const char* iStep) { Report(iStep, 0, 0); }
  // Ends the indicator: a terminal's line is wiped. Idempotent.
  void Finish();

  // iListener, when set, hears every report as it is made (on the thread
  // that reports), besides what the stream shows. Set (or cleared) by a
  // listener while it is called, it takes the place of that listener once
  // the outermost call returns or throws: the running listener is never
  // destroyed under itself, and a report costs no copy of it.
  typedef std::function<void(const char* iStep, std::size_t iDone, std::size_t iTotal)> Listener;
  void SetListener(Listener iListener);

  // Non-zero once the indicator has shown something.
  int HasShown() const noexcept { return _Shown ? 1 : 0; }

 private:
  typedef std::chrono::steady_clock Clock;

  std::string _What;
  std::FILE* _Stream;  // borrowed
  Listener _Listener;
  int _Calling = 0;        // calls of _Listener under way
  bool _Replaced = false;  // set: _Pending takes _Listener's place when they end
  Listener _Pending;
  bool _Terminal;
  bool _Shown = false;
  std::size_t _LastWidth = 0;  // of the line shown on a terminal
  Clock::time_point _Start;
  Clock::time_point _LastShown;
};
