// NUVQtHandOver: long work on the platform's objects (a sort, a filter, the
// making of a product) on a worker thread, while the GUI thread's event loop
// keeps running.
//
// The hand-over. Platform and module objects belong to one thread at a time:
// their reference counts, the count of live objects and the texts' buffers
// are plain integers. Run() hands all of them to the worker, not one list:
//   1. On the GUI thread, BusyChanged(true) is sent. From then on, until
//      BusyChanged(false), the GUI thread makes no call into a platform or
//      module object. The models that take part (NUVQtMultiListModel,
//      NUVQtComboModel, given this object) read no cell; the view paints the
//      picture that it showed, under a busy veil, and keeps what a person
//      clicks on its header for later; the combos are disabled. The
//      toolkit's notifications, which the work sends on the worker thread,
//      are only written down by the models.
//   2. The worker runs the work. Nothing else runs on it.
//   3. The worker releases the hand-over's mutex once the work has returned
//      and asks for OnWorkReturned by name (Qt makes and reads the queued
//      call; it carries no data of ours); the GUI thread takes the mutex
//      when the call comes, before anything else: every write of the work
//      happens before what the GUI thread reads next (the edge that
//      ThreadSanitizer checks).
//   4. BusyChanged(false) is sent: the models show what the work changed,
//      then the work's completion runs, on the GUI thread.
// Works asked for while one runs wait in a queue and run in the order asked,
// each with its hand-over; those asked for by a completion start once it has
// returned and what it holds is gone. A queued work whose owner (a QObject)
// is gone by its turn is dropped.
//
// The objects of every window are the platform's (two products may share
// texts), so a program has one hand-over (Instance) for all its windows:
// while one window's work runs, every view that takes part is busy.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class NUVQtHandOver : public QObject {
  Q_OBJECT

 public:
  explicit NUVQtHandOver(QObject* iParent = nullptr);
  // Waits for the work running (see Abandon); the queued ones are dropped.
  ~NUVQtHandOver() override;
  // The program's hand-over, made on first use (a child of the application).
  static NUVQtHandOver* Instance();

  // iWork runs on the worker, then iDone (may be empty) here. iOwner, when
  // given, must still live when the work's turn comes and when it is done
  // (iDone is skipped otherwise). iWhat says what runs, for a person
  // ("Sorting"); see GetWhat.
  void Run(QObject* iOwner, const QString& iWhat, std::function<void()> iWork,
           std::function<void()> iDone = {});
  // True from a work's start to the end of its completion, and once a
  // completion has asked for a work: the platform's objects are not this
  // thread's then, or will not be once the completion returns.
  bool IsBusy() const noexcept { return _Busy || _AskedInCompletion; }
  // What runs now; empty when nothing does.
  const QString& GetWhat() const noexcept { return _What; }
  // Waits for the running work to return, then drops the queued works of
  // iOwner (of every owner when null); the running work's completion does
  // not run when it is iOwner's (or iOwner is null). The platform's objects
  // are this thread's until control returns to the event loop: an owner
  // calls it before it destroys what it showed.
  void Abandon(QObject* iOwner = nullptr);

 signals:
  void BusyChanged(bool iBusy);

 private:
  Q_INVOKABLE void OnWorkReturned();
  struct Work {
    QPointer<QObject> Owner;
    bool Owned = false;
    QString What;
    std::function<void()> Run;
    std::function<void()> Done;
  };
  void StartNext();
  void WorkerLoop();

  std::deque<Work> _Queue;  // GUI thread only
  Work _Running;            // GUI thread only
  bool _Busy = false;
  bool _Completing = false;         // a completion runs: the works it asks for wait
  bool _AskedInCompletion = false;  // and it has asked for one
  QString _What;

  // Shared with the worker, under _Mutex.
  std::mutex _Mutex;
  std::condition_variable _Wake;
  std::function<void()> _Task;  // given to the worker, empty when none
  bool _TaskDone = false;
  bool _Stop = false;
  std::thread _Worker;
};
