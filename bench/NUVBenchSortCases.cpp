// Case 2s: the sorts of case 2's two clicks, without the refills.
// Case 5: the platform list's QuickSort of the shown lines (those of case 1,
// status "OK", in the filter step's order) with the list's own comparison,
// against std::stable_sort with the same comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "NUVBenchAllocationCounter.h"
#include "NUVBenchCases.h"
#include "NUVBenchDataSet.h"
#include "NUVBenchLowerBound.h"
#include "NUVFecMultiList.h"
#include "NUVFecMultiListLine.h"
#include "NUVListValNUVBaseUnknown_var.h"

namespace {

constexpr int kStatusColumn = 4;
constexpr int kOrderColumn = 1;

// The lines whose status is "OK", from the last to the first, as the filter
// step leaves them.
NUVListValNUVBaseUnknown_var ShownLines(const NUVBenchDataSet& iData) {
  const NUVUnicodeString ok("OK");
  NUVListValNUVBaseUnknown_var shown;
  shown.Reserve(iData.LineCount());
  for (int k = iData.LineCount(); k >= 1; --k) {
    NUVFecMultiListLine* line = static_cast<NUVFecMultiListLine*>(iData.Lines()[k].Get());
    if (line->GetColumnText(kStatusColumn) == ok) shown.Append(iData.Lines()[k]);
  }
  return shown;
}

std::vector<NUVBaseUnknown_var> AsVector(const NUVListValNUVBaseUnknown_var& iList) {
  std::vector<NUVBaseUnknown_var> items;
  items.reserve(static_cast<std::size_t>(iList.Size()));
  for (int k = 1; k <= iList.Size(); ++k) items.push_back(iList[k]);
  return items;
}

// The sort step's comparison, counted, for the passes outside the timing.
std::uint64_t gComparisons = 0;
int CountedCompareLines(NUVBaseUnknown_var* iA, NUVBaseUnknown_var* iB) {
  ++gComparisons;
  return NUVFecMultiList::CompareLines(iA, iB);
}

// std::stable_sort's form of a comparison function: "a goes before b".
template <int (*Compare)(NUVBaseUnknown_var*, NUVBaseUnknown_var*)>
bool Before(const NUVBaseUnknown_var& iA, const NUVBaseUnknown_var& iB) {
  return Compare(const_cast<NUVBaseUnknown_var*>(&iA), const_cast<NUVBaseUnknown_var*>(&iB)) < 0;
}

// The class-wide state that the sort step sets around its sort.
struct SortStep {
  explicit SortStep(int iOrder = kOrderColumn) { NUVFecMultiList::_CurrentOrder = iOrder; }
  ~SortStep() { NUVFecMultiList::_CurrentOrder = 0; }
};

void QuickSortCase(benchmark::State& ioState, int iLines) {
  const NUVListValNUVBaseUnknown_var unsorted = ShownLines(NUVBenchDataSet::Get(iLines));
  NUVListValNUVBaseUnknown_var lines;
  std::uint64_t allocations = 0;
  for (auto _ : ioState) {
    ioState.PauseTiming();
    lines = unsorted;
    ioState.ResumeTiming();
    NUVBenchAllocationScope scope;
    {
      SortStep step;
      lines.QuickSort(&NUVFecMultiList::CompareLines);
    }
    allocations += scope.Calls();
  }
  // The same sort once more, counting its comparisons, and the same order
  // as std::stable_sort's (both are stable).
  lines = unsorted;
  gComparisons = 0;
  {
    SortStep step;
    lines.QuickSort(&CountedCompareLines);
  }
  std::vector<NUVBaseUnknown_var> reference = AsVector(unsorted);
  {
    SortStep step;
    std::stable_sort(reference.begin(), reference.end(), Before<&NUVFecMultiList::CompareLines>);
  }
  for (int k = 1; k <= lines.Size(); ++k) {
    if (lines[k] != reference[static_cast<std::size_t>(k - 1)]) {
      ioState.SkipWithError("QuickSort and std::stable_sort give different orders");
      break;
    }
  }
  ioState.counters["rows"] = unsorted.Size();
  ioState.counters["comparisons"] = static_cast<double>(gComparisons);
  NUVBenchReportAllocations(ioState, allocations, static_cast<double>(gComparisons), "cmp");
}

void StableSortCase(benchmark::State& ioState, int iLines) {
  const std::vector<NUVBaseUnknown_var> unsorted =
      AsVector(ShownLines(NUVBenchDataSet::Get(iLines)));
  std::vector<NUVBaseUnknown_var> lines;
  std::uint64_t allocations = 0;
  for (auto _ : ioState) {
    ioState.PauseTiming();
    lines = unsorted;
    ioState.ResumeTiming();
    NUVBenchAllocationScope scope;
    {
      SortStep step;
      std::stable_sort(lines.begin(), lines.end(), Before<&NUVFecMultiList::CompareLines>);
    }
    allocations += scope.Calls();
  }
  lines = unsorted;
  gComparisons = 0;
  {
    SortStep step;
    std::stable_sort(lines.begin(), lines.end(), Before<&CountedCompareLines>);
  }
  ioState.counters["rows"] = static_cast<double>(unsorted.size());
  ioState.counters["comparisons"] = static_cast<double>(gComparisons);
  NUVBenchReportAllocations(ioState, allocations, static_cast<double>(gComparisons), "cmp");
}

// --- the sorts of case 2's two clicks alone, without their refills ---

constexpr int kClickedColumn = 5;

// Every line, in the filter step's order without a filter: from the last to
// the first.
NUVListValNUVBaseUnknown_var AllLines(const NUVBenchDataSet& iData) {
  NUVListValNUVBaseUnknown_var all;
  all.Reserve(iData.LineCount());
  for (int k = iData.LineCount(); k >= 1; --k) all.Append(iData.Lines()[k]);
  return all;
}

// Each click sorts the lines from the filter step's order, as the list does:
// column 5 ascending, then descending.
void ClickSortsCase(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  const NUVListValNUVBaseUnknown_var unsorted = AllLines(data);
  NUVListValNUVBaseUnknown_var lines;
  for (auto _ : ioState) {
    for (const int order : {kClickedColumn, -kClickedColumn}) {
      ioState.PauseTiming();
      lines = unsorted;
      ioState.ResumeTiming();
      SortStep step(order);
      lines.QuickSort(&NUVFecMultiList::CompareLines);
    }
  }
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(-1, {}, kClickedColumn - 1, true);
  for (int k = 1; k <= lines.Size(); ++k) {
    if (lines[k] != data.Lines()[static_cast<int>(bound.ShownRow(k - 1)) + 1]) {
      ioState.SkipWithError("the order differs from the lower bound's");
      break;
    }
  }
  ioState.counters["rows"] = lines.Size();
}

}  // namespace

void NUVBenchRegisterSortCases(const std::vector<int>& iSizes) {
  for (int lines : iSizes) {
    benchmark::RegisterBenchmark(
        NUVBenchName("5_SortShown", "library", lines).c_str(),
        [lines](benchmark::State& ioState) { QuickSortCase(ioState, lines); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        NUVBenchName("5_SortShown", "std_stable_sort", lines).c_str(),
        [lines](benchmark::State& ioState) { StableSortCase(ioState, lines); })
        ->Unit(benchmark::kMillisecond);
  }
  for (int lines : iSizes) {
    benchmark::RegisterBenchmark(
        NUVBenchName("2s_ClickSorts", "library", lines).c_str(),
        [lines](benchmark::State& ioState) { ClickSortsCase(ioState, lines); })
        ->Unit(benchmark::kMillisecond);
  }
}
