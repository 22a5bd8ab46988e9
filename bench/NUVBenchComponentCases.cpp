// Case 7: the displayer shows 100,000 objects one after the other (each
// Highlight takes the previous one out); case 8: NUVIExternalLink asked of an
// adapter and released, 1,000,000 times.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "NUVBenchAllocationCounter.h"
#include "NUVBenchCases.h"
#include "NUVBenchModelObject.h"
#include "NUVFecDisplayer.h"
#include "NUVFecExternalLink.h"
#include "NUVFrmEditor.h"
#include "NUVHSO.h"
#include "NUVIExternalLink.h"

namespace {

constexpr int kHighlights = 100000;
constexpr int kQueries = 1000000;

// The time of one call, read from the run's total.
benchmark::Counter PerCall(int iCallsPerIteration) {
  // The first flag multiplies the count by the iterations and divides it by the run's time; the
  // second inverts that rate into seconds per call. With 100,000 calls, 10 iterations and 0.1 s,
  // the rate is 10,000,000 per second and the counter reads 100 ns.
  return benchmark::Counter(iCallsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

// A current editor with a highlight set, for the life of the object.
class CurrentEditor {
 public:
  CurrentEditor() : _Editor(new NUVFrmEditor) {
    NUVHSO* set = new NUVHSO;
    _Editor->SetHSO(set);
    // Drops the reference from new; Set() reaches the set through the editor from here on.
    set->Release();
    NUVFrmEditor::SetCurrentEditor(_Editor);
  }
  ~CurrentEditor() {
    // Cleared before the release, so that the current editor does not name an object this class
    // has given up.
    NUVFrmEditor::SetCurrentEditor(nullptr);
    _Editor->Release();
  }
  // A copy would release the editor's single reference a second time.
  CurrentEditor(const CurrentEditor&) = delete;
  CurrentEditor& operator=(const CurrentEditor&) = delete;
  NUVHSO* Set() const { return _Editor->GetHSO(); }

 private:
  NUVFrmEditor* _Editor;  // holds one reference
};

void HighlightCase(benchmark::State& ioState) {
  CurrentEditor editor;
  std::vector<NUVBaseUnknown_var> objects;
  objects.reserve(kHighlights);
  for (int k = 0; k < kHighlights; ++k) {
    NUVBenchModelObject* object = new NUVBenchModelObject;
    objects.emplace_back(object);
    // The vector's reference keeps the object for the whole run, so the timed loop neither makes
    // nor destroys model objects.
    object->Release();
  }
  // Declared after the editor and the objects, so it is destroyed before them.
  NUVFecDisplayer displayer(NUVFecDisplayer::HighlightSO);
  const NUVPathElement* noContext = nullptr;
  std::uint64_t allocations = 0;
  HRESULT failed = S_OK;
  for (auto _ : ioState) {
    NUVBenchAllocationScope scope;
    for (const NUVBaseUnknown_var& object : objects) {
      // From the second iteration on, the first call takes out the last object of the iteration
      // before, so it does the same work as the others.
      const HRESULT hr = displayer.Highlight(object.Get(), noContext);
      // Only noted here: the run goes on, and the error is reported once after the loop.
      if (FAILED(hr)) failed = hr;
    }
    allocations += scope.Calls();
  }
  // Each call replaces the object shown before, so after 100,000 calls just the last one may
  // remain. The size must be read before Unlight below.
  if (FAILED(failed) || editor.Set()->GetSize() != 1) {
    ioState.SkipWithError("Highlight failed or left more than one element shown");
  }
  displayer.Unlight();
  ioState.counters["per_call"] = PerCall(kHighlights);
  NUVBenchReportAllocations(ioState, allocations, kHighlights, "call");
}

void QueryInterfaceCase(benchmark::State& ioState) {
  NUVFecExternalLink* adapter = new NUVFecExternalLink(nullptr, 0);
  if (!adapter) {
    ioState.SkipWithError("no adapter");
    return;
  }
  std::uint64_t allocations = 0;
  int missing = 0;
  for (auto _ : ioState) {
    NUVBenchAllocationScope scope;
    for (int k = 0; k < kQueries; ++k) {
      void* link = nullptr;
      // A successful query hands back a reference of its own. The Release below balances it;
      // without that, the adapter's count would grow by 1,000,000 in each iteration.
      if (FAILED(adapter->QueryInterface(IID_NUVIExternalLink, &link)) || !link) {
        ++missing;
        continue;
      }
      static_cast<NUVBaseUnknown*>(link)->Release();
    }
    allocations += scope.Calls();
  }
  adapter->Release();
  if (missing) ioState.SkipWithError("the adapter did not answer NUVIExternalLink");
  ioState.counters["per_call"] = PerCall(kQueries);
  NUVBenchReportAllocations(ioState, allocations, kQueries, "call");
}

}  // namespace

void NUVBenchRegisterComponentCases() {
  // The last part of these two names is the number of calls per iteration, not a number of lines.
  benchmark::RegisterBenchmark(NUVBenchName("7_Highlight", "library", kHighlights).c_str(),
                               HighlightCase)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(NUVBenchName("8_QueryInterface", "library", kQueries).c_str(),
                               QueryInterfaceCase)
      ->Unit(benchmark::kMillisecond);
}
