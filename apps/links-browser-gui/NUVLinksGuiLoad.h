// NUVLinksGuiLoad: reads and parses a links file on a worker thread. The
// worker makes plain data only (a NUVLinksTable: texts that no other thread
// shares) and hands it over whole when it is done; the product and the
// dialog are made from it on the GUI thread.
//
// The worker's progress and outcome travel in the load's mailbox, under its
// own mutex (the edge that ThreadSanitizer sees between the threads).
//
// A load that is cancelled is forgotten at once: the reader's workers stop
// at their next rows (the reader's cancel flag), its thread ends soon and
// what it read is let go.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class NUVLinksTable;
class QThread;

class NUVLinksGuiLoad : public QObject {
  Q_OBJECT

 public:
  explicit NUVLinksGuiLoad(QObject* iParent = nullptr);
  // Waits for the threads still running, the cancelled ones included.
  ~NUVLinksGuiLoad() override;

  // Starts reading iPath; a load running is cancelled first.
  void Start(const QString& iPath);
  // The same for a path in the system's own bytes (see NUVLinksGuiPaths),
  // which a QString may not hold (a name that is not UTF-8).
  void StartNative(const std::string& iPath);
  // The largest file that the next loads read, in bytes (the reader's own
  // limit until set).
  void SetMaxFileBytes(std::uint64_t iBytes) noexcept { _MaxFileBytes = iBytes; }
  // Forgets the load running, if any.
  void Cancel();
  bool IsRunning() const noexcept { return static_cast<bool>(_Job); }
  // Non-zero while a thread runs, the cancelled ones included.
  int GetThreadCount() const noexcept { return _Threads; }
  // The loads whose reading stopped when they were cancelled.
  int GetStoppedCount() const noexcept { return _Stopped; }
  // For tests: called on the worker thread before the file is read, with
  // the load's cancel flag.
  void SetBeforeRead(std::function<void(const std::atomic<bool>& iCancelled)> iCall) {
    _BeforeRead = std::move(iCall);
  }

 signals:
  // iStep names what runs ("reading"); iPercent from 0 to 100.
  void Progress(const QString& iStep, int iPercent);
  // The table read; null with iError ("FILE:LINE[:COLUMN]: ...") on bad input.
  void Finished(const QString& iPath, std::shared_ptr<NUVLinksTable> iTable, const QString& iError);

 private:
  struct Job;
  // Emits the progress that the running load's worker reported since.
  Q_INVOKABLE void TakeMail();
  void OnThreadFinished(const std::shared_ptr<Job>& iJob);

  std::shared_ptr<Job> _Job;  // the load running, null when none
  int _Threads = 0;
  int _Stopped = 0;
  std::function<void(const std::atomic<bool>&)> _BeforeRead;
  std::uint64_t _MaxFileBytes = 0;  // 0: the reader's own limit
};
