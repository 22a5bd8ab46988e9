// The hand-over of the platform's objects to a worker thread and back.
#include "NUVQtHandOver.h"

#include <QCoreApplication>
#include <utility>

NUVQtHandOver::NUVQtHandOver(QObject* iParent) : QObject(iParent) {
  _Worker = std::thread([this] { WorkerLoop(); });
}

NUVQtHandOver* NUVQtHandOver::Instance() {
  static QPointer<NUVQtHandOver> instance;
  if (!instance) instance = new NUVQtHandOver(QCoreApplication::instance());
  return instance;
}

NUVQtHandOver::~NUVQtHandOver() {
  Abandon();
  {
    std::lock_guard<std::mutex> lock(_Mutex);
    _Stop = true;
  }
  _Wake.notify_all();
  _Worker.join();
}

void NUVQtHandOver::Run(QObject* iOwner, const QString& iWhat, std::function<void()> iWork,
                        std::function<void()> iDone) {
  Work work;
  work.Owner = iOwner;
  work.Owned = iOwner != nullptr;
  work.What = iWhat;
  work.Run = std::move(iWork);
  work.Done = std::move(iDone);
  _Queue.push_back(std::move(work));
  // Asked for by a completion: it starts once the completion and what it
  // holds are gone, which may be the platform's objects.
  if (_Completing) {
    _AskedInCompletion = true;
  } else if (!_Busy) {
    StartNext();
  }
}

void NUVQtHandOver::StartNext() {
  while (!_Busy && !_Queue.empty()) {
    Work work = std::move(_Queue.front());
    _Queue.pop_front();
    if (work.Owned && !work.Owner) continue;  // its owner went meanwhile
    _Running = std::move(work);
    _What = _Running.What;
    _Busy = true;
    // The takers stop reading the platform's objects, then they are handed.
    emit BusyChanged(true);
    {
      std::lock_guard<std::mutex> lock(_Mutex);
      _Task = std::move(_Running.Run);
      _TaskDone = false;
    }
    _Wake.notify_all();
    return;
  }
}

void NUVQtHandOver::WorkerLoop() {
  std::unique_lock<std::mutex> lock(_Mutex);
  for (;;) {
    _Wake.wait(lock, [this] { return _Stop || static_cast<bool>(_Task); });
    if (!_Task) return;  // stopped
    std::function<void()> task = std::move(_Task);
    _Task = nullptr;
    lock.unlock();
    if (task) task();
    task = nullptr;  // what the work holds goes while the objects are still the worker's
    lock.lock();
    _TaskDone = true;
    _Wake.notify_all();
    QMetaObject::invokeMethod(this, "OnWorkReturned", Qt::QueuedConnection);
  }
}

void NUVQtHandOver::OnWorkReturned() {
  {
    std::lock_guard<std::mutex> lock(_Mutex);
    if (!_TaskDone) return;  // abandoned, or already taken back
    _TaskDone = false;
  }
  Work work = std::move(_Running);
  _Running = Work();
  _Busy = false;
  _What.clear();
  emit BusyChanged(false);
  if (work.Done && (!work.Owned || work.Owner)) {
    _Completing = true;
    work.Done();
    _Completing = false;
    _AskedInCompletion = false;
  }
  work = Work();  // what the completion holds goes here, before the next work
  if (!_Busy) StartNext();
}

void NUVQtHandOver::Abandon(QObject* iOwner) {
  if (_Busy) {
    // The worker ends its work; no other starts before the event loop runs.
    std::unique_lock<std::mutex> lock(_Mutex);
    _Wake.wait(lock, [this] { return _TaskDone; });
  }
  // What the dropped works hold goes here, the worker being idle.
  for (auto work = _Queue.begin(); work != _Queue.end();) {
    const bool drop = !iOwner || (work->Owned && (!work->Owner || work->Owner == iOwner));
    work = drop ? _Queue.erase(work) : work + 1;
  }
  if (!_Busy || (iOwner && _Running.Owner != iOwner)) return;  // returns as usual
  {
    std::lock_guard<std::mutex> lock(_Mutex);
    _TaskDone = false;
  }
  _Running = Work();
  _Busy = false;
  _What.clear();
  emit BusyChanged(false);
  // The works of other owners start once the caller is done.
  if (!_Queue.empty()) {
    QMetaObject::invokeMethod(this, &NUVQtHandOver::StartNext, Qt::QueuedConnection);
  }
}
