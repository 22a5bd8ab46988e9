// What the tests of the desktop browser share: a window on a file, and what a
// person does to it (clicks at positions, keys), read back through the view's
// model and header.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class NUVLinksGuiWindow;
class NUVQtComboBox;
class NUVQtMultiListView;
class QAbstractItemModel;
class QUrl;
class QWidget;

namespace NUVGuiFixture {

// The sample product and the fixture files of these tests.
QString SamplePath();
QString FixturePath(const char* iName);
// A file of iRows generated links in the test's temporary folder iFolder.
QString WriteLinks(const QString& iFolder, int iRows);

// Loads iPath in iWindow and waits for the load to end; false on time-out.
bool Load(NUVLinksGuiWindow& iWindow, const QString& iPath);
// A new window, shown and exposed, on iPath (loaded). iOffThreadLinks, when
// not negative, is the size from which its lists sort and filter on the
// worker (0: always).
std::unique_ptr<NUVLinksGuiWindow> OpenWindow(const QString& iPath, int iOffThreadLinks = -1);
// Waits until the window's worker holds no work and the view no click.
bool WaitIdle(NUVLinksGuiWindow& iWindow);

// What the view shows: the text of a cell and a whole column.
QString Cell(const QAbstractItemModel& iModel, int iRow, int iColumn);
QStringList Column(const QAbstractItemModel& iModel, int iColumn);
// Every row that the view shows, each as its cells' texts.
QList<QStringList> Rows(const QAbstractItemModel& iModel);

// A drag of iUrls onto iTarget, then their drop where the drag was taken;
// false when the drag was refused (nothing is dropped then).
bool DropUrls(QWidget& iTarget, const QList<QUrl>& iUrls);

// The ways of cancelling a load through its progress dialog: a click on its
// Cancel button, Escape, closing the dialog, its cancel() slot.
QStringList CancelWays();
// Cancels the load of iWindow the way iHow names (one of CancelWays); false
// when there is no progress dialog or no such way.
bool CancelLoad(NUVLinksGuiWindow& iWindow, const QString& iHow = QStringLiteral("button"));

// A click with the mouse at the middle of header section iColumn.
void ClickHeader(NUVQtMultiListView& iView, int iColumn);
// A click on row iRow, with iModifiers (Qt::KeyboardModifiers as an int).
void ClickRow(NUVQtMultiListView& iView, int iRow, int iModifiers = 0);
// Opens the box's list with the mouse and clicks entry iRow.
void PickEntry(NUVQtComboBox& iBox, int iRow);
// The entries that a box offers, as it shows them.
QStringList Entries(const NUVQtComboBox& iBox);

// The live platform objects, to compare at a test's end.
long LiveObjects();

}  // namespace NUVGuiFixture
