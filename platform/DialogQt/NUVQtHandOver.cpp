// The hand-over of the platform's objects to a worker thread and back.
#include "NUVQtHandOver.h"

#include <utility>

NUVQtHandOver::NUVQtHandOver(QObject* iParent) : QObject(iParent) {
  _Worker = std::thread([this] { WorkerLoop(); });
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
  if (!_Busy) StartNext();
}

void NUVQtHandOver::StartNext() {
  while (!_Queue.empty()) {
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
    QMetaObject::invokeMethod(this, &NUVQtHandOver::OnWorkReturned, Qt::QueuedConnection);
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
  if (work.Done && (!work.Owned || work.Owner)) work.Done();
  if (!_Busy) StartNext();
}

void NUVQtHandOver::Abandon() {
  _Queue.clear();
  if (!_Busy) return;
  {
    std::unique_lock<std::mutex> lock(_Mutex);
    _Wake.wait(lock, [this] { return _TaskDone; });
    _TaskDone = false;
  }
  _Running = Work();
  _Busy = false;
  _What.clear();
  emit BusyChanged(false);
}
