// NUVLinksGuiExport: the links of the window as texts for other programs:
// the selected ones as tab-separated text for the clipboard, the shown ones
// as a links file that the browser reads back as the same links.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "NUVListValNUVBaseUnknown_var.h"

class NUVFecMultiList;
class NUVLinksBrowserDialog;
class NUVQtSlices;

namespace NUVLinksGuiExport {

// The lines of every row the list shows, in the order it shows them (each
// entry holds a reference). The list's selection is the same after.
NUVListValNUVBaseUnknown_var ShownLines(NUVFecMultiList& iList);

// A header line of the column titles, then a line per link, the texts
// separated by tabs; a tab or a line break inside a text becomes a space.
// Every entry of iLines is a NUVLinksLine or null (a link without texts).
QString TabSeparated(const NUVLinksBrowserDialog& iDialog,
                     const NUVListValNUVBaseUnknown_var& iLines);

// The links file of iLines, as the browser reads one: the header row of the
// titles, then a row per link, in CSV (RFC 4180: a field with a comma, a
// quote, a line break or a blank at an end is quoted), UTF-8, LF.
QByteArray LinksFile(const NUVLinksBrowserDialog& iDialog,
                     const NUVListValNUVBaseUnknown_var& iLines);

// The header row of a links file: iDialog's titles.
QByteArray LinksFileHeader(const NUVLinksBrowserDialog& iDialog);
// Appends the rows of entries iFrom to iTo (from 1) of iLines to ioText.
void AppendLinksFileRows(const NUVListValNUVBaseUnknown_var& iLines, int iFrom, int iTo,
                         QByteArray& ioText);

// Writes iText to iPath whole or not at all (through a file beside it that
// replaces it at the end). False with a message naming the file otherwise.
bool Write(const QString& iPath, const QByteArray& iText, QString* oError);

}  // namespace NUVLinksGuiExport

// An export of many links that never freezes the window: the rows are made
// in slices (NUVQtSlices) on the GUI thread (which owns the lines),
// paused while the lines are handed over; then a thread of its own writes
// the file.
class NUVLinksGuiExportJob : public QObject {
  Q_OBJECT

 public:
  // iLines: the links to write, in order (the job holds them until it ends).
  NUVLinksGuiExportJob(const QString& iPath, QByteArray iHeader,
                       NUVListValNUVBaseUnknown_var iLines, QObject* iParent = nullptr);
  ~NUVLinksGuiExportJob() override;
  void Start();

 signals:
  // The file written, or not (iError says why); the job is then let go.
  void Finished(bool iWritten, const QString& iError);

 private:
  // Once every row is made: the bytes written by a thread of their own.
  void WriteFile();

  QString _Path;
  QByteArray _Text;
  NUVListValNUVBaseUnknown_var _Lines;
  int _Next = 1;
  NUVQtSlices* _Slices;  // a child
};
