#!/usr/bin/env bash
# Runs every test stage, one line per stage, and keeps each stage's whole log
# under build/logs/. A stage that fails prints its failures in full.
# Usage: scripts/test.sh [stage...]   (default: every stage, in this order)
#   debug    g++ build, every test
#   asan     clang build with AddressSanitizer, UndefinedBehaviorSanitizer and
#            leak checking, every test
#   release  the benchmark binary once at its smallest size (no timing judged)
#   fuzz     every fuzz target for NUV_FUZZ_SECONDS seconds (60 by default)
#   windows  the Windows x64 build (MinGW-w64) with every test under Wine
set -euo pipefail
cd "$(dirname "$0")/.."
all_stages=(debug asan release fuzz windows)
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")

# The packages of every stage asked for, installed once before the first.
purposes=(build tests)
for stage in "${stages[@]}"; do
  case "${stage}" in
    windows) purposes+=(windows) ;;
    debug | asan) purposes+=(desktop) ;;
  esac
done
scripts/setup.sh "${purposes[@]}"
export NUV_SETUP_DONE=1

jobs=$(nproc 2>/dev/null || echo 2)
logs=build/logs
mkdir -p "${logs}"

ctest_stage() {
  cmake --preset "$1" &&
    cmake --build --preset "$1" -j "${jobs}" &&
    ctest --preset "$1" -j "${jobs}"
}

run_stage() {
  case "$1" in
    debug | asan) ctest_stage "$1" ;;
    release) scripts/bench-smoke.sh ;;
    fuzz) scripts/fuzz.sh "${NUV_FUZZ_SECONDS:-60}" ;;
    windows) scripts/test-windows.sh ;;
    *)
      echo "unknown stage '$1' (stages: ${all_stages[*]})"
      return 2
      ;;
  esac
}

# What a failed stage shows: its log without the lines of passing tests and
# build steps, so that each failed test's name and output stand out.
show_failures() {
  grep -Ev '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|^\[[0-9]+/[0-9]+\] ' "$1" || true
}

passed=0
failed=0
failed_stages=()
for stage in "${stages[@]}"; do
  log="${logs}/${stage}.log"
  start=${SECONDS}
  if run_stage "${stage}" >"${log}" 2>&1; then
    result=passed
    passed=$((passed + 1))
  else
    result=FAILED
    failed=$((failed + 1))
    failed_stages+=("${stage}")
  fi
  printf '%-8s %-6s %4d s\n' "${stage}" "${result}" "$((SECONDS - start))"
  # ctest's closing line of the stage, where it has one.
  grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "${log}" | sed 's/^/         /' || true
  if [ "${result}" = FAILED ]; then
    echo "--- ${stage}: failures (whole log: ${log})"
    show_failures "${log}"
    echo "--- end of ${stage}"
  fi
done

echo "logs: $(printf "${logs}/%s.log " "${stages[@]}")"
echo "stages: ${passed} passed, ${failed} failed"
[ "${failed}" -eq 0 ]
