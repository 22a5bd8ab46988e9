#!/usr/bin/env bash
# Builds the Windows x64 build (MinGW-w64) and runs every test under Wine,
# headless, in a Wine prefix of its own that is removed at the end.
# Usage: scripts/test-windows.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build windows
# shellcheck source=wine-env.sh
source scripts/wine-env.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "=== windows: configure and build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "${jobs}"

echo "=== windows: test (Wine)"
nuv_wine_start
# Every Wine process of the prefix is stopped, whatever the outcome.
trap nuv_wine_stop EXIT
trap 'exit 130' INT TERM
status=0
ctest --preset windows -j "${jobs}" "$@" || status=$?
if [ "${status}" -ne 0 ]; then
  echo "=== windows: tests failed; each test's full output: build/windows/Testing/Temporary/LastTest.log"
fi
exit "${status}"
