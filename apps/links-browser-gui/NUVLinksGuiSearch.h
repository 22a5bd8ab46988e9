// NUVLinksGuiSearch: the window's Find, a filter of the browser's own: the
// links that hold a text in any column, whatever its case. It runs on the
// GUI thread, which owns the lines, in slices (NUVQtSlices) between which
// the window handles its events, so that a million links never freeze
// it; a new search, or Cancel, stops the one running.
#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

#include "NUVListValNUVBaseUnknown_var.h"

class NUVLinksLine;
class NUVQtSlices;

class NUVLinksGuiSearch : public QObject {
  Q_OBJECT

 public:
  explicit NUVLinksGuiSearch(QObject* iParent = nullptr);

  // True when one of the line's texts holds iText (not empty), compared
  // without case.
  static bool Matches(const NUVLinksLine& iLine, QStringView iText);

  // Starts looking for iText (not empty) among iLines, which are borrowed
  // until Finished or Cancel: every entry is a NUVLinksLine or null.
  void Start(const NUVListValNUVBaseUnknown_var* iLines, const QString& iText);
  void Cancel();
  bool IsRunning() const noexcept { return _Lines != nullptr; }
  // The lines found by the last search that finished, in their order; each
  // entry holds a reference. Taking them empties it.
  NUVListValNUVBaseUnknown_var TakeFound();

 signals:
  void Finished();

 private:
  // Looks at the next thousand lines; true once all were.
  bool Step();

  NUVQtSlices* _Slices;                                  // a child
  const NUVListValNUVBaseUnknown_var* _Lines = nullptr;  // borrowed, null when none runs
  QString _Text;
  int _Next = 1;  // the next entry to look at
  NUVListValNUVBaseUnknown_var _Found;
};
