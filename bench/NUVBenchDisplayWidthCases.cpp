// A cell cut to the width of a terminal column: the cost of a huge text must
// be that of a short one, since only what shows is read. The whole-text
// conversion beside it is what a drawing that reads every cell whole costs.
#include <benchmark/benchmark.h>

#include <string>

#include "NUVDisplayWidth.h"
#include "NUVUnicodeString.h"

namespace {

constexpr int kColumns = 40;

const NUVUnicodeString& Text(std::size_t iBytes) {
  static const NUVUnicodeString huge(std::string(100u << 20, 'x'));
  static const NUVUnicodeString small(std::string(kColumns * 2, 'x'));
  return iBytes > 1000 ? huge : small;
}

void FitCase(benchmark::State& ioState) {
  const NUVUnicodeString& text = Text(static_cast<std::size_t>(ioState.range(0)));
  for (auto _ : ioState) {
    benchmark::DoNotOptimize(NUVDisplayWidth::Fit(text, kColumns));
  }
}

void WholeTextCase(benchmark::State& ioState) {
  const NUVUnicodeString& text = Text(static_cast<std::size_t>(ioState.range(0)));
  for (auto _ : ioState) benchmark::DoNotOptimize(text.ConvertToUTF8());
}

BENCHMARK(FitCase)->Name("NUVDisplayWidth/Fit")->Arg(80)->Arg(100 << 20);
BENCHMARK(WholeTextCase)
    ->Name("NUVDisplayWidth/WholeTextToUTF8")
    ->Arg(80)
    ->Arg(100 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
