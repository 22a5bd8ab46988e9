// The benchmark cases, registered at run time for the sizes chosen on the
// command line. Names read "<case>/<variant>/<lines>"; the variant "library"
// of a case is read against its lower bound ("limit", or "std_stable_sort").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace benchmark {
class State;
}

// Cases 1 to 4, their lower bounds, and the memory held after case 1.
void NUVBenchRegisterListCases(const std::vector<int>& iSizes);
// Case 5: QuickSort of the shown lines against std::stable_sort; case 2s:
// the sorts of case 2's clicks alone.
void NUVBenchRegisterSortCases(const std::vector<int>& iSizes);
// Case 10: a refresh sorted by a column whose every value is ranked, against
// the same refresh sorted by text.
void NUVBenchRegisterRankedSortCases(const std::vector<int>& iSizes);
// The rule's floor and the free limit of cases 1, 2 and the choices.
void NUVBenchRegisterFloorCases(const std::vector<int>& iSizes);
// Case 11: choices, rankings and a ranked sort of texts built to share the
// unkeyed text hash, against ordinary texts.
void NUVBenchRegisterFloodingCases(const std::vector<int>& iSizes);
// Case 6: the filter combo's SetFilters with the choices of column 1.
void NUVBenchRegisterComboCases(const std::vector<int>& iSizes);
// Case 7: the displayer's Highlight; case 8: QueryInterface on an adapter.
void NUVBenchRegisterComponentCases();
// Cases 1, 2 and 4 done by the peer toolkits, when the build has them.
void NUVBenchRegisterQtPeerCases(const std::vector<int>& iSizes);
void NUVBenchRegisterGtkPeerCases(const std::vector<int>& iSizes);

// The filter choices' cases: column 1 (N/20 distinct texts, 50,000 in a
// million lines), the status (4) and the element names (about 0.9 N).
struct NUVBenchChoicesCase {
  const char* name;
  int column;  // from 1
};
inline const std::vector<NUVBenchChoicesCase>& NUVBenchChoicesCases() {
  static const std::vector<NUVBenchChoicesCase> cases = {
      {"4_PossibleFilters", 1}, {"4f_PossibleFiltersFew", 4}, {"4m_PossibleFiltersMany", 5}};
  return cases;
}

// "<case>/<variant>/<lines>".
std::string NUVBenchName(const char* iCase, const char* iVariant, int iLines);

// Reports iAllocations, counted over the whole run, as counters: per
// iteration, and per iUnitsPerIteration units of work (named iUnitName,
// e.g. "cell") when that is not 0.
void NUVBenchReportAllocations(benchmark::State& ioState, std::uint64_t iAllocations,
                               double iUnitsPerIteration = 0, const char* iUnitName = nullptr);
