// nuv-bench-gui: the desktop browser's window on a links file, driven as a
// person would, with the longest gap of the GUI thread's event loop during
// each action (a 5 ms timer on the GUI thread notes when it runs; a gap is
// the time between two of its runs), the action's own time, and the
// window's memory.
//   nuv-bench-gui FILE          the first load (to the first paint), sorts,
//                               rapid clicks, filter picks, each combo
//                               opened, a search in a combo, a find, every
//                               link selected, reloads, a cancel at each
//                               step of a load, and closing during a load
//   nuv-bench-gui --first-paint FILE  the first load only, to the first paint
//   nuv-bench-gui --cancels FILE  the sample, then six loads of FILE
//                               cancelled at their steps: the memory held
//                               after them against the sample's
//   nuv-bench-gui --memory FILE   the memory held after FILE is loaded,
//                               reloaded twice, then left for the sample
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "NUVFecMultiList.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksGuiBuild.h"
#include "NUVLinksGuiWindow.h"
#include "NUVLinksOptions.h"
#include "NUVModuleLoader.h"
#include "NUVQtComboBox.h"
#include "NUVQtComboPopup.h"
#include "NUVQtHandOver.h"
#include "NUVQtMultiListView.h"

namespace {

QElapsedTimer gSinceStart;

// The seconds since the launch that NUV_BENCH_LAUNCHED gives (the launcher's
// clock, as `date +%s.%N` writes it, taken just before the program starts:
// the loading of the program and its libraries included); -1 without it.
double SinceLaunch() {
  const QByteArray launched = qgetenv("NUV_BENCH_LAUNCHED");
  if (launched.isEmpty()) return -1;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
         launched.toDouble();
}

// The resident set (VmRSS) and its peak (VmHWM), in MB.
double StatusMegabytes(const char* iField) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string field = std::string(iField) + ":";
  while (std::getline(status, line)) {
    if (line.compare(0, field.size(), field) == 0) {
      return std::strtod(line.c_str() + field.size(), nullptr) / 1024.0;
    }
  }
  return 0;
}

// Notes the longest gap between two runs of a 5 ms timer.
class GapMeter : public QObject {
 public:
  GapMeter() {
    _Timer.setTimerType(Qt::PreciseTimer);
    _Timer.setInterval(5);
    connect(&_Timer, &QTimer::timeout, this, [this] { Tick(); });
    _Timer.start();
    Reset();
  }
  void Reset() {
    _Clock.start();
    _Last = 0;
    _Longest = 0;
  }
  // The longest gap so far, the one running included.
  double Longest() {
    Tick();
    return static_cast<double>(_Longest) / 1e6;
  }

 private:
  void Tick() {
    const qint64 now = _Clock.nsecsElapsed();
    _Longest = std::max(_Longest, now - _Last);
    _Last = now;
  }
  QTimer _Timer;
  QElapsedTimer _Clock;
  qint64 _Last = 0;
  qint64 _Longest = 0;
};

// Runs the event loop until iDone is true (polled each millisecond).
bool RunUntil(const std::function<bool()>& iDone, int iTimeoutMs = 600000) {
  QElapsedTimer waited;
  waited.start();
  while (!iDone()) {
    if (waited.elapsed() > iTimeoutMs) return false;
    QEventLoop loop;
    QTimer::singleShot(1, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

bool Idle(NUVLinksGuiWindow& iWindow) {
  const NUVQtMultiListView* view = iWindow.GetListView();
  return !iWindow.IsLoading() && !iWindow.GetHandOver()->IsBusy() && view &&
         view->GetPendingClickCount() == 0;
}

struct Bench {
  explicit Bench(NUVLinksGuiWindow& iWindow) : Window(iWindow) {}

  NUVLinksGuiWindow& Window;
  GapMeter Meter;
  bool Failed = false;

  // Times iStart and the event loop until iDone; prints the longest gap.
  void Measure(const char* iAction, const std::function<void()>& iStart,
               const std::function<bool()>& iDone) {
    QElapsedTimer took;
    Meter.Reset();
    took.start();
    iStart();
    const bool ended = RunUntil(iDone);
    const double gap = Meter.Longest();
    std::printf("%-34s longest gap %8.1f ms   took %9.1f ms%s\n", iAction, gap,
                static_cast<double>(took.nsecsElapsed()) / 1e6, ended ? "" : "   (time-out)");
    std::fflush(stdout);
    Failed = Failed || !ended;
  }

  void WaitIdle() {
    Measure(
        "  (settling)", [] {}, [this] { return Idle(Window); });
  }
};

// Waits for the next load of iWindow to end.
bool LoadEnds(NUVLinksGuiWindow& iWindow, const std::function<void()>& iStart) {
  bool ended = false;
  const QMetaObject::Connection connection =
      QObject::connect(&iWindow, &NUVLinksGuiWindow::LoadEnded, [&ended] { ended = true; });
  iStart();
  const bool ok = RunUntil([&] { return ended; });
  QObject::disconnect(connection);
  return ok;
}

void Click(NUVLinksGuiWindow& iWindow, int iColumn) {
  // What the header does when a person clicks it.
  emit iWindow.GetListView()->header()->sectionClicked(iColumn);
}

void Pick(NUVLinksGuiWindow& iWindow, int iColumn, const QString& iText) {
  NUVQtComboBox* box = iWindow.GetFilterBox(iColumn);
  const int row = iText.isEmpty() ? 0 : box->findText(iText);
  if (row < 0) return;
  box->setCurrentIndex(row);
  emit box->activated(row);
}

int RunActions(NUVLinksGuiWindow& iWindow, const QString& iPath, bool iFirstPaintOnly) {
  Bench bench(iWindow);
  // The first paint: as soon as the window shows a view of the rows (the
  // combos' choices are made after it, on the worker).
  double firstPaint = 0;
  double firstPaintFromLaunch = -1;
  auto painted = [&] {
    if (firstPaint > 0) return true;
    NUVQtMultiListView* view = iWindow.GetListView();
    if (!view || view->model()->rowCount() == 0) return false;
    view->viewport()->repaint();
    firstPaint = static_cast<double>(gSinceStart.nsecsElapsed()) / 1e9;
    firstPaintFromLaunch = SinceLaunch();
    return true;
  };
  // When each step of the making of the links begins, from the start.
  QStringList stepsMet;
  const QMetaObject::Connection onFirstStep =
      QObject::connect(&iWindow, &NUVLinksGuiWindow::LoadStep, [&](const QString& iStep) {
        stepsMet << QStringLiteral("%1 at %2 s")
                        .arg(iStep)
                        .arg(static_cast<double>(gSinceStart.nsecsElapsed()) / 1e9, 0, 'f', 3);
      });
  const double opened = static_cast<double>(gSinceStart.nsecsElapsed()) / 1e9;
  bench.Measure(
      "first load, to the first paint", [&] { iWindow.Open(iPath); }, painted);
  std::printf("  the window shown and the load started at %.3f s\n", opened);
  QObject::disconnect(onFirstStep);
  std::printf("  steps: %s\n", qPrintable(stepsMet.join(QStringLiteral("; "))));
  if (firstPaintFromLaunch >= 0)
    std::printf("first paint %.3f s from the launch (NUV_BENCH_LAUNCHED)\n", firstPaintFromLaunch);
  std::printf("first paint %.3f s from the start; RSS %.0f MB, peak %.0f MB; %d rows\n", firstPaint,
              StatusMegabytes("VmRSS"), StatusMegabytes("VmHWM"),
              iWindow.GetListView()->model()->rowCount());
  if (iFirstPaintOnly) return bench.Failed ? 1 : 0;
  bench.Measure(
      "the combos' choices, after it", [] {}, [&] { return Idle(iWindow); });

  auto idle = [&] { return Idle(iWindow); };
  bench.Measure(
      "sort by Element", [&] { Click(iWindow, 4); }, idle);
  bench.Measure(
      "second click on Element", [&] { Click(iWindow, 4); }, idle);
  bench.Measure(
      "sort by Pointing document", [&] { Click(iWindow, 0); }, idle);
  // Ten clicks 150 ms apart, as a person's.
  int fired = 0;
  const int columns[] = {1, 1, 0, 2, 4, 4, 3, 1, 0, 0};
  bench.Measure(
      "10 header clicks 150 ms apart",
      [&] {
        for (int k = 0; k < 10; ++k) {
          QTimer::singleShot(150 * k, &iWindow, [&, k] {
            Click(iWindow, columns[k]);
            ++fired;
          });
        }
      },
      [&] { return fired == 10 && Idle(iWindow); });
  bench.Measure(
      "filter Status = Broken", [&] { Pick(iWindow, 3, QStringLiteral("Broken")); }, idle);
  bench.Measure(
      "filter Status back to All", [&] { Pick(iWindow, 3, QString()); }, idle);
  const char* const names[] = {"Pointing document", "Pointed document", "Link type", "Status",
                               "Element"};
  for (int c = 0; c < 5; ++c) {
    NUVQtComboBox* box = iWindow.GetFilterBox(c);
    QElapsedTimer shown;
    const std::string action = std::string("open the combo ") + names[c];
    bench.Measure(
        action.c_str(),
        [&] {
          shown.start();
          box->showPopup();
        },
        [&] { return shown.elapsed() >= 100; });  // and paint it
    if (c == 4 && box->GetManyValuesPopup()) {
      NUVQtComboMatches* matches = box->GetManyValuesPopup()->GetMatches();
      bench.Measure(
          "type \"Element 12\" in the Element combo",
          [&] { box->GetManyValuesPopup()->GetField()->setText(QStringLiteral("Element 12")); },
          [&] { return !matches->IsSearching(); });
      std::printf("  %d values hold it\n", matches->rowCount());
    }
    box->hidePopup();
  }
  // Find: typed in the window's field, then emptied.
  for (const QString& text : {QStringLiteral("Element 12"), QString()}) {
    const std::string action =
        text.isEmpty() ? std::string("find emptied") : "find \"" + text.toStdString() + "\"";
    bool applied = false;
    const QMetaObject::Connection onApplied = QObject::connect(
        &iWindow, &NUVLinksGuiWindow::SearchApplied, [&applied] { applied = true; });
    bench.Measure(
        action.c_str(), [&] { iWindow.GetSearchField()->setText(text); },
        [&] { return applied && !iWindow.IsSearching() && Idle(iWindow); });
    QObject::disconnect(onApplied);
    std::printf("  %d links shown\n", iWindow.GetDialog()->GetShownCount());
  }
  // Every link selected in the view (Ctrl+A), then none.
  bench.Measure(
      "select every link (Ctrl+A)", [&] { iWindow.GetListView()->selectAll(); }, idle);
  std::printf("  %d selected\n", iWindow.GetDialog()->GetList().GetSelectCount());
  bench.Measure(
      "a click on one row after it",
      [&] {
        NUVQtMultiListView* view = iWindow.GetListView();
        view->selectionModel()->select(
            view->model()->index(3, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      },
      idle);
  std::printf("  %d selected\n", iWindow.GetDialog()->GetList().GetSelectCount());
  iWindow.GetDialog()->GetList().ClearSelect();
  bench.Measure(
      "reload (F5)", [&] { iWindow.GetAction(QStringLiteral("reload"))->trigger(); },
      [&] { return Idle(iWindow); });
  // A reload keeps the selection: the selected links are taken and found
  // again among all the rows.
  struct Selection {
    const char* Action;
    bool Every;
  };
  for (const Selection& selection : {Selection{"reload with 3 links selected", false},
                                     Selection{"reload with every link selected", true}}) {
    NUVFecMultiList& list = iWindow.GetDialog()->GetList();
    const int count = list.GetLineCount();
    std::vector<int> rows;
    if (selection.Every) {
      rows.resize(static_cast<std::size_t>(count));
      for (std::size_t k = 0; k < rows.size(); ++k) rows[k] = static_cast<int>(k);
    } else {
      // Rows of the list whatever its length (a row outside it would leave
      // the selection empty): at a million, rows 0, 500 and 250000.
      rows = {0, count / 2000, count / 4};
      rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    const bool selected = count > 0 && SUCCEEDED(list.UserSelectRows(rows));
    std::printf("  %d selected before it\n", list.GetSelectCount());
    if (!selected || list.GetSelectCount() != static_cast<int>(rows.size())) {
      std::printf("  the rows could not be selected\n");
      bench.Failed = true;
      continue;
    }
    bool ended = false;
    const QMetaObject::Connection onEnd =
        QObject::connect(&iWindow, &NUVLinksGuiWindow::LoadEnded, [&ended] { ended = true; });
    bench.Measure(
        selection.Action, [&] { iWindow.GetAction(QStringLiteral("reload"))->trigger(); },
        [&] { return ended && Idle(iWindow); });
    QObject::disconnect(onEnd);
    const int kept = iWindow.GetDialog()->GetList().GetSelectCount();
    std::printf("  %d selected after it\n", kept);
    if (kept != static_cast<int>(rows.size())) bench.Failed = true;
    iWindow.GetDialog()->GetList().ClearSelect();
  }

  // A cancel at each step of a load: heard at once (the progress goes);
  // what was made is let go on the worker.
  const char* const steps[] = {"reading", "making the links", "filling the list", "sorting"};
  for (const char* step : steps) {
    bool cancelled = false;
    QElapsedTimer sinceCancel;
    double heard = -1;
    const QString wanted = QString::fromLatin1(step);
    auto cancel = [&] {
      if (cancelled) return;
      cancelled = true;
      sinceCancel.start();
      iWindow.GetProgressDialog()->cancel();  // as a program does; the button the same
    };
    // Heard when the load ends (cancel() is heard once the dialog is done,
    // on the event loop's next turn).
    const QMetaObject::Connection onEnd =
        QObject::connect(&iWindow, &NUVLinksGuiWindow::LoadEnded, [&] {
          if (cancelled && heard < 0) heard = static_cast<double>(sinceCancel.nsecsElapsed()) / 1e6;
        });
    const QMetaObject::Connection onStep =
        QObject::connect(&iWindow, &NUVLinksGuiWindow::LoadStep, [&](const QString& iStep) {
          if (iStep.startsWith(wanted)) QTimer::singleShot(0, &iWindow, cancel);
        });
    const std::string action = std::string("load cancelled at \"") + step + "\"";
    bench.Measure(
        action.c_str(),
        [&] {
          iWindow.Open(iPath);
          if (wanted == QStringLiteral("reading")) QTimer::singleShot(150, &iWindow, cancel);
        },
        [&] { return cancelled && Idle(iWindow); });
    QObject::disconnect(onStep);
    QObject::disconnect(onEnd);
    std::printf("  cancel heard in %.2f ms; %s\n", heard,
                cancelled ? "the product shown stays" : "never cancelled");
  }

  // Closing during a load: the window goes at once; the program then ends
  // without waiting for the worker (as main does).
  QElapsedTimer closing;
  bench.Measure(
      "close during a load",
      [&] {
        iWindow.Open(iPath);
        QTimer::singleShot(1500, &iWindow, [&] {
          closing.start();
          iWindow.close();
        });
      },
      [&] { return closing.isValid() && !iWindow.isVisible(); });
  std::printf("  closed in %.2f ms, the workers %s\n",
              static_cast<double>(closing.nsecsElapsed()) / 1e6,
              iWindow.GetHandOver()->IsBusy() || iWindow.GetWorkerCount() > 0
                  ? "still running: the program ends now"
                  : "done");
  return bench.Failed ? 1 : 0;
}

int RunCancels(NUVLinksGuiWindow& iWindow, const QString& iPath) {
  Bench bench(iWindow);
  if (!LoadEnds(iWindow,
                [&] { iWindow.Open(QString::fromStdString(NUVLinksOptions::SamplePath())); }))
    return 1;
  bench.WaitIdle();
  const double sample = StatusMegabytes("VmRSS");
  std::printf("the sample: RSS %.0f MB\n", sample);
  const char* const steps[] = {"making the links", "filling the list", "sorting",
                               "filling the list", "sorting",          "making the links"};
  for (const char* step : steps) {
    bool cancelled = false;
    const QString wanted = QString::fromLatin1(step);
    const QMetaObject::Connection onStep =
        QObject::connect(&iWindow, &NUVLinksGuiWindow::LoadStep, [&](const QString& iStep) {
          if (!cancelled && iStep.startsWith(wanted)) {
            cancelled = true;
            QTimer::singleShot(0, &iWindow, [&] { iWindow.GetProgressDialog()->cancel(); });
          }
        });
    const std::string action = std::string("load cancelled at \"") + step + "\"";
    bench.Measure(
        action.c_str(), [&] { iWindow.Open(iPath); },
        [&] { return cancelled && Idle(iWindow) && iWindow.GetWorkerCount() == 0; });
    QObject::disconnect(onStep);
    std::printf("  RSS %.0f MB, peak %.0f MB\n", StatusMegabytes("VmRSS"),
                StatusMegabytes("VmHWM"));
  }
  std::printf("after 6 cancelled loads: RSS %.0f MB, %.0f MB over the sample's %.0f MB\n",
              StatusMegabytes("VmRSS"), StatusMegabytes("VmRSS") - sample, sample);
  std::printf("  of it anonymous %.0f MB, of files %.0f MB\n", StatusMegabytes("RssAnon"),
              StatusMegabytes("RssFile"));
  return bench.Failed ? 1 : 0;
}

// The resident memory after each whole load, once the window is idle and
// the workers are gone.
int RunMemory(NUVLinksGuiWindow& iWindow, const QString& iPath) {
  Bench bench(iWindow);
  auto settled = [&] { return Idle(iWindow) && iWindow.GetWorkerCount() == 0; };
  auto report = [](const char* iAfter) {
    std::printf("  after %-24s RSS %4.0f MB (anonymous %4.0f MB), peak %4.0f MB\n", iAfter,
                StatusMegabytes("VmRSS"), StatusMegabytes("RssAnon"), StatusMegabytes("VmHWM"));
    std::fflush(stdout);
  };
  auto load = [&](const char* iAction, const std::function<void()>& iStart) {
    bool ended = false;
    const QMetaObject::Connection onEnd =
        QObject::connect(&iWindow, &NUVLinksGuiWindow::LoadEnded, [&ended] { ended = true; });
    bench.Measure(iAction, iStart, [&] { return ended && settled(); });
    QObject::disconnect(onEnd);
    report(iAction);
  };
  load("the load", [&] { iWindow.Open(iPath); });
  for (const char* action : {"a reload", "a second reload"})
    load(action, [&] { iWindow.GetAction(QStringLiteral("reload"))->trigger(); });
  load("the sample in its place",
       [&] { iWindow.Open(QString::fromStdString(NUVLinksOptions::SamplePath())); });
  return bench.Failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  gSinceStart.start();
  NUVModuleLoader loader;  // unloads the module last
  NUVLinksGuiBoundMemory();
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  const bool cancels = arguments.removeAll(QStringLiteral("--cancels")) > 0;
  const bool firstPaint = arguments.removeAll(QStringLiteral("--first-paint")) > 0;
  const bool memory = arguments.removeAll(QStringLiteral("--memory")) > 0;
  if (arguments.size() != 1) {
    std::fputs("usage: nuv-bench-gui [--cancels | --first-paint | --memory] FILE\n", stderr);
    return 2;
  }
  if (FAILED(loader.Load("NUVFmuLinks"))) {
    std::fprintf(stderr, "nuv-bench-gui: cannot load the NUVFmuLinks module: %s\n",
                 loader.LastError().c_str());
    return 1;
  }
  std::printf("%d cores, load %s", QThread::idealThreadCount(), [] {
    static char text[64] = "?\n";
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
      if (!std::fgets(text, sizeof text, file)) text[0] = '\0';
      std::fclose(file);
    }
    return text;
  }());
  int status = 0;
  {
    NUVLinksGuiWindow window;
    window.resize(1000, 700);
    window.show();
    status = cancels  ? RunCancels(window, arguments.front())
             : memory ? RunMemory(window, arguments.front())
                      : RunActions(window, arguments.front(), firstPaint);
    if (window.GetHandOver()->IsBusy() || window.GetWorkerCount() > 0) {
      std::fflush(nullptr);
      std::_Exit(status);
    }
  }
  return status;
}
