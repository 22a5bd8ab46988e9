// Copy and export: the links as tab-separated text and as a links file.
#include "NUVLinksGuiExport.h"

#include <QElapsedTimer>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "NUVFecMultiList.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksGuiText.h"
#include "NUVLinksLine.h"
#include "NUVQtHandOver.h"
#include "NUVQtSlices.h"
#include "NUVQtText.h"

namespace NUVLinksGuiExport {

namespace {

// The casts are unchecked, so an entry of another class would be undefined behaviour. A null entry
// stays null, which Cell turns into an empty text.
const NUVLinksLine* LinkOf(const NUVBaseUnknown_var& iEntry) {
  // Every line of the product is a NUVLinksLine.
  return static_cast<const NUVLinksLine*>(static_cast<NUVFecMultiListLine*>(iEntry.Get()));
}

QString Cell(const NUVBaseUnknown_var& iEntry, int iColumn) {
  const NUVLinksLine* line = LinkOf(iEntry);
  return line ? NUVQtToQString(line->GetText(iColumn)) : QString();
}

// Units are replaced one for one, so the length stays the same: a CR LF pair becomes two spaces.
// This keeps each link on one line with a fixed number of tabs.
QString Plain(QString iText) {
  for (QChar& unit : iText) {
    if (unit == QLatin1Char('\t') || unit == QLatin1Char('\n') || unit == QLatin1Char('\r'))
      unit = QLatin1Char(' ');
  }
  return iText;
}

// An empty text stays an empty field without quotes. The text a,"b" comes out as "a,""b""" with
// its quotes doubled.
QByteArray CsvField(const QString& iText) {
  QByteArray field = iText.toUtf8();
  const bool blankEnd = !field.isEmpty() && (field.front() == ' ' || field.front() == '\t' ||
                                             field.back() == ' ' || field.back() == '\t');
  if (!blankEnd && !field.contains(',') && !field.contains('"') && !field.contains('\n') &&
      !field.contains('\r'))
    return field;
  // The inner quotes are doubled before the outer ones are added, or the outer ones would be
  // doubled too.
  field.replace("\"", "\"\"");
  return '"' + field + '"';
}

}  // namespace

// Works by selecting every row, taking the selected lines and then putting the selection back, so
// the list is changed in between. The old selection has to be read before SetSelect replaces it.
NUVListValNUVBaseUnknown_var ShownLines(NUVFecMultiList& iList) {
  const int count = iList.GetLineCount();
  std::vector<int> kept(static_cast<std::size_t>(iList.GetSelectCount()));
  if (!kept.empty()) iList.GetSelect(kept.data(), static_cast<int>(kept.size()));
  // The list tells the lines of its selected rows: every row, for a moment.
  std::vector<int> all(static_cast<std::size_t>(count));
  for (int row = 0; row < count; ++row) all[static_cast<std::size_t>(row)] = row;
  iList.SetSelect(all.data(), count);
  NUVListValNUVBaseUnknown_var lines = iList.GetSelectedLines();
  if (kept.empty()) {
    iList.ClearSelect();
  } else {
    iList.SetSelect(kept.data(), static_cast<int>(kept.size()));
  }
  return lines;
}

// Rows and columns both count from 1. Every line ends with a line feed, the last one included, so
// an empty iLines gives the title line alone.
QString TabSeparated(const NUVLinksBrowserDialog& iDialog,
                     const NUVListValNUVBaseUnknown_var& iLines) {
  QString text;
  for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
    if (c > 1) text += QLatin1Char('\t');
    text += Plain(NUVQtToQString(iDialog.GetTitleOf(c)));
  }
  text += QLatin1Char('\n');
  for (int k = 1; k <= iLines.Size(); ++k) {
    for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
      if (c > 1) text += QLatin1Char('\t');
      text += Plain(Cell(iLines[k], c));
    }
    text += QLatin1Char('\n');
  }
  return text;
}

QByteArray LinksFileHeader(const NUVLinksBrowserDialog& iDialog) {
  QByteArray text;
  for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
    if (c > 1) text += ',';
    text += CsvField(NUVQtToQString(iDialog.GetTitleOf(c)));
  }
  text += '\n';
  return text;
}

// Both ends are included, and iFrom above iTo appends nothing: LinksFile relies on this for an
// empty list, where it passes 1 and 0. Successive ranges that meet give the same bytes as one call
// over the whole.
void AppendLinksFileRows(const NUVListValNUVBaseUnknown_var& iLines, int iFrom, int iTo,
                         QByteArray& ioText) {
  for (int k = iFrom; k <= iTo; ++k) {
    for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
      if (c > 1) ioText += ',';
      ioText += CsvField(Cell(iLines[k], c));
    }
    ioText += '\n';
  }
}

QByteArray LinksFile(const NUVLinksBrowserDialog& iDialog,
                     const NUVListValNUVBaseUnknown_var& iLines) {
  QByteArray text = LinksFileHeader(iDialog);
  AppendLinksFileRows(iLines, 1, iLines.Size(), text);
  return text;
}

bool Write(const QString& iPath, const QByteArray& iText, QString* oError) {
  // The steps run in order and stop at the first failure, a short write included. Without the
  // commit, QSaveFile drops its temporary file when it goes out of scope and a file already at
  // iPath stays as it was.
  QSaveFile file(iPath);
  if (file.open(QIODevice::WriteOnly) && file.write(iText) == iText.size() && file.commit())
    return true;
  if (oError) {
    *oError = NUVLinksGuiText::Get("Export.Failed", "/p1: cannot be written: /p2",
                                   {iPath, file.errorString()});
  }
  return false;
}

}  // namespace NUVLinksGuiExport

NUVLinksGuiExportJob::NUVLinksGuiExportJob(const QString& iPath, QByteArray iHeader,
                                           NUVListValNUVBaseUnknown_var iLines, QObject* iParent)
    : QObject(iParent),
      _Path(iPath),
      _Text(std::move(iHeader)),
      _Lines(std::move(iLines)),
      _Slices(new NUVQtSlices(this)) {
  // The lines are not this thread's while they are handed over.
  _Slices->SetHandOver(NUVQtHandOver::Instance());
}

void NUVLinksGuiExportJob::Start() {
  _Slices->Start(
      [this] {
        // Each slice makes up to 1024 rows and returns true once none is left. With 2500 lines the
        // slices are 1 to 1024, 1025 to 2048 and 2049 to 2500; _Next is then 2501 and WriteFile
        // follows. With no lines, end is 0 and the first slice is the last.
        const int end = std::min(_Lines.Size(), _Next + 1023);
        NUVLinksGuiExport::AppendLinksFileRows(_Lines, _Next, end, _Text);
        _Next = end + 1;
        return _Next > _Lines.Size();
      },
      [this] { WriteFile(); });
}

void NUVLinksGuiExportJob::WriteFile() {
  _Lines = NUVListValNUVBaseUnknown_var();  // let go here, on this thread
  // The bytes are plain data: a thread of their own writes them.
  auto result = std::make_shared<std::pair<bool, QString>>(false, QString());
  // The thread works on its own path and bytes and on the shared result, never on the job's
  // members.
  QThread* writer = QThread::create([path = _Path, text = std::move(_Text), result] {
    result->first = NUVLinksGuiExport::Write(path, text, &result->second);
  });
  _Text = QByteArray();
  // With the job as context this runs on the job's thread, after the writer has filled the result.
  // Finished goes out before deleteLater, so receivers still find the job alive.
  connect(writer, &QThread::finished, this, [this, writer, result] {
    writer->deleteLater();
    emit Finished(result->first, result->second);
    deleteLater();
  });
  // As a child the writer is found by the destructor, which waits for it.
  writer->setParent(this);
  writer->start();
}

// The wait comes before QObject deletes its children, since a running QThread must not be
// destroyed. The file is then written or has failed, but Finished is no longer emitted.
NUVLinksGuiExportJob::~NUVLinksGuiExportJob() {
  // A writer still running (the window closed meanwhile) ends first.
  for (QThread* writer : findChildren<QThread*>()) writer->wait();
}
