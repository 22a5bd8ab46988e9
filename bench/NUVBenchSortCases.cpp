// Case 2s: case 2's two clicks without the refills' cells.
// Case 5: the platform list's QuickSort of the shown lines (those of case 1,
// status "OK", in the filter step's order) with the list's own comparison,
// against std::stable_sort with the same comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "NUVBenchAllocationCounter.h"
#include "NUVBenchCases.h"
#include "NUVBenchDataSet.h"
#include "NUVBenchLine.h"
#include "NUVBenchLowerBound.h"
#include "NUVDialog.h"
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

// Each click's refresh on a list without columns, so that its refill writes
// no cell: the filter step's pass over the lines (no filter), the sort step
// (a click on the same column takes the last order: n - 1 comparisons and
// the groups turned round) and the rows made empty. Column 5 ascending, then
// descending, as case 2.
void ClickSortsCase(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  NUVDialog window(nullptr, "SortWindow", 0);
  NUVFecMultiList list(&window, "Sorted", 0);
  list.SetLines(data.Lines());
  list.SetOrderingColumn(-kClickedColumn);
  list.UpdateVisu(1);
  for (auto _ : ioState) {
    for (const int order : {kClickedColumn, -kClickedColumn}) {
      list.SetOrderingColumn(order);
      list.UpdateVisu(1);
    }
  }
  const std::uint64_t asked = NUVBenchLine::sTextsAsked;
  list.SetOrderingColumn(kClickedColumn);
  list.UpdateVisu(1);
  list.SetOrderingColumn(-kClickedColumn);
  list.UpdateVisu(1);
  ioState.counters["comparisons/click"] =
      static_cast<double>(NUVBenchLine::sTextsAsked - asked) / 4;
  // The rows' texts, for the check only: the shown lines stay as sorted.
  std::array<NUVUnicodeString, NUVBenchDataSet::kColumnCount> titles;
  for (NUVUnicodeString& title : titles) title = "T";
  list.SetColumnTitles(static_cast<int>(titles.size()), titles.data());
  list.UpdateVisu(0);
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(-1, {}, kClickedColumn - 1, true);
  bool same = static_cast<std::size_t>(list.GetLineCount()) == bound.ShownCount();
  for (int r = 0; same && r < list.GetLineCount(); ++r) {
    const NUVUnicodeString text = list.GetColumnItem(0, r);
    const std::u16string_view view(text.Data() ? text.Data() : u"",
                                   static_cast<std::size_t>(text.GetLengthInChar()));
    same = view == data.ColumnKeys()[0][bound.ShownRow(static_cast<std::size_t>(r))];
  }
  if (!same) ioState.SkipWithError("the order differs from the lower bound's");
  ioState.counters["rows"] = list.GetLineCount();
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
