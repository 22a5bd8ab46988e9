#!/usr/bin/env bash
# Builds the benchmark binary with the release preset and runs every case once
# at the smallest size, so that it keeps building and running. No timing is
# judged: the run fails only if the binary fails or a case reports an error.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release --target nuv-bench -j "${jobs}"
out=$(mktemp)
trap 'rm -f "${out}"' EXIT
# Debian's Google Benchmark is built without NDEBUG and says so on every run
# ("Library was built as DEBUG"): true of its own code, not of the cases, and
# no timing is judged here, so the line is left out.
build/release/bin/nuv-bench --lines=1000 --benchmark_min_time=0.01 \
  --benchmark_filter='/1000$|^7_|^8_' 2>&1 |
  grep -v '^\*\*\*WARNING\*\*\* Library was built as DEBUG' | tee "${out}"
if grep -q "ERROR OCCURRED" "${out}"; then
  echo "bench smoke: a case reported an error" >&2
  exit 1
fi
