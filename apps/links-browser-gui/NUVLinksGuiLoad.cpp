// The worker of a load: the reader on a thread of its own.
#include "NUVLinksGuiLoad.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <atomic>

#include "NUVLinksCsvReader.h"
#include "NUVLinksProgress.h"
#include "NUVLinksQuote.h"
#include "NUVLinksTable.h"

struct NUVLinksGuiLoad::Job {
  std::string Path;
  std::uint64_t MaxFileBytes = 0;  // 0: the reader's own limit
  std::atomic<bool> Cancelled{false};
  bool Stopped = false;  // the reader stopped for the cancel
  // Written by the worker, read on the GUI thread once the thread finished.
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
      const QString step = QString::fromUtf8(iStep);
      QMetaObject::invokeMethod(
          this,
          [this, job, step, percent] {
            if (job == _Job) emit Progress(step, percent);
          },
          Qt::QueuedConnection);
    });
    if (beforeRead) beforeRead(job->Cancelled);
    auto table = std::make_shared<NUVLinksTable>();
    NUVLinksCsvReader reader(&progress);
    reader.SetCancelFlag(&job->Cancelled);
    if (job->MaxFileBytes != 0) reader.SetMaxFileBytes(job->MaxFileBytes);
    if (auto error = reader.ReadFile(job->Path, *table)) {
      job->Stopped = job->Cancelled.load();
      job->Error = error->ToString();
    } else {
      job->Table = std::move(table);
    }
  });
  thread->setParent(this);
  ++_Threads;
  connect(thread, &QThread::finished, this, [this, thread, job] {
    --_Threads;
    if (job->Stopped) ++_Stopped;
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

void NUVLinksGuiLoad::OnThreadFinished(const std::shared_ptr<Job>& iJob) {
  if (iJob != _Job) return;  // cancelled: the result is dropped
  _Job.reset();
  emit Finished(QFile::decodeName(QByteArray::fromStdString(iJob->Path)), std::move(iJob->Table),
                QString::fromUtf8(NUVLinksEscaped(iJob->Error)));
}
