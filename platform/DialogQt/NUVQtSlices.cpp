// Long work of the GUI thread in slices between events.
#include "NUVQtSlices.h"

#include <QElapsedTimer>
#include <QTimer>
#include <utility>

#include "NUVQtHandOver.h"

// Repeats a step in timed slices, rearming a single-shot timer after each until the step returns
// true. Slice compares its own pointer with _Work after a callback to notice a Stop or Start made
// inside it.
NUVQtSlices::NUVQtSlices(QObject* iParent) : QObject(iParent), _Timer(new QTimer(this)) {
  _Timer->setSingleShot(true);
  connect(_Timer, &QTimer::timeout, this, &NUVQtSlices::Slice);
}

NUVQtSlices::~NUVQtSlices() = default;

void NUVQtSlices::Start(Step iStep, std::function<void()> iDone, std::function<void()> iSliceEnded,
                        bool iFirstNow) {
  Stop();
  auto work = std::make_shared<Work>();
  work->Run = std::move(iStep);
  work->Done = std::move(iDone);
  work->SliceEnded = std::move(iSliceEnded);
  _Work = std::move(work);
  if (iFirstNow) {
    Slice();
  } else {
    _Timer->start(0);
  }
}

void NUVQtSlices::Stop() {
  _Timer->stop();
  _Work.reset();
}

void NUVQtSlices::Slice() {
  // Held here: a step may stop or replace the work that runs it.
  const std::shared_ptr<Work> work = _Work;
  if (!work) return;
  if (_HandOver && _HandOver->IsBusy()) {
    _Timer->start(kPauseMilliseconds);
    return;
  }
  QElapsedTimer slice;
  slice.start();
  bool done = false;
  // At least one step runs per slice; with steps of 6 ms, the third ends it at 18 ms.
  do {
    done = work->Run();
    // The timer may already serve a new work, so it is left alone.
    if (work != _Work) return;
  } while (!done && slice.elapsed() < kSliceMilliseconds);
  if (work->SliceEnded) {
    work->SliceEnded();
    if (work != _Work) return;
  }
  if (!done) {
    _Timer->start(0);
    return;
  }
  // Cleared first, so that Done sees IsRunning false and can Start another work.
  _Work.reset();
  if (work->Done) work->Done();
}
