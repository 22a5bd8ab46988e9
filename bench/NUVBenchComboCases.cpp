// Case 6: the filter combo given the choices of column 1 twice, the second
// time with a choice made in between, which it keeps.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "NUVBenchAllocationCounter.h"
#include "NUVBenchCases.h"
#include "NUVBenchDataSet.h"
#include "NUVBenchListView.h"
#include "NUVDialog.h"
#include "NUVFecCombo.h"

namespace {

void SetFiltersCase(benchmark::State& ioState, int iLines) {
  NUVListValNUVUnicodeString choices;
  {
    NUVBenchListView view(NUVBenchDataSet::Get(iLines));
    choices = view.List().GetPossibleFilters(1);
  }
  NUVDialog window(nullptr, "LinksWindow", 0);
  NUVFecCombo combo(&window, "PointingDocumentFilter", 0);
  const int picked = choices.Size() / 2;  // a row from 0, the user's pick
  std::uint64_t allocations = 0;
  for (auto _ : ioState) {
    ioState.PauseTiming();
    combo.ClearLine();  // nothing chosen: the first SetFilters selects "All"
    ioState.ResumeTiming();
    NUVBenchAllocationScope scope;
    combo.SetFilters(choices);
    combo.SetSelect(picked, 0);
    combo.SetFilters(choices);
    allocations += scope.Calls();
  }
  if (combo.GetSelect() != picked || !(combo.GetSelectedFilter() == choices[picked + 1])) {
    ioState.SkipWithError("the second SetFilters did not keep the choice");
  }
  ioState.counters["rows"] = choices.Size();
  NUVBenchReportAllocations(ioState, allocations, 2.0 * choices.Size(), "row");
}

}  // namespace

void NUVBenchRegisterComboCases(const std::vector<int>& iSizes) {
  for (int lines : iSizes) {
    benchmark::RegisterBenchmark(
        NUVBenchName("6_ComboSetFilters", "library", lines).c_str(),
        [lines](benchmark::State& ioState) { SetFiltersCase(ioState, lines); })
        ->Unit(benchmark::kMillisecond);
  }
}
