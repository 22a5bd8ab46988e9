#!/usr/bin/env bash
# Builds and runs every test: the normal build (g++), the sanitizer build
# (clang; AddressSanitizer + UndefinedBehaviorSanitizer + leaks), then the
# benchmark binary of the release preset once at its smallest size (no timing
# is judged), then every fuzz target for a bounded time (NUV_FUZZ_SECONDS each,
# 60 by default), and after the Linux stages the Windows x64 build (MinGW-w64
# g++) with its tests under Wine.
# Usage: scripts/test.sh [preset...]   (default: debug asan release fuzz windows)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export NUV_SETUP_DONE=1
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(debug asan release fuzz windows)
jobs=$(nproc 2>/dev/null || echo 2)
timings=()
for preset in "${presets[@]}"; do
  start=${SECONDS}
  if [ "${preset}" = windows ]; then
    scripts/test-windows.sh
  elif [ "${preset}" = release ]; then
    scripts/bench-smoke.sh
  elif [ "${preset}" = fuzz ]; then
    scripts/fuzz.sh "${NUV_FUZZ_SECONDS:-60}"
  else
    echo "=== ${preset}: configure and build"
    cmake --preset "${preset}" >/dev/null
    cmake --build --preset "${preset}" -j "${jobs}"
    echo "=== ${preset}: test"
    ctest --preset "${preset}" -j "${jobs}"
  fi
  timings+=("${preset}: $((SECONDS - start)) s")
done
echo "=== stage times: ${timings[*]}"
