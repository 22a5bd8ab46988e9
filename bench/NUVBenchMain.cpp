// nuv-bench: runs the benchmark cases of the list widgets, the displayer and
// the adapter. Its own options come before Google Benchmark's:
//   --lines=N[,N...]   sizes to run (default 1000,10000,100000,1000000; with
//                      --data, the number of rows of the file)
//   --data=FILE        lines from a CSV file (header row, five columns)
//                      instead of the seeded generator
//   --seed=S           the generator's seed
//   --write-csv=FILE   writes the generated rows of --lines=N (default
//                      1000000) as CSV and stops
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "NUVBenchCases.h"
#include "NUVBenchCsv.h"
#include "NUVBenchDataSet.h"
#include "NUVBenchRatioReporter.h"

namespace {

// Splits the command line between this program and Google Benchmark, then either writes a CSV file
// and stops or registers and runs the cases. Options taken here are removed from argv, so the
// library sees only the rest. Sizes are settled and checked against the data file before
// registration, which uses them, and registration comes before the run.
bool TakeValue(const char* iArgument, const char* iName, std::string& oValue) {
  const std::size_t length = std::strlen(iName);
  if (std::strncmp(iArgument, iName, length) != 0 || iArgument[length] != '=') return false;
  oValue = iArgument + length + 1;
  return true;
}

// Fails on the first bad item, leaving the sizes read before it in oSizes.
bool ParseSizes(const std::string& iText, std::vector<int>& oSizes) {
  oSizes.clear();
  std::size_t start = 0;
  // The <= lets a trailing comma yield one last empty item, which is refused: "1000," gives "1000"
  // and then "".
  while (start <= iText.size()) {
    const std::size_t end = iText.find(',', start);
    const std::string item = iText.substr(start, end == std::string::npos ? end : end - start);
    char* rest = nullptr;
    const long value = std::strtol(item.c_str(), &rest, 10);
    // The upper limit keeps the cast to int in range, and also refuses the clamped value strtol
    // gives for a number too large for long.
    if (item.empty() || *rest != '\0' || value < 1 || value > 100000000) return false;
    oSizes.push_back(static_cast<int>(value));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return !oSizes.empty();
}

int Fail(const std::string& iMessage) {
  std::fprintf(stderr, "nuv-bench: %s\n", iMessage.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  NUVBenchOptions options;
  std::string csvOut, sizesText;
  bool consoleFormat = true;
  // Our options are taken out; the rest goes to Google Benchmark.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string value;
    if (TakeValue(argv[i], "--lines", sizesText)) continue;
    if (TakeValue(argv[i], "--data", options.dataFile)) continue;
    if (TakeValue(argv[i], "--write-csv", csvOut)) continue;
    if (TakeValue(argv[i], "--seed", value)) {
      options.seed = std::strtoull(value.c_str(), nullptr, 10);
      continue;
    }
    // Only looked at, not taken: the argument stays in argv because the library needs it too.
    if (TakeValue(argv[i], "--benchmark_format", value) && value != "console")
      consoleFormat = false;
    argv[kept++] = argv[i];
  }
  argc = kept;
  // Keeps argv ended by a null pointer, as main received it; kept never exceeds the old argc, so
  // the slot exists.
  argv[argc] = nullptr;

  if (!sizesText.empty() && !ParseSizes(sizesText, options.sizes)) {
    return Fail("--lines takes sizes from 1 on, separated by commas");
  }

  if (!csvOut.empty()) {
    // Only the first size counts here; any others given in --lines are ignored.
    const int lines = options.sizes.empty() ? 1000000 : options.sizes.front();
    std::string error;
    if (!NUVBenchWriteCsv(csvOut, NUVBenchLinkTable::Generate(lines, options.seed), error)) {
      return Fail(error);
    }
    std::printf("%d lines written to %s\n", lines, csvOut.c_str());
    return 0;
  }

  NUVBenchDataSet::Configure(options);
  if (options.sizes.empty()) {
    if (const NUVBenchLinkTable* file = NUVBenchDataSet::FileTable()) {
      // A file without rows gives size 0, which the check below refuses.
      options.sizes.push_back(static_cast<int>(file->rows.size()));
    } else {
      options.sizes = {1000, 10000, 100000, 1000000};
    }
  }
  if (const NUVBenchLinkTable* file = NUVBenchDataSet::FileTable()) {
    for (int lines : options.sizes) {
      if (static_cast<std::size_t>(lines) > file->rows.size() || lines < 1) {
        return Fail("the data file has " + std::to_string(file->rows.size()) +
                    " rows, fewer than " + std::to_string(lines));
      }
    }
  }

  NUVBenchRegisterListCases(options.sizes);
  NUVBenchRegisterSortCases(options.sizes);
  NUVBenchRegisterRankedSortCases(options.sizes);
  NUVBenchRegisterFloorCases(options.sizes);
  NUVBenchRegisterFloodingCases(options.sizes);
  NUVBenchRegisterComboCases(options.sizes);
  NUVBenchRegisterComponentCases();
#ifdef NUV_BENCH_QT_PEERS
  NUVBenchRegisterQtPeerCases(options.sizes);
#endif
#ifdef NUV_BENCH_GTK_PEERS
  NUVBenchRegisterGtkPeerCases(options.sizes);
#endif

  // Removes the flags the library knows from argv; whatever is left after that is an unknown
  // argument and ends the program.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (consoleFormat) {
    // Colour codes are written only to a terminal, so output sent to a file or a pipe stays plain
    // text.
    NUVBenchRatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                         : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    // For another format the library picks its own reporter, and the ratio tables are not printed
    // into that output.
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}
