// The shared steps of the desktop browser's tests.
#include "NUVGuiFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "NUVBaseUnknown.h"
#include "NUVLinksGuiWindow.h"
#include "NUVLinksOptions.h"
#include "NUVQtComboBox.h"
#include "NUVQtHandOver.h"
#include "NUVQtMultiListView.h"

namespace NUVGuiFixture {

// The sample is found by the browser's own options class, which gives a std::string that is read
// here as UTF-8. The same text serves to load the sample and to compare with the window's
// GetPath().
QString SamplePath() {
  return QString::fromStdString(NUVLinksOptions::SamplePath());
}

// NUV_GUI_FIXTURES must expand to a string literal: it is joined with "/" at compile time, inside
// QStringLiteral.
QString FixturePath(const char* iName) {
  return QStringLiteral(NUV_GUI_FIXTURES "/") + QString::fromUtf8(iName);
}

// The content depends on iRows alone, so tests can count on it. Row 98, for instance, is
// Assembly1.product, Part98.part, Reference, Out of date, Face.98. The count is also in the file's
// name, which window titles are checked against. A file that can't be opened gives a null string.
QString WriteLinks(const QString& iFolder, int iRows) {
  const QString path = iFolder + QStringLiteral("/links-%1.csv").arg(iRows);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QString();
  static const char* const kStatus[] = {"OK", "Broken", "Out of date", "Not loaded"};
  QByteArray text = "Pointing document,Pointed document,Link type,Status,Element\n";
  for (int row = 0; row < iRows; ++row) {
    text += "Assembly" + QByteArray::number(row % 97) + ".product,Part" +
            QByteArray::number(row % 1009) + ".part,Reference," + kStatus[row % 4] + ",Face." +
            QByteArray::number(row) + "\n";
    // Text goes out in pieces of about 1 MiB, so that a file of 200000 rows is never held whole in
    // memory.
    if (text.size() > (1 << 20)) {
      file.write(text);
      text.clear();
    }
  }
  // The rest since the last piece; for a small file this is the whole text, and with no rows just
  // the header line.
  file.write(text);
  return path;
}

// True means that the load ended, not that the file was accepted: a refused file ends its load
// too. The wait counts a LoadEnded that comes while it runs, so the signal has to come from the
// event loop, after Open() has returned.
bool Load(NUVLinksGuiWindow& iWindow, const QString& iPath) {
  QSignalSpy ended(&iWindow, &NUVLinksGuiWindow::LoadEnded);
  iWindow.Open(iPath);
  return ended.wait(60000);
}

std::unique_ptr<NUVLinksGuiWindow> OpenWindow(const QString& iPath, int iOffThreadLinks) {
  // Each window starts from no settings: what one test left, another
  // does not see.
  QSettings().clear();
  auto window = std::make_unique<NUVLinksGuiWindow>();
  // Set before the load, so that the first list is already built under this limit; a negative
  // value keeps the window's own.
  if (iOffThreadLinks >= 0) window->SetOffThreadLinks(iOffThreadLinks);
  window->resize(760, 540);  // inside the offscreen platform's screen
  window->show();
  // Clicks at positions need a window that is really laid out and on screen. On failure the window
  // is destroyed here and the caller gets null, which it must check.
  if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
  if (!Load(*window, iPath)) return nullptr;
  QCoreApplication::processEvents();
  return window;
}

// Idle means three things at once: no work handed over, no load running, no click pending in the
// view. 12000 rounds of at least 10 ms give up after two minutes or more.
bool WaitIdle(NUVLinksGuiWindow& iWindow) {
  // However long the machine takes: a generous time-out, never a time.
  for (int k = 0; k < 12000; ++k) {
    const NUVQtMultiListView* view = iWindow.GetListView();
    if (!iWindow.GetHandOver()->IsBusy() && !iWindow.IsLoading() &&
        (!view || view->GetPendingClickCount() == 0)) {
      // Events still queued may hand new work to the worker, so its state is asked again after
      // they have run.
      QCoreApplication::processEvents();
      if (!iWindow.GetHandOver()->IsBusy()) return true;
    }
    // qWait runs the event loop, without which the worker's results would not be delivered to this
    // thread.
    QTest::qWait(10);
  }
  return false;
}

QString Cell(const QAbstractItemModel& iModel, int iRow, int iColumn) {
  return iModel.data(iModel.index(iRow, iColumn)).toString();
}

QStringList Column(const QAbstractItemModel& iModel, int iColumn) {
  QStringList texts;
  for (int row = 0; row < iModel.rowCount(); ++row) texts << Cell(iModel, row, iColumn);
  return texts;
}

// The texts are copied, so a snapshot taken before a filter or a sort can be compared with the
// model afterwards. Hidden columns are included, which keeps a column's number equal to its place
// in the row.
QList<QStringList> Rows(const QAbstractItemModel& iModel) {
  QList<QStringList> rows;
  for (int r = 0; r < iModel.rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < iModel.columnCount(); ++c) row << Cell(iModel, r, c);
    rows << row;
  }
  return rows;
}

// Both events are sent synchronously and point to the same data on the stack, which therefore has
// to outlive the two calls.
bool DropUrls(QWidget& iTarget, const QList<QUrl>& iUrls) {
  QMimeData data;
  data.setUrls(iUrls);
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&iTarget, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&iTarget, &drop);
  return true;
}

// These words must match the branches of CancelLoad(): a word without a branch makes it return
// false.
QStringList CancelWays() {
  return {QStringLiteral("button"), QStringLiteral("escape"), QStringLiteral("close"),
          QStringLiteral("cancel")};
}

bool CancelLoad(NUVLinksGuiWindow& iWindow, const QString& iHow) {
  QProgressDialog* progress = iWindow.GetProgressDialog();
  if (!progress) return false;
  if (iHow == QLatin1String("button")) {
    auto* button = progress->findChild<QPushButton*>();
    if (!button) return false;
    QTest::mouseClick(button, Qt::LeftButton);
  } else if (iHow == QLatin1String("escape")) {
    // To the widget that has the dialog's focus, as a person's key goes.
    QWidget* focus = progress->focusWidget();
    QTest::keyClick(focus ? focus : progress, Qt::Key_Escape);
  } else if (iHow == QLatin1String("close")) {
    progress->close();
  } else if (iHow == QLatin1String("cancel")) {
    progress->cancel();
  } else {
    return false;
  }
  QCoreApplication::processEvents();
  return true;
}

void ClickHeader(NUVQtMultiListView& iView, int iColumn) {
  QHeaderView* header = iView.header();
  // The position is relative to the viewport, so scrolling is accounted for. A section at 200 that
  // is 100 wide is clicked at 250, far from its edges, where a press would start a resize.
  const QPoint at(header->sectionViewportPosition(iColumn) + header->sectionSize(iColumn) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
}

// Nothing scrolls here, so the row must already be on screen for the click to reach it.
void ClickRow(NUVQtMultiListView& iView, int iRow, int iModifiers) {
  const QRect rect = iView.visualRect(iView.model()->index(iRow, 0));
  QTest::mouseClick(iView.viewport(), Qt::LeftButton, Qt::KeyboardModifiers(iModifiers),
                    rect.center());
  QCoreApplication::processEvents();
}

// If the list does not open, the box keeps its entry and the caller's checks have to notice.
void PickEntry(NUVQtComboBox& iBox, int iRow) {
  QTest::mouseClick(&iBox, Qt::LeftButton);
  QAbstractItemView* list = iBox.view();
  if (!QTest::qWaitForWindowExposed(list->window())) return;
  // The list that a press opened ignores a release as quick as a double click.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QModelIndex entry = list->model()->index(iRow, 0);
  const QPoint at = list->visualRect(entry).center();
  // The pointer moves to the entry before the press, as a person's does, so a list that follows
  // the pointer is already on it.
  QTest::mouseMove(list->viewport(), at);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
}

QStringList Entries(const NUVQtComboBox& iBox) {
  QStringList texts;
  for (int row = 0; row < iBox.count(); ++row) texts << iBox.itemText(row);
  return texts;
}

// Meaningful as a difference: take it before a window is made and again once it is gone.
long LiveObjects() {
  return NUVBaseUnknown::LiveObjectCount();
}

}  // namespace NUVGuiFixture
