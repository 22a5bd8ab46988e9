// The worker of a load: the reader on a thread of its own.
#include "NUVLinksGuiLoad.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "NUVLinksCsvReader.h"
#include "NUVLinksGuiBuild.h"
#include "NUVLinksProgress.h"
#include "NUVLinksQuote.h"
#include "NUVLinksTable.h"

struct NUVLinksGuiLoad::Job {
  std::string Path;
  std::uint64_t MaxFileBytes = 0;  // 0: the reader's own limit
  std::atomic<bool> Cancelled{false};
  // What the worker hands to the GUI thread, under Mutex: the reports not
  // taken yet, then the outcome. The mutex is the edge between the two
  // threads; the queued call that says "there is mail" carries nothing.
  std::mutex Mutex;
  std::vector<std::pair<QString, int>> Reports;  // step, percent
  bool Stopped = false;                          // the reader stopped for the cancel
  std::shared_ptr<NUVLinksTable> Table;
  std::string Error;
};

NUVLinksGuiLoad::NUVLinksGuiLoad(QObject* iParent) : QObject(iParent) {}

NUVLinksGuiLoad::~NUVLinksGuiLoad() {
  Cancel();
  for (QThread* thread : findChildren<QThread*>()) thread->wait();
}

void NUVLinksGuiLoad::Start(const QString& iPath) {
  StartNative(QFile::encodeName(iPath).toStdString());
}

void NUVLinksGuiLoad::StartNative(const std::string& iPath) {
  Cancel();
  auto job = std::make_shared<Job>();
  job->Path = iPath;
  job->MaxFileBytes = _MaxFileBytes;
  _Job = job;
  const auto beforeRead = _BeforeRead;
  QThread* thread = QThread::create([this, job, beforeRead] {
    NUVLinksProgress progress(std::string(), nullptr);
    int shown = -1;
    progress.SetListener([&](const char* iStep, std::size_t iDone, std::size_t iTotal) {
      const int percent = iTotal == 0 ? 0 : static_cast<int>(iDone * 100 / iTotal);
      if (percent == shown || job->Cancelled) return;
      shown = percent;
      bool post = false;
      {
        std::lock_guard<std::mutex> lock(job->Mutex);
        post = job->Reports.empty();
        job->Reports.emplace_back(QString::fromUtf8(iStep), percent);
      }
      // Asked by name: Qt makes the queued call; the mailbox carries the data.
      if (post) QMetaObject::invokeMethod(this, "TakeMail", Qt::QueuedConnection);
    });
    if (beforeRead) beforeRead(job->Cancelled);
    bool read = false;
    {
      auto table = std::make_shared<NUVLinksTable>();
      NUVLinksCsvReader reader(&progress);
      reader.SetCancelFlag(&job->Cancelled);
      if (job->MaxFileBytes != 0) reader.SetMaxFileBytes(job->MaxFileBytes);
      auto error = reader.ReadFile(job->Path, *table);
      read = !error;
      std::lock_guard<std::mutex> lock(job->Mutex);
      if (error) {
        job->Stopped = job->Cancelled.load();
        job->Error = error->ToString();
      } else {
        job->Table = std::move(table);
      }
    }
    // What a load cancelled or refused read is gone with the reader: its
    // memory (in the arenas of the reader's threads) goes back to the system.
    if (!read) NUVLinksGuiGiveBack();
  });
  thread->setParent(this);
  ++_Threads;
  connect(thread, &QThread::finished, this, [this, thread, job] {
    --_Threads;
    bool stopped = false;
    {
      std::lock_guard<std::mutex> lock(job->Mutex);
      stopped = job->Stopped;
    }
    if (stopped) ++_Stopped;
    thread->deleteLater();
    OnThreadFinished(job);
  });
  emit Progress(QStringLiteral("reading"), 0);
  thread->start();
}

void NUVLinksGuiLoad::Cancel() {
  if (!_Job) return;
  _Job->Cancelled = true;
  _Job.reset();
}

void NUVLinksGuiLoad::TakeMail() {
  const std::shared_ptr<Job> job = _Job;  // the mail of a cancelled load is dropped
  if (!job) return;
  std::vector<std::pair<QString, int>> reports;
  {
    std::lock_guard<std::mutex> lock(job->Mutex);
    reports.swap(job->Reports);
  }
  for (const auto& report : reports) {
    if (job != _Job) return;  // cancelled by a receiver
    emit Progress(report.first, report.second);
  }
}

void NUVLinksGuiLoad::OnThreadFinished(const std::shared_ptr<Job>& iJob) {
  if (iJob != _Job) return;  // cancelled: the result is dropped
  TakeMail();                // the last reports first
  if (iJob != _Job) return;
  _Job.reset();
  std::shared_ptr<NUVLinksTable> table;
  std::string error;
  {
    std::lock_guard<std::mutex> lock(iJob->Mutex);
    table = std::move(iJob->Table);
    error = std::move(iJob->Error);
  }
  emit Finished(QFile::decodeName(QByteArray::fromStdString(iJob->Path)), std::move(table),
                QString::fromUtf8(NUVLinksEscaped(error)));
}
