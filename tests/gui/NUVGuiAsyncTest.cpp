// Work handed to the worker thread: the window answers meanwhile, the view
// shows a busy state and reads no cell, the header clicks made meanwhile run
// in their order and end as the same clicks end on a list sorted at once; a
// combo of very many values opens a popup to type in; closing during a load
// is heard at once.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "NUVGuiFixture.h"
#include "NUVGuiTestRegistry.h"
#include "NUVLinksGuiWindow.h"
#include "NUVQtComboBox.h"
#include "NUVQtComboModel.h"
#include "NUVQtComboPopup.h"
#include "NUVQtHandOver.h"
#include "NUVQtMultiListModel.h"
#include "NUVQtMultiListView.h"
#include "NUVQtSlices.h"

using namespace NUVGuiFixture;

namespace {

// A click on a header section, with no event handled after it: clicks that
// follow it come while its sort may still run, as a person's rapid clicks.
// Two clicks in a row are a few pixels apart, so as not to be a double click.
void ClickHeaderNow(NUVQtMultiListView& iView, int iColumn) {
  static int clicks = 0;
  QHeaderView* header = iView.header();
  const int aside = (clicks++ % 2) * 12 - 6;
  const QPoint at(
      header->sectionViewportPosition(iColumn) + header->sectionSize(iColumn) / 2 + aside,
      header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace

class NUVGuiAsyncTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { _Live = LiveObjects(); }
  void cleanup() { QCOMPARE(LiveObjects(), _Live); }

  // Work in slices: none runs while the hand-over is busy; a step that
  // stops or replaces its own work ends it there, and what was dropped never
  // reports its end.
  void Slices_PauseWhileHandedOverAndEndWhereTheyAreStopped() {
    NUVQtHandOver handOver;
    NUVQtSlices slices;
    slices.SetHandOver(&handOver);
    std::atomic<bool> release{false};
    handOver.Run(nullptr, QStringLiteral("Holding"), [&release] {
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    QVERIFY(handOver.IsBusy());
    int steps = 0;
    int slicesEnded = 0;
    bool done = false;
    slices.Start([&steps] { return ++steps == 3; }, [&done] { done = true; },
                 [&slicesEnded] { ++slicesEnded; }, true);
    QTest::qWait(50);  // events handled: a slice due would have run
    QCOMPARE(steps, 0);
    QVERIFY(slices.IsRunning());
    release = true;
    QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
    QCOMPARE(steps, 3);
    QVERIFY(slicesEnded >= 1);
    QVERIFY(!slices.IsRunning());

    // Stopped by its own step, and replaced by a step of another work.
    struct Case {
      const char* Name;
      bool Replace;
    };
    for (const Case& c : {Case{"stopped", false}, Case{"replaced", true}}) {
      int first = 0;
      int second = 0;
      bool firstDone = false;
      bool secondDone = false;
      slices.Start(
          [&] {
            ++first;
            if (!c.Replace) {
              slices.Stop();
            } else {
              slices.Start([&second] { return ++second == 2; },
                           [&secondDone] { secondDone = true; });
            }
            return false;
          },
          [&firstDone] { firstDone = true; });
      if (c.Replace) QTRY_VERIFY_WITH_TIMEOUT(secondDone, 60000);
      QTest::qWait(50);
      QVERIFY2(first == 1 && !firstDone, c.Name);
      QVERIFY2(!slices.IsRunning(), c.Name);
      QCOMPARE(second, c.Replace ? 2 : 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!handOver.IsBusy(), 60000);
  }

  void HandOver_RunsInOrderAndDropsTheWorkOfAnOwnerGone() {
    NUVQtHandOver handOver;
    std::vector<int> ran;  // written on the worker, read once it is back
    std::vector<int> done;
    QSignalSpy busy(&handOver, &NUVQtHandOver::BusyChanged);
    auto owner = std::make_unique<QObject>();
    for (int k = 0; k < 3; ++k) {
      handOver.Run(
          k == 1 ? owner.get() : nullptr, QStringLiteral("Work"), [&ran, k] { ran.push_back(k); },
          [&done, k] { done.push_back(k); });
    }
    QVERIFY(handOver.IsBusy());
    QCOMPARE(handOver.GetWhat(), QStringLiteral("Work"));
    owner.reset();  // before its work's turn
    QTRY_VERIFY_WITH_TIMEOUT(!handOver.IsBusy(), 60000);
    QCOMPARE(ran, std::vector<int>({0, 2}));
    QCOMPARE(done, std::vector<int>({0, 2}));
    QVERIFY(busy.size() >= 2);
    QCOMPARE(busy.first().first().toBool(), true);
    QCOMPARE(busy.last().first().toBool(), false);

    // Abandoned: the running work ends, its completion does not run.
    std::atomic<bool> release{false};
    handOver.Run(
        nullptr, QStringLiteral("Long"),
        [&release] {
          while (!release) std::this_thread::yield();
        },
        [&done] { done.push_back(9); });
    handOver.Run(nullptr, QStringLiteral("Queued"), [&ran] { ran.push_back(8); });
    release = true;
    handOver.Abandon();
    QVERIFY(!handOver.IsBusy());
    QCoreApplication::processEvents();
    QCOMPARE(ran, std::vector<int>({0, 2}));
    QCOMPARE(done, std::vector<int>({0, 2}));
  }

  // A completion that asks for the next work holds the last work's objects
  // (found lines, a product): they go on this thread, and the next work is
  // handed over only once they are gone.
  void HandOver_LetsACompletionGoBeforeTheWorkItAsksForStarts() {
    NUVQtHandOver handOver;
    struct Held {
      Held(const std::vector<int>& iStarted, int& oStartedWhenGone)
          : Started(iStarted), StartedWhenGone(oStartedWhenGone) {}
      ~Held() { StartedWhenGone = static_cast<int>(Started.size()); }
      const std::vector<int>& Started;
      int& StartedWhenGone;
    };
    std::vector<int> started;  // a number for each BusyChanged(true)
    QObject::connect(&handOver, &NUVQtHandOver::BusyChanged, [&started](bool iBusy) {
      if (iBusy) started.push_back(static_cast<int>(started.size()));
    });
    int startedWhenGone = -1;
    bool busyInCompletion = false;
    int ran = 0;  // written on the worker, read once it is back
    {
      auto held = std::make_shared<Held>(started, startedWhenGone);
      handOver.Run(
          nullptr, QStringLiteral("First"), [&ran] { ++ran; },
          [&, held] {
            handOver.Run(nullptr, QStringLiteral("Next"), [&ran] { ++ran; });
            busyInCompletion = handOver.IsBusy();  // its objects are promised
          });
    }
    QTRY_VERIFY_WITH_TIMEOUT(!handOver.IsBusy() && started.size() == 2, 60000);
    QCOMPARE(ran, 2);
    QVERIFY(busyInCompletion);
    QCOMPARE(startedWhenGone, 1);  // gone after the first start, before the next
  }

  void Sort_OnTheWorkerShowsABusyStateAndReadsNoCell() {
    auto window = OpenWindow(SamplePath(), 0);
    QVERIFY(window);
    NUVQtMultiListView& view = *window->GetListView();
    const QAbstractItemModel& model = *view.model();
    const int rows = model.rowCount();
    QVERIFY(Cell(model, 0, 0).size() > 0);

    ClickHeaderNow(view, 0);
    QVERIFY(window->GetHandOver()->IsBusy());
    QVERIFY(view.IsBusy());
    QVERIFY(!model.data(model.index(0, 0)).isValid());
    QCOMPARE(model.rowCount(), rows);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Pointing document"));
    QCOMPARE(window->GetStatusLabel()->text(), QStringLiteral("Sorting\u2026"));
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    for (int c = 0; c < 5; ++c) QVERIFY(!window->GetFilterBox(c)->isEnabled());
    // A click on a row meanwhile is not taken.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.visualRect(model.index(1, 0)).center());
    QVERIFY(view.selectionModel()->selectedRows().isEmpty());

    QVERIFY(WaitIdle(*window));
    QVERIFY(!view.IsBusy());
    QVERIFY(!QApplication::overrideCursor());
    QStringList sorted = Column(model, 0);
    QStringList expected = sorted;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(sorted, expected);
    QCOMPARE(view.header()->sortIndicatorSection(), 0);
    QCOMPARE(window->GetStatusLabel()->text(), QStringLiteral("%1 of %1 links shown").arg(rows));
    for (int c = 0; c < 5; ++c) QVERIFY(window->GetFilterBox(c)->isEnabled());
  }

  void RapidHeaderClicks_EndAsTheSameClicksSortedAtOnce_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::newRow("ThreeColumns") << QList<int>{0, 1, 4};
    QTest::newRow("OneColumnTwice") << QList<int>{4, 4};
    QTest::newRow("Mixed") << QList<int>{0, 0, 3, 1, 1, 1, 4, 0, 2, 3};
  }

  void RapidHeaderClicks_EndAsTheSameClicksSortedAtOnce() {
    QFETCH(QList<int>, clicks);
    auto atOnce = OpenWindow(SamplePath());
    auto onWorker = OpenWindow(SamplePath(), 0);
    QVERIFY(atOnce && onWorker);
    for (int column : clicks) {
      ClickHeaderNow(*atOnce->GetListView(), column);
      QCoreApplication::processEvents();
    }
    QVERIFY(!atOnce->GetHandOver()->IsBusy());
    for (int column : clicks) ClickHeaderNow(*onWorker->GetListView(), column);
    QCOMPARE(onWorker->GetListView()->GetPendingClickCount(), static_cast<int>(clicks.size()) - 1);
    QVERIFY(WaitIdle(*onWorker));
    QCOMPARE(Rows(*onWorker->GetListView()->model()), Rows(*atOnce->GetListView()->model()));
    QHeaderView* expected = atOnce->GetListView()->header();
    QHeaderView* shown = onWorker->GetListView()->header();
    QCOMPARE(shown->sortIndicatorSection(), expected->sortIndicatorSection());
    QCOMPARE(shown->sortIndicatorOrder(), expected->sortIndicatorOrder());
  }

  void FilterPick_OnTheWorkerFiltersAsAtOnce() {
    auto atOnce = OpenWindow(SamplePath());
    auto onWorker = OpenWindow(SamplePath(), 0);
    QVERIFY(atOnce && onWorker);
    for (NUVLinksGuiWindow* window : {atOnce.get(), onWorker.get()}) {
      NUVQtComboBox& status = *window->GetFilterBox(3);
      const int broken = Entries(status).indexOf(QStringLiteral("Broken"));
      QVERIFY(broken > 0);
      status.setCurrentIndex(broken);
      emit status.activated(broken);  // as a pick in its list
    }
    QVERIFY(!onWorker->GetFilterBox(3)->isEnabled());
    QVERIFY(WaitIdle(*onWorker));
    const QAbstractItemModel& model = *onWorker->GetListView()->model();
    QVERIFY(model.rowCount() > 0);
    QCOMPARE(Rows(model), Rows(*atOnce->GetListView()->model()));
    QCOMPARE(onWorker->GetFilterBox(3)->currentText(), QStringLiteral("Broken"));
    QCOMPARE(onWorker->GetStatusLabel()->text(), atOnce->GetStatusLabel()->text());
  }

  void ComboOfManyValues_OpensAPopupToTypeIn() {
    QTemporaryDir folder;
    auto window = OpenWindow(WriteLinks(folder.path(), 3000));
    QVERIFY(window);
    NUVQtComboBox& element = *window->GetFilterBox(4);
    QCOMPARE(element.count(), 3001);  // "All" and each element
    QVERIFY(element.count() > NUVQtComboBox::kManyValues);
    element.showPopup();
    NUVQtComboPopup* popup = element.GetManyValuesPopup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QAbstractItemModelTester tester(popup->GetMatches(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A screenful at most, however many values.
    QVERIFY(popup->height() <= 40 * element.fontMetrics().height());
    QCOMPARE(popup->GetList()->model()->rowCount(), 3001);

    QTest::keyClicks(popup->GetField(), QStringLiteral("face.12"));
    QTRY_VERIFY_WITH_TIMEOUT(!popup->GetMatches()->IsSearching(), 60000);
    // Face.12, Face.120 to Face.129 and Face.1200 to Face.1299.
    QCOMPARE(popup->GetMatches()->rowCount(), 111);
    for (int r = 0; r < popup->GetMatches()->rowCount(); ++r) {
      QVERIFY(
          popup->GetMatches()->index(r, 0).data().toString().startsWith(QStringLiteral("Face.12")));
    }
    QTest::keyClick(popup->GetList(), Qt::Key_Down);
    const QString picked = popup->GetList()->currentIndex().data().toString();
    QVERIFY(picked.startsWith(QStringLiteral("Face.12")));
    QTest::keyClick(popup->GetField(), Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QVERIFY(WaitIdle(*window));
    QCOMPARE(element.currentText(), picked);
    QCOMPARE(window->GetListView()->model()->rowCount(), 1);
    QCOMPARE(Cell(*window->GetListView()->model(), 0, 4), picked);
  }

  void ClosingDuringALoad_IsHeardAtOnce() {
    auto window = OpenWindow(SamplePath());
    QVERIFY(window);
    QTemporaryDir folder;
    const QString path = WriteLinks(folder.path(), 200000);
    window->Open(path);
    QVERIFY(window->IsLoading());
    // Quitting is an action of the progress dialog too, which holds the
    // keyboard while it shows.
    QProgressDialog* progress = window->GetProgressDialog();
    QAction* quit = nullptr;
    for (QAction* action : progress->actions()) {
      if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q)) quit = action;
    }
    QVERIFY(quit);
    QSignalSpy ended(window.get(), &NUVLinksGuiWindow::LoadEnded);
    quit->trigger();
    QVERIFY(!window->isVisible());
    QVERIFY(!window->IsLoading());
    QCOMPARE(ended.size(), 1);
    QVERIFY(!progress->isVisible());
    // The window keeps its product; the workers end on their own (the
    // program does not wait for them).
    QCOMPARE(window->GetPath(), SamplePath());
  }

 private:
  long _Live = 0;
};

NUV_GUI_TEST(NUVGuiAsyncTest)
#include "NUVGuiAsyncTest.moc"
