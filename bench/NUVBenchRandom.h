// NUVBenchRandom: the benchmarks' own seeded generator (splitmix64), so that
// the same seed gives the same data with every compiler and standard library.
#pragma once

#include <cstdint>

class NUVBenchRandom {
 public:
  explicit NUVBenchRandom(std::uint64_t iSeed) : _State(iSeed) {}

  std::uint64_t Next() {
    std::uint64_t z = (_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number in [0, iBound), iBound > 0 (the slight bias of the modulo does
  // not matter for test data).
  std::uint32_t Below(std::uint32_t iBound) { return static_cast<std::uint32_t>(Next() % iBound); }

 private:
  std::uint64_t _State;
};
