// NUVLinksGuiLoad: reads and parses a links file on a worker thread. The
// worker makes plain data only (a NUVLinksTable: texts that no other thread
// shares) and hands it over whole when it is done; the product and the
// dialog are made from it on the GUI thread.
//
// A load that is cancelled is forgotten at once: its thread runs to its end
// and its result is dropped.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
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
  // The largest file that the next loads read, in bytes (the reader's own
  // limit until set).
  void SetMaxFileBytes(std::uint64_t iBytes) noexcept { _MaxFileBytes = iBytes; }
  // Forgets the load running, if any.
  void Cancel();
  bool IsRunning() const noexcept { return static_cast<bool>(_Job); }
  // Non-zero while a thread runs, the cancelled ones included.
  int GetThreadCount() const noexcept { return _Threads; }

 signals:
  // iStep names what runs ("reading"); iPercent from 0 to 100.
  void Progress(const QString& iStep, int iPercent);
  // The table read; null with iError ("FILE:LINE[:COLUMN]: ...") on bad input.
  void Finished(const QString& iPath, std::shared_ptr<NUVLinksTable> iTable, const QString& iError);

 private:
  struct Job;
  void OnThreadFinished(const std::shared_ptr<Job>& iJob);

  std::shared_ptr<Job> _Job;  // the load running, null when none
  int _Threads = 0;
  std::uint64_t _MaxFileBytes = 0;  // 0: the reader's own limit
};
