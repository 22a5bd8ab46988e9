// The window's settings.
#include "NUVLinksGuiSettings.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QSettings>
#include <QSplitter>

namespace NUVLinksGuiSettings {

// Stores the window's state and recent files under fixed QSettings keys and reads them back. Each
// function makes its own QSettings, so savers and readers share only the key names and the stored
// formats. Splitter states are kept by position, without names: SaveWindow and RestoreWindow need
// the splitters in the same order.
void SaveWindow(const QMainWindow& iWindow, const QList<QSplitter*>& iSplitters) {
  QSettings settings;
  settings.setValue(QStringLiteral("window/geometry"), iWindow.saveGeometry());
  QList<QVariant> splitters;
  for (const QSplitter* splitter : iSplitters) splitters << splitter->saveState();
  settings.setValue(QStringLiteral("window/splitters"), splitters);
}

bool RestoreWindow(QMainWindow& iWindow, const QList<QSplitter*>& iSplitters) {
  QSettings settings;
  const QByteArray geometry = settings.value(QStringLiteral("window/geometry")).toByteArray();
  // SaveWindow writes the geometry first, so its absence stands for a first run; the splitters
  // then keep the sizes they have.
  if (geometry.isEmpty()) return false;
  iWindow.restoreGeometry(geometry);
  const QList<QVariant> splitters = settings.value(QStringLiteral("window/splitters")).toList();
  // Bounded by both lists: with three saved states and two splitters, the third state is ignored.
  for (qsizetype k = 0; k < splitters.size() && k < iSplitters.size(); ++k) {
    iSplitters[k]->restoreState(splitters[k].toByteArray());
  }
  return true;
}

void SaveHeader(const QHeaderView& iHeader, const QList<int>& iHiddenColumns) {
  QSettings settings;
  settings.setValue(QStringLiteral("list/header"), iHeader.saveState());
  QList<QVariant> hidden;
  for (int column : iHiddenColumns) hidden << column;
  settings.setValue(QStringLiteral("list/hiddenColumns"), hidden);
}

QByteArray GetHeaderState() {
  return QSettings().value(QStringLiteral("list/header")).toByteArray();
}

QList<int> GetHiddenColumns() {
  QList<int> columns;
  for (const QVariant& column : QSettings().value(QStringLiteral("list/hiddenColumns")).toList()) {
    columns << column.toInt();
  }
  return columns;
}

QStringList GetRecentFiles() {
  return QSettings().value(QStringLiteral("files/recent")).toStringList();
}

void AddRecentFile(const QString& iPath) {
  // Made absolute so that a relative and a full path to one file compare equal below; symbolic
  // links are not resolved.
  const QString path = QFileInfo(iPath).absoluteFilePath();
  QStringList files = GetRecentFiles();
  // Removing first makes a reopened file move instead of appearing twice: a, b, c becomes c, a, b
  // when c is opened. A new path on a full list of eight makes nine, and the oldest is dropped.
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentCount) files.removeLast();
  QSettings().setValue(QStringLiteral("files/recent"), files);
}

}  // namespace NUVLinksGuiSettings
