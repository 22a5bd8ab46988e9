// What the cases share: names and allocation counters.
#include "NUVBenchCases.h"

#include <benchmark/benchmark.h>

#include "NUVBenchAllocationCounter.h"

// The parts are joined with slashes: "7_Highlight", "library" and 100000 give
// "7_Highlight/library/100000".
std::string NUVBenchName(const char* iCase, const char* iVariant, int iLines) {
  return std::string(iCase) + "/" + iVariant + "/" + std::to_string(iLines);
}

void NUVBenchReportAllocations(benchmark::State& ioState, std::uint64_t iAllocations,
                               double iUnitsPerIteration, const char* iUnitName) {
  // Without the hook each count is 0, and a reported 0 would read as a region that allocates
  // nothing.
  if (!NUVBenchAllocationCounter::Enabled()) return;
  const double iterations = static_cast<double>(ioState.iterations());
  if (iterations <= 0) return;
  const double perIteration = static_cast<double>(iAllocations) / iterations;
  ioState.counters["allocs"] = perIteration;
  if (iUnitsPerIteration > 0 && iUnitName) {
    // With 200,000 allocations over 2 iterations of 100,000 calls, "allocs" is 100,000 and
    // "allocs/call" is 1.
    ioState.counters[std::string("allocs/") + iUnitName] = perIteration / iUnitsPerIteration;
  }
}
