// Case 10: UpdateVisu(1) sorted by column 5 with every distinct value of the
// column ranked, against the same refresh sorted by text, each a full sort
// from the filter step's order. The ranking puts
// the values in the reverse of their text order, so the ranked rows come out
// descending; the check restates the ranking rule (two ranked values compare
// by rank) on its own table of ranks.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "NUVBenchAllocationCounter.h"
#include "NUVBenchCases.h"
#include "NUVBenchDataSet.h"
#include "NUVBenchListView.h"
#include "NUVListValNUVUnicodeString.h"

namespace {

constexpr int kRankedColumn = 5;  // element names: mostly distinct, some empty

std::u16string Units(const NUVUnicodeString& iText) {
  return std::u16string(iText.Data() ? iText.Data() : u"",
                        static_cast<std::size_t>(iText.GetLengthInChar()));
}

// Ranks every value of the column, the empty text first, then the others in
// the reverse of the text order; gives each value's rank.
std::unordered_map<std::u16string, int> RankEveryValue(NUVFecMultiList& ioList) {
  const NUVListValNUVUnicodeString values = ioList.GetPossibleFilters(kRankedColumn);
  std::unordered_map<std::u16string, int> ranks;
  ioList.SetOrderingPriority(kRankedColumn, NUVUnicodeString(), 0);
  ranks[u""] = 0;
  for (int k = 2; k <= values.Size(); ++k) {
    const int priority = values.Size() - k + 1;
    ioList.SetOrderingPriority(kRankedColumn, values[k], priority);
    ranks[Units(values[k])] = priority;
  }
  return ranks;
}

// Non-zero when the rows' column 5 follows the ranks (the missing value shows "-").
bool FollowsRanks(const NUVFecMultiList& iList,
                  const std::unordered_map<std::u16string, int>& iRanks) {
  int previous = -1;
  for (int r = 0; r < iList.GetLineCount(); ++r) {
    std::u16string text = Units(iList.GetColumnItem(kRankedColumn - 1, r));
    if (text == u"-") text.clear();
    const auto found = iRanks.find(text);
    if (found == iRanks.end() || found->second < previous) return false;
    previous = found->second;
  }
  return true;
}

void RankedSortCase(benchmark::State& ioState, int iLines, bool iRanked) {
  NUVBenchListView view(NUVBenchDataSet::Get(iLines));
  NUVFecMultiList& list = view.List();
  std::unordered_map<std::u16string, int> ranks;
  if (iRanked) ranks = RankEveryValue(list);
  list.SetOrderingColumn(kRankedColumn);
  list.UpdateVisu(1);
  std::uint64_t allocations = 0;
  for (auto _ : ioState) {
    // Each timed refresh sorts in full: shown in the filter step's order
    // first, so that the sort cannot start from its last order.
    ioState.PauseTiming();
    list.SetOrderingColumn(0);
    list.UpdateVisu(1);
    list.SetOrderingColumn(kRankedColumn);
    ioState.ResumeTiming();
    NUVBenchAllocationScope scope;
    list.UpdateVisu(1);
    allocations += scope.Calls();
  }
  if (iRanked && !FollowsRanks(list, ranks)) ioState.SkipWithError("rows do not follow the ranks");
  ioState.counters["rows"] = list.GetLineCount();
  ioState.counters["ranked"] = static_cast<double>(ranks.size());
  NUVBenchReportAllocations(ioState, allocations);
}

}  // namespace

void NUVBenchRegisterRankedSortCases(const std::vector<int>& iSizes) {
  for (int lines : iSizes) {
    benchmark::RegisterBenchmark(
        NUVBenchName("10_RankedSort", "library", lines).c_str(),
        [lines](benchmark::State& ioState) { RankedSortCase(ioState, lines, true); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        NUVBenchName("10_RankedSort", "unranked", lines).c_str(),
        [lines](benchmark::State& ioState) { RankedSortCase(ioState, lines, false); })
        ->Unit(benchmark::kMillisecond);
  }
}
