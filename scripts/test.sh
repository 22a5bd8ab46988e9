#!/usr/bin/env bash
# Builds and runs every test: the normal build (g++) and the
# sanitizer build (clang; AddressSanitizer + UndefinedBehaviorSanitizer + leaks).
# Usage: scripts/test.sh [preset...]   (default: debug asan)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(debug asan)
jobs=$(nproc 2>/dev/null || echo 2)
for preset in "${presets[@]}"; do
  echo "=== ${preset}: configure and build"
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
  echo "=== ${preset}: test"
  ctest --preset "${preset}" -j "${jobs}"
done
