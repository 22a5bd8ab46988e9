// Cases 1 to 4 of the multi-list (filter, sort and refill; two header clicks;
// refill with a selection; filter choices), each beside its lower bound, and
// the memory that the list and the toolkit hold after case 1.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "NUVBenchAllocationCounter.h"
#include "NUVBenchCases.h"
#include "NUVBenchDataSet.h"
#include "NUVBenchLine.h"
#include "NUVBenchListView.h"
#include "NUVBenchLowerBound.h"
#include "NUVListValNUVUnicodeString.h"

namespace {

constexpr int kColumns = NUVBenchDataSet::kColumnCount;
constexpr int kStatusColumn = 4;  // filtered on "OK" (from 1)
constexpr int kOrderColumn = 1;   // case 1 orders by it, ascending (from 1)
constexpr int kClickedColumn = 5;

// The state of case 1: a filter on the status and ordering by column 1.
void FilterAndOrder(NUVFecMultiList& ioList) {
  ioList.SetColumnFilter(kStatusColumn, "OK");
  ioList.SetOrderingColumn(kOrderColumn);
}

// Non-zero rows mismatch: the toolkit's rows and the lower bound's cells
// differ, so the two did not do the same work.
bool SameRows(const NUVFecMultiList& iList, const NUVBenchLowerBound& iBound) {
  if (static_cast<std::size_t>(iList.GetLineCount()) != iBound.ShownCount()) return false;
  for (int r = 0; r < iList.GetLineCount(); ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const NUVUnicodeString text = iList.GetColumnItem(c, r);
      const std::u16string_view view(text.Data() ? text.Data() : u"",
                                     static_cast<std::size_t>(text.GetLengthInChar()));
      if (view != iBound.Cell(static_cast<std::size_t>(r), c)) return false;
    }
  }
  return true;
}

// --- case 1: UpdateVisu(1) with a filter on the status and ordering by column 1 ---

// Leaves iList shown in the filter step's order, so that its next sort by
// iOrder starts from the filter step's order: a refresh by the same column
// would start from the last order instead.
void ForgetLastOrder(NUVFecMultiList& ioList, int iOrder) {
  ioList.SetOrderingColumn(0);
  ioList.UpdateVisu(1);
  ioList.SetOrderingColumn(iOrder);
}

void FilterSortRefillLibrary(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  NUVBenchListView view(data);
  NUVFecMultiList& list = view.List();
  FilterAndOrder(list);
  list.UpdateVisu(1);  // the rows' storage exists, as after the user's previous pick
  std::uint64_t allocations = 0;
  for (auto _ : ioState) {
    // Each timed refresh sorts in full, as the peers' refreshes do.
    ioState.PauseTiming();
    ForgetLastOrder(list, kOrderColumn);
    ioState.ResumeTiming();
    NUVBenchAllocationScope scope;
    list.UpdateVisu(1);
    allocations += scope.Calls();
  }
  ForgetLastOrder(list, kOrderColumn);
  const std::uint64_t asked = NUVBenchLine::sTextsAsked;
  list.UpdateVisu(1);
  // The filter asks each line once, the refill five texts per shown row.
  const double sortAsks = static_cast<double>(NUVBenchLine::sTextsAsked - asked) - iLines -
                          kColumns * static_cast<double>(list.GetLineCount());
  ioState.counters["comparisons"] = sortAsks / 2;
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(kStatusColumn - 1, u"OK", kOrderColumn - 1, false);
  if (!SameRows(list, bound)) ioState.SkipWithError("rows differ from the lower bound's");
  ioState.counters["rows"] = list.GetLineCount();
  NUVBenchReportAllocations(ioState, allocations, list.GetLineCount() * double(kColumns), "cell");
}

// Runs iWork once per iteration of the benchmark loop and gives the number of
// allocations made by all the runs together.
template <class Work>
std::uint64_t TimedAllocations(benchmark::State& ioState, Work iWork) {
  std::uint64_t allocations = 0;
  for (auto _ : ioState) {
    NUVBenchAllocationScope scope;
    iWork();
    benchmark::ClobberMemory();
    allocations += scope.Calls();
  }
  return allocations;
}

void FilterSortRefillLimit(benchmark::State& ioState, int iLines) {
  NUVBenchLowerBound bound(NUVBenchDataSet::Get(iLines).ColumnKeys());
  bound.Refresh(kStatusColumn - 1, u"OK", kOrderColumn - 1, false);
  const std::uint64_t allocations = TimedAllocations(
      ioState, [&] { bound.Refresh(kStatusColumn - 1, u"OK", kOrderColumn - 1, false); });
  ioState.counters["rows"] = static_cast<double>(bound.ShownCount());
  NUVBenchReportAllocations(ioState, allocations, bound.ShownCount() * double(kColumns), "cell");
}

// --- case 2: two clicks on the header of column 5, each with its refresh ---

void HeaderClicksLibrary(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  NUVBenchListView view(data);
  NUVFecMultiList& list = view.List();
  // Ascending then descending: every pair starts ascending again, since
  // column 5 differs from -5.
  list.UserActivateColumnHeader(kClickedColumn - 1);
  list.UserActivateColumnHeader(kClickedColumn - 1);
  std::uint64_t allocations = 0;
  for (auto _ : ioState) {
    NUVBenchAllocationScope scope;
    list.UserActivateColumnHeader(kClickedColumn - 1);
    list.UserActivateColumnHeader(kClickedColumn - 1);
    allocations += scope.Calls();
  }
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(-1, {}, kClickedColumn - 1, true);
  if (!SameRows(list, bound)) ioState.SkipWithError("rows differ from the lower bound's");
  // The comparisons of one click: the texts it asks, less the refill's five
  // per row, two per comparison (no filter asks any).
  const std::uint64_t asked = NUVBenchLine::sTextsAsked;
  list.UserActivateColumnHeader(kClickedColumn - 1);
  ioState.counters["comparisons/click"] = (static_cast<double>(NUVBenchLine::sTextsAsked - asked) -
                                           kColumns * static_cast<double>(list.GetLineCount())) /
                                          2;
  ioState.counters["rows"] = list.GetLineCount();
  NUVBenchReportAllocations(ioState, allocations);
}

void HeaderClicksLimit(benchmark::State& ioState, int iLines) {
  NUVBenchLowerBound bound(NUVBenchDataSet::Get(iLines).ColumnKeys());
  bound.Refresh(-1, {}, kClickedColumn - 1, false);
  const std::uint64_t allocations = TimedAllocations(ioState, [&] {
    bound.Refresh(-1, {}, kClickedColumn - 1, false);
    bound.Refresh(-1, {}, kClickedColumn - 1, true);
  });
  ioState.counters["rows"] = static_cast<double>(bound.ShownCount());
  NUVBenchReportAllocations(ioState, allocations);
}

// --- case 3: UpdateVisu(0) with rows selected ---

// Sixteen rows spread over the list (fewer when it has fewer).
std::vector<int> SpreadRows(int iRows) {
  std::vector<int> rows;
  const int count = iRows < 16 ? iRows : 16;
  for (int k = 0; k < count; ++k) rows.push_back(static_cast<int>(std::int64_t(k) * iRows / count));
  return rows;
}

void RefillLibrary(benchmark::State& ioState, int iLines) {
  NUVBenchListView view(NUVBenchDataSet::Get(iLines));
  NUVFecMultiList& list = view.List();
  FilterAndOrder(list);
  list.UpdateVisu(1);
  const std::vector<int> selected = SpreadRows(list.GetLineCount());
  list.UserSelectRows(selected);
  std::uint64_t allocations = 0;
  for (auto _ : ioState) {
    NUVBenchAllocationScope scope;
    list.UpdateVisu(0);
    allocations += scope.Calls();
  }
  if (list.GetSelectCount() != static_cast<int>(selected.size())) {
    ioState.SkipWithError("the selection was not kept");
  }
  ioState.counters["rows"] = list.GetLineCount();
  NUVBenchReportAllocations(ioState, allocations, list.GetLineCount() * double(kColumns), "cell");
}

void RefillLimit(benchmark::State& ioState, int iLines) {
  NUVBenchLowerBound bound(NUVBenchDataSet::Get(iLines).ColumnKeys());
  bound.Refresh(kStatusColumn - 1, u"OK", kOrderColumn - 1, false);
  const std::uint64_t allocations = TimedAllocations(ioState, [&] { bound.Refill(); });
  ioState.counters["rows"] = static_cast<double>(bound.ShownCount());
  NUVBenchReportAllocations(ioState, allocations, bound.ShownCount() * double(kColumns), "cell");
}

// --- case 4: the filter choices of column 1 ---

void PossibleFiltersLibrary(benchmark::State& ioState, int iLines, int iColumn) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  NUVBenchListView view(data);
  NUVFecMultiList& list = view.List();
  int choices = 0;
  std::uint64_t allocations = 0;
  for (auto _ : ioState) {
    NUVBenchAllocationScope scope;
    NUVListValNUVUnicodeString filters = list.GetPossibleFilters(iColumn);
    choices = filters.Size();
    benchmark::DoNotOptimize(filters);
    allocations += scope.Calls();
  }
  const NUVBenchLowerBound bound(data.ColumnKeys());
  if (static_cast<std::size_t>(choices) != bound.PossibleFilters(iColumn - 1).size()) {
    ioState.SkipWithError("choices differ from the lower bound's");
  }
  ioState.counters["choices"] = choices;
  NUVBenchReportAllocations(ioState, allocations);
}

void PossibleFiltersLimit(benchmark::State& ioState, int iLines, int iColumn) {
  const NUVBenchLowerBound bound(NUVBenchDataSet::Get(iLines).ColumnKeys());
  std::size_t choices = 0;
  std::uint64_t allocations = 0;
  for (auto _ : ioState) {
    NUVBenchAllocationScope scope;
    std::vector<std::u16string_view> filters = bound.PossibleFilters(iColumn - 1);
    choices = filters.size();
    benchmark::DoNotOptimize(filters);
    allocations += scope.Calls();
  }
  ioState.counters["choices"] = static_cast<double>(choices);
  NUVBenchReportAllocations(ioState, allocations);
}

// --- the bytes held after case 1, beyond the lines and their texts ---

// One iteration: a new list is made, filtered, sorted and filled; what the
// allocator holds then beyond what it held before (the lines and their texts
// exist already) is the list's and the toolkit's. The peak includes the
// sort's buffer, given back before the refill.
void HeldBytesLibrary(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  std::int64_t held = 0, peak = 0;
  std::uint64_t allocations = 0;
  int rows = 0;
  for (auto _ : ioState) {
    NUVBenchAllocationCounter::ResetPeak();
    const std::int64_t start = NUVBenchAllocationCounter::LiveBytes();
    NUVBenchAllocationScope scope;
    auto view = std::make_unique<NUVBenchListView>(data);
    FilterAndOrder(view->List());
    view->List().UpdateVisu(1);
    held = scope.HeldBytes();
    peak = NUVBenchAllocationCounter::PeakBytes() - start;
    allocations = scope.Calls();
    rows = view->List().GetLineCount();
    ioState.PauseTiming();
    view.reset();
    ioState.ResumeTiming();
  }
  if (!NUVBenchAllocationCounter::Enabled()) return;
  ioState.counters["held_bytes/line"] = static_cast<double>(held) / iLines;
  ioState.counters["peak_bytes/line"] = static_cast<double>(peak) / iLines;
  ioState.counters["allocs"] = static_cast<double>(allocations);
  ioState.counters["allocs/cell"] = static_cast<double>(allocations) / (rows * double(kColumns));
}

void HeldBytesLimit(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  std::int64_t held = 0, peak = 0;
  std::size_t capacities = 0;
  for (auto _ : ioState) {
    NUVBenchAllocationCounter::ResetPeak();
    const std::int64_t start = NUVBenchAllocationCounter::LiveBytes();
    NUVBenchAllocationScope scope;
    auto bound = std::make_unique<NUVBenchLowerBound>(data.ColumnKeys());
    bound->Refresh(kStatusColumn - 1, u"OK", kOrderColumn - 1, false);
    held = scope.HeldBytes();
    peak = NUVBenchAllocationCounter::PeakBytes() - start;
    capacities = bound->HeldBytes();
    ioState.PauseTiming();
    bound.reset();
    ioState.ResumeTiming();
  }
  ioState.counters["capacity_bytes/line"] = static_cast<double>(capacities) / iLines;
  if (!NUVBenchAllocationCounter::Enabled()) return;
  ioState.counters["held_bytes/line"] = static_cast<double>(held) / iLines;
  ioState.counters["peak_bytes/line"] = static_cast<double>(peak) / iLines;
}

typedef void (*CaseFunction)(benchmark::State&, int);

void Register(const char* iCase, const char* iVariant, CaseFunction iFunction, int iLines) {
  benchmark::RegisterBenchmark(
      NUVBenchName(iCase, iVariant, iLines).c_str(),
      [iFunction, iLines](benchmark::State& ioState) { iFunction(ioState, iLines); })
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

void NUVBenchRegisterListCases(const std::vector<int>& iSizes) {
  for (int lines : iSizes) {
    Register("1_FilterSortRefill", "library", FilterSortRefillLibrary, lines);
    Register("1_FilterSortRefill", "limit", FilterSortRefillLimit, lines);
  }
  for (int lines : iSizes) {
    Register("2_HeaderClicks", "library", HeaderClicksLibrary, lines);
    Register("2_HeaderClicks", "limit", HeaderClicksLimit, lines);
  }
  for (int lines : iSizes) {
    Register("3_Refill", "library", RefillLibrary, lines);
    Register("3_Refill", "limit", RefillLimit, lines);
  }
  for (const NUVBenchChoicesCase& choices : NUVBenchChoicesCases()) {
    for (int lines : iSizes) {
      const int column = choices.column;
      benchmark::RegisterBenchmark(NUVBenchName(choices.name, "library", lines).c_str(),
                                   [lines, column](benchmark::State& ioState) {
                                     PossibleFiltersLibrary(ioState, lines, column);
                                   })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(NUVBenchName(choices.name, "limit", lines).c_str(),
                                   [lines, column](benchmark::State& ioState) {
                                     PossibleFiltersLimit(ioState, lines, column);
                                   })
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (int lines : iSizes) {
    benchmark::RegisterBenchmark(
        NUVBenchName("9_HeldBytes", "library", lines).c_str(),
        [lines](benchmark::State& ioState) { HeldBytesLibrary(ioState, lines); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark(
        NUVBenchName("9_HeldBytes", "limit", lines).c_str(),
        [lines](benchmark::State& ioState) { HeldBytesLimit(ioState, lines); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
}
