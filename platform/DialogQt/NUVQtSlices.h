// NUVQtSlices: a long work of the GUI thread (a search among a million
// lines, the rows of an export) cut into slices of a few milliseconds,
// between which the event loop handles the window's events, so that the
// window never freezes. The work is given as a step that does a bounded
// piece (a thousand items or so) and says whether all is done; steps run
// until a slice has lasted kSliceMilliseconds, then the next slice comes
// once the events waiting are handled.
//
// Given a hand-over (NUVQtHandOver), no slice runs while it is busy: the
// platform's objects are the worker's then; the work goes on once they are
// back.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class NUVQtHandOver;
class QTimer;

class NUVQtSlices : public QObject {
  Q_OBJECT

 public:
  // A slice ends once it has run this long.
  static constexpr int kSliceMilliseconds = 15;
  // A slice due while the hand-over is busy waits this long.
  static constexpr int kPauseMilliseconds = 20;

  // A bounded piece of the work; true once the work is done.
  using Step = std::function<bool()>;

  explicit NUVQtSlices(QObject* iParent = nullptr);
  ~NUVQtSlices() override;

  // iHandOver is borrowed and may be null; it must outlive this object.
  void SetHandOver(NUVQtHandOver* iHandOver) noexcept { _HandOver = iHandOver; }

  // Starts the slices of iStep, dropping the work running. iSliceEnded (may
  // be empty) runs after each slice, iDone (may be empty) once iStep said
  // the work is done; neither runs once the work was stopped or replaced,
  // which any of the three may do. iFirstNow: the first slice runs now,
  // rather than from the event loop.
  void Start(Step iStep, std::function<void()> iDone, std::function<void()> iSliceEnded = {},
             bool iFirstNow = false);
  // Drops the work running, if any.
  void Stop();
  bool IsRunning() const noexcept { return static_cast<bool>(_Work); }

 private:
  struct Work {
    Step Run;
    std::function<void()> Done;
    std::function<void()> SliceEnded;
  };
  void Slice();

  std::shared_ptr<Work> _Work;  // null when none runs
  NUVQtHandOver* _HandOver = nullptr;
  QTimer* _Timer;
};
