// Case 10: UpdateVisu(1) sorted by column 5 (10f: column 4) with every
// distinct value of the column ranked, against the same refresh sorted by text, each a full sort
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

std::u16string Units(const NUVUnicodeString& iText) {
  return std::u16string(iText.Data() ? iText.Data() : u"",
                        static_cast<std::size_t>(iText.GetLengthInChar()));
}

// Ranks every value of the column, the empty text first, then the others in
// the reverse of the text order; gives each value's rank.
std::unordered_map<std::u16string, int> RankEveryValue(NUVFecMultiList& ioList, int iColumn) {
  const NUVListValNUVUnicodeString values = ioList.GetPossibleFilters(iColumn);
  std::unordered_map<std::u16string, int> ranks;
  ioList.SetOrderingPriority(iColumn, NUVUnicodeString(), 0);
  ranks[u""] = 0;
  for (int k = 2; k <= values.Size(); ++k) {
    const int priority = values.Size() - k + 1;
    ioList.SetOrderingPriority(iColumn, values[k], priority);
    ranks[Units(values[k])] = priority;
  }
  return ranks;
}

// Non-zero when the rows' column 5 follows the ranks (the missing value shows "-").
bool FollowsRanks(const NUVFecMultiList& iList, int iColumn,
                  const std::unordered_map<std::u16string, int>& iRanks) {
  int previous = -1;
  for (int r = 0; r < iList.GetLineCount(); ++r) {
    std::u16string text = Units(iList.GetColumnItem(iColumn - 1, r));
    if (text == u"-") text.clear();
    const auto found = iRanks.find(text);
    if (found == iRanks.end() || found->second < previous) return false;
    previous = found->second;
  }
  return true;
}

void RankedSortCase(benchmark::State& ioState, int iLines, int iColumn, bool iRanked) {
  NUVBenchListView view(NUVBenchDataSet::Get(iLines));
  NUVFecMultiList& list = view.List();
  std::unordered_map<std::u16string, int> ranks;
  if (iRanked) ranks = RankEveryValue(list, iColumn);
  list.SetOrderingColumn(iColumn);
  list.UpdateVisu(1);
  std::uint64_t allocations = 0;
  for (auto _ : ioState) {
    // Each timed refresh sorts in full: shown in the filter step's order
    // first, so that the sort cannot start from its last order.
    ioState.PauseTiming();
    list.SetOrderingColumn(0);
    list.UpdateVisu(1);
    list.SetOrderingColumn(iColumn);
    ioState.ResumeTiming();
    NUVBenchAllocationScope scope;
    list.UpdateVisu(1);
    allocations += scope.Calls();
  }
  if (iRanked && !FollowsRanks(list, iColumn, ranks))
    ioState.SkipWithError("rows do not follow the ranks");
  ioState.counters["rows"] = list.GetLineCount();
  ioState.counters["ranked"] = static_cast<double>(ranks.size());
  NUVBenchReportAllocations(ioState, allocations);
}

}  // namespace

void NUVBenchRegisterRankedSortCases(const std::vector<int>& iSizes) {
  // Column 5, element names (mostly distinct, some empty): a large record;
  // column 4, the status: a record of four values and the empty text.
  const struct {
    const char* name;
    int column;
  } cases[] = {{"10_RankedSort", 5}, {"10f_RankedSortFew", 4}};
  for (const auto& ranked : cases) {
    for (int lines : iSizes) {
      const int column = ranked.column;
      benchmark::RegisterBenchmark(NUVBenchName(ranked.name, "library", lines).c_str(),
                                   [lines, column](benchmark::State& ioState) {
                                     RankedSortCase(ioState, lines, column, true);
                                   })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(NUVBenchName(ranked.name, "unranked", lines).c_str(),
                                   [lines, column](benchmark::State& ioState) {
                                     RankedSortCase(ioState, lines, column, false);
                                   })
          ->Unit(benchmark::kMillisecond);
    }
  }
}
