// Cases 20 to 24: the desktop front end (libNUVDialogQt) on the offscreen
// platform, beside the toolkit alone and beside Qt's own item models.
//   20_QtHeaderClick  a click on the header of column 5 (the list sorts and
//                     refills): "headless" the toolkit's click alone,
//                     "frontend" the same click through the front end's view until
//                     the view has repainted.
//   21_QtScroll       a scroll from one end of the list to the other and the
//                     repaint of the screen: "frontend" over the toolkit,
//                     "standard" over QSortFilterProxyModel + QStandardItemModel.
//   22_QtLoad         the rows given to a view until its first paint: the
//                     front end's model over the filled list, against a
//                     QStandardItemModel filled with the same texts behind a
//                     QSortFilterProxyModel; counters: bytes a row beyond the
//                     toolkit (glibc's count of bytes in use); "table" the
//                     front end's model behind a plain QTableView, "tree"
//                     behind a QTreeView of uniform rows (the front end's
//                     view is a table view: "frontend").
//   23_QtSort         a sort by column 5, each direction in turn, and the
//                     repaint: the front end's header click against the
//                     proxy's sort.
//   24_SeamRefill     the toolkit's refill of the rows (UpdateVisu(0)) without
//                     an observer and with one that hears each notification.
// The sizes are 1,000 and 1,000,000 lines, whatever --lines says: these
// cases answer the front end's targets, set at a million lines.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QWindow>
#include <chrono>
#include <memory>
#include <utility>

#include "../NUVBenchCases.h"
#include "../NUVBenchDataSet.h"
#include "../NUVBenchListView.h"
#include "NUVDialogObserver.h"
#include "NUVQtMultiListModel.h"
#include "NUVQtMultiListView.h"
#include "NUVQtText.h"

namespace {

constexpr int kColumns = NUVBenchDataSet::kColumnCount;
constexpr int kClickedColumn = 4;  // from 0: the element
const int kSizes[] = {1000, 1000000};

// One application for every case, on the offscreen platform unless another
// is chosen. It lives as long as the process: Qt's statics outlive main.
void EnsureApplication() {
  if (QApplication::instance()) return;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "nuv-bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// Blocks in use, the large ones that glibc maps on their own included.
std::int64_t BytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// Shows a widget and waits until the platform exposes it, so that a repaint
// paints (and lays out) for real.
void ShowExposed(QWidget& ioWidget) {
  ioWidget.resize(1000, 700);
  ioWidget.show();
  for (int k = 0; k < 1000; ++k) {
    QCoreApplication::processEvents();
    if (ioWidget.windowHandle() && ioWidget.windowHandle()->isExposed()) break;
  }
  ioWidget.repaint();
}

// A view the size of a desktop window, shown and painted once.
void ShowView(QTreeView& ioView) {
  ioView.setUniformRowHeights(true);
  ShowExposed(ioView);
}

void ShowView(QAbstractItemView& ioView) {
  ShowExposed(ioView);
}

QHeaderView* HeaderOf(QTreeView& iView) {
  return iView.header();
}

QHeaderView* HeaderOf(NUVQtMultiListView& iView) {
  return iView.header();
}

template <typename View>
void Repaint(View& ioView) {
  HeaderOf(ioView)->viewport()->repaint();
  ioView.viewport()->repaint();
}

// Every row of the list's cells in a standard model, behind a proxy.
struct StandardModels {
  explicit StandardModels(const NUVDlgMultiList& iList) : source(iList.GetLineCount(), kColumns) {
    for (int r = 0; r < iList.GetLineCount(); ++r) {
      for (int c = 0; c < kColumns; ++c) {
        source.setItem(r, c, new QStandardItem(NUVQtToQString(iList.GetColumnItem(c, r))));
      }
    }
    proxy.setSourceModel(&source);
  }
  QStandardItemModel source;
  QSortFilterProxyModel proxy;
};

// Runs iRun on a shown tree view of the list's rows, copied into Qt's
// standard models.
template <typename Run>
void WithStandardView(int iLines, Run iRun) {
  EnsureApplication();
  NUVBenchListView host(NUVBenchDataSet::Get(iLines));
  host.List().UpdateVisu(1);
  StandardModels models(host.List());
  QTreeView view;
  view.setModel(&models.proxy);
  ShowView(view);
  iRun(models, view);
}

// --- 10: a header click ---

void HeaderClickHeadless(benchmark::State& ioState, int iLines) {
  NUVBenchListView host(NUVBenchDataSet::Get(iLines));
  NUVFecMultiList& list = host.List();
  list.UpdateVisu(1);
  for (auto _ : ioState) list.UserActivateColumnHeader(kClickedColumn);
  ioState.counters["rows"] = list.GetLineCount();
}

void HeaderClickFrontEnd(benchmark::State& ioState, int iLines) {
  EnsureApplication();
  NUVBenchListView host(NUVBenchDataSet::Get(iLines));
  NUVFecMultiList& list = host.List();
  list.UpdateVisu(1);
  NUVQtMultiListView view(&list);
  ShowView(view);
  // The click (the list's sort and refill, the model's reset) and the
  // repaint (the view's layout of the rows and their paint), each timed.
  typedef std::chrono::steady_clock Clock;
  Clock::duration clicking{}, repainting{};
  for (auto _ : ioState) {
    const Clock::time_point start = Clock::now();
    // What the header does when a person clicks it.
    emit view.header()->sectionClicked(kClickedColumn);
    const Clock::time_point clicked = Clock::now();
    Repaint(view);
    clicking += clicked - start;
    repainting += Clock::now() - clicked;
  }
  if (view.model()->rowCount() != list.GetLineCount()) ioState.SkipWithError("rows not shown");
  ioState.counters["rows"] = view.model()->rowCount();
  const double runs = static_cast<double>(ioState.iterations());
  ioState.counters["click_ms"] = std::chrono::duration<double, std::milli>(clicking).count() / runs;
  ioState.counters["repaint_ms"] =
      std::chrono::duration<double, std::milli>(repainting).count() / runs;
}

// --- 11: scrolling end to end ---

void ScrollEndToEnd(benchmark::State& ioState, QAbstractItemView& ioView) {
  bool toEnd = true;
  for (auto _ : ioState) {
    if (toEnd) {
      ioView.scrollToBottom();
    } else {
      ioView.scrollToTop();
    }
    toEnd = !toEnd;
    ioView.viewport()->repaint();
  }
  ioState.counters["rows"] = ioView.model()->rowCount();
}

void ScrollFrontEnd(benchmark::State& ioState, int iLines) {
  EnsureApplication();
  NUVBenchListView host(NUVBenchDataSet::Get(iLines));
  host.List().UpdateVisu(1);
  NUVQtMultiListView view(&host.List());
  ShowView(view);
  ScrollEndToEnd(ioState, view);
}

void ScrollStandard(benchmark::State& ioState, int iLines) {
  WithStandardView(iLines,
                   [&](StandardModels&, QTreeView& ioView) { ScrollEndToEnd(ioState, ioView); });
}

// --- 12: the rows given to a view, until its first paint ---

// Times iMake, which makes a view of the list and shows it, and counts the
// bytes that what it made holds; that is destroyed outside the timing.
template <typename Make>
void TimeLoad(benchmark::State& ioState, int iLines, Make iMake) {
  EnsureApplication();
  NUVBenchListView host(NUVBenchDataSet::Get(iLines));
  host.List().UpdateVisu(1);
  std::int64_t bytes = 0;
  for (auto _ : ioState) {
    {
      const std::int64_t before = BytesInUse();
      auto made = iMake(host.List());
      bytes = BytesInUse() - before;
      ioState.PauseTiming();
    }
    ioState.ResumeTiming();
  }
  ioState.counters["bytes/row"] = static_cast<double>(bytes) / iLines;
}

void LoadFrontEnd(benchmark::State& ioState, int iLines) {
  TimeLoad(ioState, iLines, [](NUVFecMultiList& iList) {
    auto view = std::make_unique<NUVQtMultiListView>(&iList);
    ShowView(*view);
    return view;
  });
}

// The front end's model behind a tree view of uniform rows, the view class
// that the front end had before its table view.
void LoadTree(benchmark::State& ioState, int iLines) {
  TimeLoad(ioState, iLines, [](NUVFecMultiList& iList) {
    auto made = std::make_pair(std::make_unique<NUVQtMultiListModel>(&iList),
                               std::make_unique<QTreeView>());
    made.second->setModel(made.first.get());
    made.second->setRootIsDecorated(false);
    ShowView(*made.second);
    return made;
  });
}

// The same model behind a table view, which keeps no item per row (its
// vertical header, hidden, keeps a section size per row). The pair destroys
// the view before the model.
void LoadTable(benchmark::State& ioState, int iLines) {
  TimeLoad(ioState, iLines, [](NUVFecMultiList& iList) {
    auto made = std::make_pair(std::make_unique<NUVQtMultiListModel>(&iList),
                               std::make_unique<QTableView>());
    made.second->setModel(made.first.get());
    made.second->verticalHeader()->hide();
    ShowExposed(*made.second);
    return made;
  });
}

void LoadStandard(benchmark::State& ioState, int iLines) {
  TimeLoad(ioState, iLines, [](NUVFecMultiList& iList) {
    auto made =
        std::make_pair(std::make_unique<StandardModels>(iList), std::make_unique<QTreeView>());
    made.second->setModel(&made.first->proxy);
    ShowView(*made.second);
    return made;
  });
}

// --- 13: sorting by a column, each direction in turn ---

void SortFrontEnd(benchmark::State& ioState, int iLines) {
  HeaderClickFrontEnd(ioState, iLines);
}

void SortStandard(benchmark::State& ioState, int iLines) {
  WithStandardView(iLines, [&](StandardModels& ioModels, QTreeView& ioView) {
    bool ascending = true;
    for (auto _ : ioState) {
      ioModels.proxy.sort(kClickedColumn, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
      ascending = !ascending;
      Repaint(ioView);
    }
    ioState.counters["rows"] = ioModels.proxy.rowCount();
  });
}

// --- 14: the toolkit's refill (UpdateVisu(0)) without and with an observer ---

// Counts what it hears; the refills show the content after each one, as a
// front end does once the refill returned.
class CountingObserver : public NUVDialogObserver {
 public:
  void OnDialogChange(NUVDialog&, NUVDialogChange, int) override { ++Heard; }
  long Heard = 0;
};

void Refill(benchmark::State& ioState, int iLines, NUVDialogObserver* iObserver) {
  NUVBenchListView host(NUVBenchDataSet::Get(iLines));
  NUVFecMultiList& list = host.List();
  list.UpdateVisu(1);
  list.SetObserver(iObserver);
  for (auto _ : ioState) {
    list.UpdateVisu(0);
    list.ContentShown();
  }
  list.SetObserver(nullptr);
  ioState.counters["rows"] = list.GetLineCount();
}

void RefillWithoutObserver(benchmark::State& ioState, int iLines) {
  Refill(ioState, iLines, nullptr);
}

void RefillObserved(benchmark::State& ioState, int iLines) {
  CountingObserver observer;
  Refill(ioState, iLines, &observer);
  ioState.counters["notifications/refill"] =
      static_cast<double>(observer.Heard) / static_cast<double>(ioState.iterations());
}

typedef void (*Case)(benchmark::State&, int);

void Register(const char* iCase, const char* iVariant, Case iRun, int iLines, int iIterations) {
  benchmark::internal::Benchmark* bench = benchmark::RegisterBenchmark(
      NUVBenchName(iCase, iVariant, iLines).c_str(),
      [iRun, iLines](benchmark::State& ioState) { iRun(ioState, iLines); });
  bench->Unit(benchmark::kMillisecond);
  // A million lines: a few runs of each, in the time the other cases take.
  if (iLines >= 100000) bench->Iterations(iIterations);
}

[[maybe_unused]] const bool kRegistered = [] {
  for (int lines : kSizes) {
    Register("20_QtHeaderClick", "headless", HeaderClickHeadless, lines, 6);
    Register("20_QtHeaderClick", "frontend", HeaderClickFrontEnd, lines, 6);
  }
  for (int lines : kSizes) {
    Register("21_QtScroll", "frontend", ScrollFrontEnd, lines, 60);
    Register("21_QtScroll", "standard", ScrollStandard, lines, 60);
  }
  for (int lines : kSizes) {
    Register("22_QtLoad", "frontend", LoadFrontEnd, lines, 3);
    Register("22_QtLoad", "table", LoadTable, lines, 3);
    Register("22_QtLoad", "tree", LoadTree, lines, 3);
    Register("22_QtLoad", "standard", LoadStandard, lines, 1);
  }
  for (int lines : kSizes) {
    Register("23_QtSort", "frontend", SortFrontEnd, lines, 4);
    Register("23_QtSort", "standard", SortStandard, lines, 2);
  }
  for (int lines : kSizes) {
    Register("24_SeamRefill", "without_observer", RefillWithoutObserver, lines, 10);
    Register("24_SeamRefill", "observed", RefillObserved, lines, 10);
  }
  return true;
}();

}  // namespace
