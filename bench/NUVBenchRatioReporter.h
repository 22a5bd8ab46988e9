// NUVBenchRatioReporter: the console report, followed by a table that reads
// each library case against its lower bound of the same run, with the
// targets, then against each peer toolkit of the same run, and the bytes held per line after
// case 1.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class NUVBenchRatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit NUVBenchRatioReporter(OutputOptions iOptions) : benchmark::ConsoleReporter(iOptions) {}

  void ReportRuns(const std::vector<Run>& iRuns) override;
  void Finalize() override;

 private:
  // Each library case that the peers do too, against each peer and the best.
  void PrintPeerRatios(std::ostream& ioOut, const std::set<int>& iSizes);
  // Each library case against the rule's floor and the free limit.
  void PrintFloorRatios(std::ostream& ioOut, const std::set<int>& iSizes);
  // The colliding texts against the ordinary ones.
  void PrintFloodRatios(std::ostream& ioOut, const std::set<int>& iSizes);
  // The fastest variant of iCase at iLines whose name starts with iPrefix:
  // its time, 0 when there is none; its name in oVariant.
  double Fastest(const std::string& iCase, const std::string& iPrefix, int iLines,
                 std::string& oVariant) const;

  struct Figure {
    double time = 0;  // per iteration, in the run's unit
    std::string unit;
    bool fromRun = false;  // from a run (the fastest repetition), not from the median
    std::map<std::string, double> counters;
  };
  // Keyed by "<case>/<variant>/<lines>".
  std::map<std::string, Figure> _Figures;
};
