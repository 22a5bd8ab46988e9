#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) and runs each one
# for a bounded time. Seeds come from fuzz/corpus/<target>/ (read only); what
# a run finds is kept under build/fuzz/. A crash fails the script; its input
# is in build/fuzz/artifacts/ and belongs in the target's corpus afterwards.
# Usage: scripts/fuzz.sh [seconds per target] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build tests
seconds=${1:-60}
shift || true
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"
bin=build/fuzz/bin
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$bin"/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi
mkdir -p build/fuzz/artifacts build/fuzz/logs
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# One line per target from libFuzzer's closing figures; the whole output of
# each run (its progress, and the "recommended dictionary" it prints at the
# end) stays in build/fuzz/logs/<target>.log, shown in full if the run fails.
passed=0
failed=0
for target in "${targets[@]}"; do
  work=build/fuzz/corpus/$target
  mkdir -p "$work"
  seeds=fuzz/corpus/$target
  [ -d "$seeds" ] || seeds=""
  log=build/fuzz/logs/${target}.log
  if "$bin/fuzz_${target}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/${target}-" "$work" $seeds >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    added=$(sed -n 's/^stat::new_units_added: *//p' "$log")
    cover=$(grep -o 'DONE *cov: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
    echo "fuzz_${target}: passed, ${seconds} s, ${runs:-?} runs, coverage ${cover:-?}," \
      "${added:-?} new inputs"
    passed=$((passed + 1))
  else
    echo "fuzz_${target}: FAILED (its log: ${log}; the input: build/fuzz/artifacts/)"
    cat "$log"
    failed=$((failed + 1))
  fi
done
echo "targets: ${passed} passed, ${failed} failed"
[ "$failed" -eq 0 ]
