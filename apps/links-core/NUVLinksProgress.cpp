// The load progress indicator: silent for a second, then a percentage per step.
#include "NUVLinksProgress.h"

#include <utility>

#include "NUVLinksQuote.h"
#include "NUVLinksTerminal.h"

namespace {
// Tells a listener and a stream how far a load has come. Report calls the listener each time, then
// writes only when the load has lasted a second and the last shown text is old enough; Finish
// wipes or closes what was shown. A listener may be replaced during its own call: SetListener
// parks the new one in _Pending until the CallEnd guard sees the outermost call end.
constexpr std::chrono::milliseconds kSilence(1000);
constexpr std::chrono::milliseconds kTerminalPeriod(100);
constexpr std::chrono::milliseconds kLogPeriod(1000);
}  // namespace

NUVLinksProgress::NUVLinksProgress(const std::string& iWhat, std::FILE* iStream)
    : _What(NUVLinksEscaped(iWhat)),
      _Stream(iStream),
      _Terminal(iStream && NUVLinksTerminal::IsTerminal(iStream)),
      _Start(Clock::now()),
      _LastShown(_Start) {}

NUVLinksProgress::~NUVLinksProgress() {
  Finish();
}

void NUVLinksProgress::SetListener(Listener iListener) {
  if (_Calling > 0) {
    _Pending = std::move(iListener);
    _Replaced = true;
    return;
  }
  _Listener = std::move(iListener);
}

void NUVLinksProgress::Report(const char* iStep, std::size_t iDone, std::size_t iTotal) {
  if (_Listener) {
    // The listener set meanwhile comes in once the last call has ended.
    struct CallEnd {
      NUVLinksProgress& progress;
      ~CallEnd() {
        // Nested reports only lower the count; being in a destructor, this also runs when the
        // listener throws.
        if (--progress._Calling > 0 || !progress._Replaced) return;
        progress._Replaced = false;
        // The old listener moves to a local so that it is destroyed last, once _Listener and
        // _Pending hold their new values.
        Listener replaced = std::move(progress._Listener);
        progress._Listener = std::move(progress._Pending);
        progress._Pending = nullptr;
      }
    };
    ++_Calling;
    const CallEnd end{*this};
    _Listener(iStep, iDone, iTotal);
  }
  if (!_Stream) return;
  const Clock::time_point now = Clock::now();
  if (now - _Start < kSilence) return;
  if (_Shown && now - _LastShown < (_Terminal ? kTerminalPeriod : kLogPeriod)) return;
  _LastShown = now;
  _Shown = true;

  std::string line = "Loading " + _What + ": " + iStep;
  if (iTotal > 0) {
    // A count past the total stays at 100; 1 of 3 gives 33.
    const std::size_t percent = iDone >= iTotal ? 100 : iDone * 100 / iTotal;
    line += " " + std::to_string(percent) + "%";
  }
  if (_Terminal) {
    const std::size_t width = line.size();
    // Blanks cover the rest of a longer previous line: after 30 bytes, a line of 25 gets 5 blanks,
    // and _LastWidth becomes 25.
    if (line.size() < _LastWidth) line.append(_LastWidth - line.size(), ' ');
    _LastWidth = width;
    std::fprintf(_Stream, "\r%s", line.c_str());
  } else {
    std::fprintf(_Stream, "%s\n", line.c_str());
  }
  std::fflush(_Stream);
}

void NUVLinksProgress::Finish() {
  if (!_Shown || !_Stream) return;
  if (_Terminal) {
    std::fprintf(_Stream, "\r%s\r", std::string(_LastWidth, ' ').c_str());
  } else {
    std::fprintf(_Stream, "Loading %s: done\n", _What.c_str());
  }
  std::fflush(_Stream);
  // A second Finish, such as the destructor's after an explicit call, then writes nothing.
  _Shown = false;
}
