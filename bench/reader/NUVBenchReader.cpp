// nuv-bench-reader: the links reader's time on one file at 1, 2, 4 and 8
// threads, in one run:
//   nuv-bench-reader FILE [ROUNDS [THREADS...]]
// The file is read from memory (its bytes once read), so that the disk does
// not count. The thread counts are interleaved, ROUNDS rounds (5 by
// default); each count's best time is kept, and its speed-up against one
// thread printed, with the machine's processors and load. THREADS replaces
// the counts measured (the first is the one the others are compared with);
// NUV_BENCH_STRETCH_KIB=N reads in stretches of N KiB instead of the
// reader's own.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "NUVLinksCsvReader.h"
#include "NUVLinksTable.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: nuv-bench-reader FILE [ROUNDS]\n", stderr);
    return 2;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    std::fprintf(stderr, "nuv-bench-reader: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string load = "?";
  std::ifstream loadavg("/proc/loadavg");
  std::getline(loadavg, load);
  std::printf("file %s: %zu bytes; %u processors, %u available to the reader; load %s\n", argv[1],
              bytes.size(), std::thread::hardware_concurrency(),
              NUVLinksCsvReader::AvailableThreads(), load.c_str());

  std::vector<unsigned> counts{1, 2, 4, 8};
  if (argc > 3) counts.clear();
  for (int i = 3; i < argc; ++i)
    counts.push_back(static_cast<unsigned>(std::max(1, std::atoi(argv[i]))));
  std::vector<double> best(counts.size(), 1e300);
  int rows = 0;
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
      NUVLinksCsvReader reader;
      reader.SetThreadCount(counts[i]);
      if (const char* stretch = std::getenv("NUV_BENCH_STRETCH_KIB")) {
        reader.SetStretchBytes(static_cast<std::size_t>(std::atol(stretch)) << 10);
      }
      const auto start = std::chrono::steady_clock::now();
      NUVLinksTable table;
      if (auto error = reader.ReadText(bytes, argv[1], table)) {
        std::fprintf(stderr, "%s\n", error->ToString().c_str());
        return 1;
      }
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      rows = table.GetRowCount();
      best[i] = std::min(best[i], took.count());
    }
  }
  std::printf("%d rows, best of %d interleaved rounds:\n", rows, rounds);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    std::printf("  %u thread%s: %8.1f ms, %.2fx the speed on %u\n", counts[i],
                counts[i] == 1 ? " " : "s", best[i], best[0] / best[i], counts[0]);
  }
  return 0;
}
