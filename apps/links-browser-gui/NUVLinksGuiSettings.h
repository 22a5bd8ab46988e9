// NUVLinksGuiSettings: what the window keeps from one run to the next, in the
// user's settings (QSettings of the application): its geometry and the
// splitters, the list's header (column order and widths), the columns that
// the person hid, and the files opened last.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QHeaderView;
class QMainWindow;
class QSplitter;

namespace NUVLinksGuiSettings {

// At most this many recent files are kept.
constexpr int kRecentCount = 8;

void SaveWindow(const QMainWindow& iWindow, const QList<QSplitter*>& iSplitters);
// False when nothing was saved yet.
bool RestoreWindow(QMainWindow& iWindow, const QList<QSplitter*>& iSplitters);

void SaveHeader(const QHeaderView& iHeader, const QList<int>& iHiddenColumns);
QByteArray GetHeaderState();
// The columns (from 0) that the person hid.
QList<int> GetHiddenColumns();

// The recent files, the last opened first.
QStringList GetRecentFiles();
// iPath becomes the first of the recent files.
void AddRecentFile(const QString& iPath);

}  // namespace NUVLinksGuiSettings
