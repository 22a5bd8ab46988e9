// The ratio table printed after the runs.
#include "NUVBenchRatioReporter.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <set>

namespace {

// Keeps one figure per benchmark name as results are reported, then prints tables that divide the
// library's CPU time by that of other variants of the same case. Everything is joined by names of
// the form case/variant/lines: ReportRuns stores under them, FigureName rebuilds them for exact
// lookups, and the peer and floor tables match their beginning and end. A figure that was not run
// leaves its table line out, and a heading is printed only with the first line of its table, so a
// filtered run prints no empty tables. Targets affect the printed verdict only.
struct Target {
  const char* caseName;
  const char* reference;  // the variant read against
  double ratio;           // at a million lines; 0: no target, shown for information
  double smallerRatio;    // from kSmallestJudged lines to below a million; 0: not judged
};

// The case and reference names must match the registered benchmark names exactly; a name that
// differs finds no figure and its line is silently left out.
const Target kTargets[] = {{"1_FilterSortRefill", "limit", 1.1, 1.3},
                           {"2_HeaderClicks", "limit", 1.3, 0},
                           {"3_Refill", "limit", 0, 0},
                           {"4_PossibleFilters", "limit", 1.2, 0},
                           {"5_SortShown", "std_stable_sort", 1.2, 0},
                           {"10_RankedSort", "unranked", 1.3, 1.3},
                           {"10f_RankedSortFew", "unranked", 1.3, 1.3}};

// Bytes per line, judged at every size for which the held bytes were measured, unlike the time
// ratios.
constexpr double kHeldBytesTarget = 64;

// The targets are set at a million lines, and some from 10,000 lines on;
// elsewhere a ratio is shown for information only.
constexpr int kJudgedFromLines = 1000000;
constexpr int kSmallestJudged = 10000;

// The target of iTarget at iLines lines; 0 when none.
double TargetAt(const Target& iTarget, int iLines) {
  // For 1_FilterSortRefill, 1,000,000 lines give 1.1, 10,000 to 999,999 give 1.3, and 9,999 give
  // 0, so no verdict.
  if (iLines >= kJudgedFromLines) return iTarget.ratio;
  return iLines >= kSmallestJudged ? iTarget.smallerRatio : 0;
}

// The cases that the peer toolkits do too, and the ratio to the best peer
// that the library aims at (0: shown for information), at every size.
const Target kPeerTargets[] = {
    {"1_FilterSortRefill", nullptr, 0, 0},        {"2_HeaderClicks", nullptr, 0.3, 0.3},
    {"2s_ClickSorts", nullptr, 1.0, 1.0},         {"4_PossibleFilters", nullptr, 0.8, 0.8},
    {"4f_PossibleFiltersFew", nullptr, 0.8, 0.8}, {"4m_PossibleFiltersMany", nullptr, 0.8, 0.8}};

// The cases read against the rule's floor (target: at most 1.0 at every
// size) and the free limit (for information).
const char* const kFloorCases[] = {"1_FilterSortRefill", "2_HeaderClicks", "4_PossibleFilters",
                                   "4f_PossibleFiltersFew", "4m_PossibleFiltersMany"};
constexpr double kFloorTarget = 1.0;

// The colliding texts against the ordinary ones (target: at most 5).
const char* const kFloodCases[] = {"11a_FloodChoices", "11b_FloodRanking", "11c_FloodRankedSort"};
constexpr double kFloodTarget = 5.0;

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool IsPeerVariant(const std::string& iVariant) {
  return iVariant.rfind("qt_", 0) == 0 || iVariant.rfind("gtk_", 0) == 0;
}

// A label for the tables only. The ratios divide the times as reported, without conversion, so the
// variants of one case must be registered with the same unit.
const char* UnitName(benchmark::TimeUnit iUnit) {
  switch (iUnit) {
    case benchmark::kNanosecond:
      return "ns";
    case benchmark::kMicrosecond:
      return "us";
    case benchmark::kMillisecond:
      return "ms";
    case benchmark::kSecond:
      return "s";
  }
  return "";
}

// iFormat must hold exactly one conversion for a double; a result over 63 characters is cut.
std::string Format(const char* iFormat, double iValue) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, iFormat, iValue);
  return buffer;
}

// "<case>/<variant>/<lines>", the name a run is kept under. Built by
// appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "literal" +
// std::string.
std::string FigureName(const char* iCase, const char* iVariant, int iLines) {
  std::string name = iCase;
  name += '/';
  name += iVariant;
  name += '/';
  name += std::to_string(iLines);
  return name;
}

}  // namespace

// Called as results arrive, possibly several times for one name, so each call merges into the
// figure already held.
void NUVBenchRatioReporter::ReportRuns(const std::vector<Run>& iRuns) {
  benchmark::ConsoleReporter::ReportRuns(iRuns);
  for (const Run& run : iRuns) {
    // A failed run has no time worth comparing; skipping it keeps it from standing as the fastest.
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    Figure& figure = _Figures[run.run_name.function_name];
    // The thread's own CPU time: on a shared machine the wall time also
    // counts the time the thread waited for a core. Of several repetitions
    // the fastest is kept, the one least slowed by the others' work; the
    // median stands in only when the repetitions themselves are not reported
    // (--benchmark_report_aggregates_only).
    const double time = run.GetAdjustedCPUTime();
    // A median gives way to any single run, while a single run gives way only to a faster one.
    // Repetitions of 12, 10 and 11 leave 10, and their median of 11 is then ignored because
    // fromRun is set.
    if (median ? figure.fromRun : (figure.fromRun && figure.time <= time)) continue;
    figure.time = time;
    figure.unit = UnitName(run.time_unit);
    figure.fromRun = !median;
    // The counters are replaced together with the time, so that both describe the same run.
    figure.counters.clear();
    for (const auto& counter : run.counters) figure.counters[counter.first] = counter.second.value;
  }
}

// Prints a line for each peer variant found, then, where a target applies, a verdict against the
// fastest of them.
void NUVBenchRatioReporter::PrintPeerRatios(std::ostream& ioOut, const std::set<int>& iSizes) {
  bool header = false;
  for (const Target& target : kPeerTargets) {
    for (int lines : iSizes) {
      const auto library = _Figures.find(FigureName(target.caseName, "library", lines));
      if (library == _Figures.end()) continue;
      const std::string prefix = std::string(target.caseName) + '/';
      const std::string suffix = '/' + std::to_string(lines);
      double best = 0;
      for (const auto& entry : _Figures) {
        const std::string& name = entry.first;
        // The length test keeps the prefix and suffix from overlapping and the subtraction from
        // wrapping below zero. The slash that begins the suffix matters: "/1000" does not match a
        // name that ends in "/11000".
        if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
          continue;
        }
        const std::string variant =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // The time is a divisor below, so a zero is left out. This also leaves 0 free to mean that
        // no peer has been found yet.
        if (!IsPeerVariant(variant) || entry.second.time <= 0) continue;
        if (!header) {
          ioOut << "\nLibrary against the peer toolkits, same run (CPU time):\n";
          ioOut << "case                    lines  peer                  library         peer  "
                   "ratio\n";
          header = true;
        }
        char line[256];
        std::snprintf(line, sizeof line, "%-20s %8d  %-18s %10.3f %-2s %9.3f %-2s %6.2f\n",
                      target.caseName, lines, variant.c_str(), library->second.time,
                      library->second.unit.c_str(), entry.second.time, entry.second.unit.c_str(),
                      library->second.time / entry.second.time);
        ioOut << line;
        if (best == 0 || entry.second.time < best) best = entry.second.time;
      }
      // Below 10,000 lines TargetAt gives 0, so the peers are listed there without a verdict, as
      // they are for a case whose target is 0.
      if (best <= 0 || TargetAt(target, lines) <= 0) continue;
      const double ratio = library->second.time / best;
      char line[160];
      std::snprintf(line, sizeof line,
                    "%-20s %8d  against the best peer: %.2f (target <=%.1f: %s)\n", target.caseName,
                    lines, ratio, TargetAt(target, lines),
                    ratio <= TargetAt(target, lines) ? "met" : "NOT met");
      ioOut << line;
    }
  }
}

// The smallest time among the variants of iCase whose names start with iPrefix, at iLines lines.
// Returns 0 and leaves oVariant as it was when none matches.
double NUVBenchRatioReporter::Fastest(const std::string& iCase, const std::string& iPrefix,
                                      int iLines, std::string& oVariant) const {
  const std::string prefix = iCase + '/' + iPrefix;
  const std::string suffix = '/' + std::to_string(iLines);
  double best = 0;
  for (const auto& entry : _Figures) {
    const std::string& name = entry.first;
    if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        entry.second.time <= 0) {
      continue;
    }
    if (best == 0 || entry.second.time < best) {
      best = entry.second.time;
      // Cuts off the case with its slash and the size with its slash; the variant keeps iPrefix,
      // so a floor is shown with its "floor_".
      oVariant = name.substr(iCase.size() + 1, name.size() - iCase.size() - 1 - suffix.size());
    }
  }
  return best;
}

void NUVBenchRatioReporter::PrintFloorRatios(std::ostream& ioOut, const std::set<int>& iSizes) {
  bool header = false;
  for (const char* caseName : kFloorCases) {
    for (int lines : iSizes) {
      const auto library = _Figures.find(FigureName(caseName, "library", lines));
      if (library == _Figures.end()) continue;
      std::string floorName, freeName;
      const double floor = Fastest(caseName, "floor_", lines, floorName);
      const double free = Fastest(caseName, "free_", lines, freeName);
      // The floor is required because it is the divisor and the verdict rests on it. The free
      // limit is optional: without one, its time and its ratio are both printed as 0.
      if (floor <= 0) continue;
      if (!header) {
        ioOut << "\nLibrary against the rule's floor and the free limit, same run (CPU time):\n";
        ioOut << "case                      lines    library  floor (fastest)                ratio"
                 "  target      free limit  ratio\n";
        header = true;
      }
      const double ratio = library->second.time / floor;
      char line[320];
      std::snprintf(line, sizeof line,
                    "%-24s %8d %10.3f %9.3f %-22s %5.2f  <=%.1f %-7s %9.3f %6.2f\n", caseName,
                    lines, library->second.time, floor, floorName.c_str(), ratio, kFloorTarget,
                    ratio <= kFloorTarget ? "met" : "NOT met", free,
                    free > 0 ? library->second.time / free : 0.0);
      ioOut << line;
    }
  }
}

void NUVBenchRatioReporter::PrintFloodRatios(std::ostream& ioOut, const std::set<int>& iSizes) {
  bool header = false;
  for (const char* caseName : kFloodCases) {
    for (int lines : iSizes) {
      const auto colliding = _Figures.find(FigureName(caseName, "colliding", lines));
      const auto ordinary = _Figures.find(FigureName(caseName, "ordinary", lines));
      // Both variants must have run at this size, since the ratio says how much slower the
      // colliding texts are than the ordinary ones.
      if (colliding == _Figures.end() || ordinary == _Figures.end() || ordinary->second.time <= 0) {
        continue;
      }
      if (!header) {
        ioOut << "\nTexts built to share the unkeyed hash against ordinary ones (CPU time):\n";
        header = true;
      }
      const double ratio = colliding->second.time / ordinary->second.time;
      char line[200];
      std::snprintf(line, sizeof line, "%-22s %8d %10.3f %10.3f %6.2f  <=%.0f %s\n", caseName,
                    lines, colliding->second.time, ordinary->second.time, ratio, kFloodTarget,
                    ratio <= kFloodTarget ? "met" : "NOT met");
      ioOut << line;
    }
  }
}

// Runs once all results are in, which the tables need because a library run and its reference may
// be reported in either order.
void NUVBenchRatioReporter::Finalize() {
  std::ostream& out = GetOutputStream();
  // A set, so that each size is visited once and the lines of a case come out in ascending size.
  std::set<int> sizes;
  for (const auto& entry : _Figures) {
    const std::string& name = entry.first;
    // The size is the text after the last slash. Without a slash, npos + 1 wraps to 0 and the
    // whole name is read; text that does not start with a number gives 0, which adds a line only
    // if some name ends in "/0".
    sizes.insert(std::atoi(name.substr(name.rfind('/') + 1).c_str()));
  }
  bool header = false;
  for (const Target& target : kTargets) {
    for (int lines : sizes) {
      const auto library = _Figures.find(FigureName(target.caseName, "library", lines));
      const auto bound = _Figures.find(FigureName(target.caseName, target.reference, lines));
      if (library == _Figures.end() || bound == _Figures.end() || bound->second.time <= 0) continue;
      if (!header) {
        out << "\nLibrary against its lower bound, same run (CPU time):\n";
        out << "case                    lines      library        bound    ratio  target\n";
        header = true;
      }
      const double ratio = library->second.time / bound->second.time;
      std::string verdict = "-";
      // A target of 0 leaves the verdict "-". Otherwise, at a million lines, 15 ms against 12 ms
      // is 1.25: met for 2_HeaderClicks (1.3), not met for 5_SortShown (1.2).
      if (target.ratio > 0) {
        const double wanted = TargetAt(target, lines);
        if (wanted <= 0) {
          // Shows the target for a million lines, as there is none for this size.
          verdict = Format("<=%.1f ", target.ratio) + "not judged at this size";
        } else {
          verdict = Format("<=%.1f ", wanted) + (ratio <= wanted ? "met" : "NOT met");
        }
      }
      char line[256];
      std::snprintf(line, sizeof line, "%-20s %8d %10.3f %-2s %9.3f %-2s %6.2f  %s\n",
                    target.caseName, lines, library->second.time, library->second.unit.c_str(),
                    bound->second.time, bound->second.unit.c_str(), ratio, verdict.c_str());
      out << line;
    }
  }
  PrintPeerRatios(out, sizes);
  PrintFloorRatios(out, sizes);
  PrintFloodRatios(out, sizes);
  for (int lines : sizes) {
    const auto held = _Figures.find(FigureName("9_HeldBytes", "library", lines));
    if (held == _Figures.end()) continue;
    // This figure comes from a counter of the run and not from its time, so a run without that
    // counter is passed over.
    const auto bytes = held->second.counters.find("held_bytes/line");
    if (bytes == held->second.counters.end()) continue;
    char line[160];
    std::snprintf(line, sizeof line,
                  "bytes held per line by the list and the toolkit after case 1, %d lines: "
                  "%.1f (target <=%.0f: %s)\n",
                  lines, bytes->second, kHeldBytesTarget,
                  bytes->second <= kHeldBytesTarget ? "met" : "NOT met");
    out << line;
  }
  benchmark::ConsoleReporter::Finalize();
}
