#!/usr/bin/env bash
# Runs every test stage, one line per stage, and keeps each stage's whole log
# under build/logs/. A stage that fails prints its failures in full.
# Usage: scripts/test.sh [stage...]   (default: every stage, in this order)
#   lint     clang-format and clang-tidy hold the sources to .clang-format and .clang-tidy
#   docs     the API reference of the exported headers (Doxygen): any warning,
#            an undocumented public declaration among them, fails
#   debug    g++ build, every test
#   asan     clang build with AddressSanitizer, UndefinedBehaviorSanitizer and
#            leak checking, every test
#   tsan     clang build with ThreadSanitizer of the tests that start threads
#            (a list's hand-over, the links reader, the busy indicator, the
#            desktop window's workers)
#   release  the benchmark binary once at its smallest size, with the peer
#            toolkits when installed (no timing judged)
#   package  install into a moved prefix, the host example built with CMake and
#            with pkg-config, the Debian package and lintian, the ABI check
#   fuzz     every fuzz target for NUV_FUZZ_SECONDS seconds (60 by default)
#   windows  the Windows x64 build (MinGW-w64) with every test under Wine, then
#            its install and the host example built against it
set -euo pipefail
cd "$(dirname "$0")/.."
all_stages=(lint docs debug asan tsan release package fuzz windows)
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")

# The packages of every stage asked for, installed once before the first.
purposes=(build)
for stage in "${stages[@]}"; do
  case "${stage}" in
    lint | fuzz) purposes+=(tests) ;;
    asan) purposes+=(tests desktop) ;;
    tsan) purposes+=(tsan) ;;
    debug) purposes+=(desktop) ;;
    release) purposes+=(peers) ;;
    docs) purposes+=(docs) ;;
    package) purposes+=(package) ;;
    windows) purposes+=(windows package) ;;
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
    lint) scripts/lint.sh ;;
    debug | asan | tsan) ctest_stage "$1" ;;
    docs) cmake --preset package >/dev/null && cmake --build --preset package --target nuv_docs ;;
    release) scripts/bench-smoke.sh ;;
    package) scripts/stage-package.sh ;;
    fuzz) scripts/fuzz.sh "${NUV_FUZZ_SECONDS:-60}" ;;
    windows) scripts/test-windows.sh && scripts/stage-package.sh windows ;;
    *)
      echo "unknown stage '$1' (stages: ${all_stages[*]})"
      return 2
      ;;
  esac
}

# What a failed stage shows: its log without the lines of passing tests, of
# tests starting, of build steps and of the configure step, so that each
# failed test's name and output stand out.
show_failures() {
  grep -Ev '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|^ +Start +[0-9]+: |^\[[0-9]+/[0-9]+\] |^-- |^  [A-Z_]+="|^Preset CMake variables:' "$1" || true
}

passed=0
failed=0
for stage in "${stages[@]}"; do
  log="${logs}/${stage}.log"
  start=${SECONDS}
  if run_stage "${stage}" >"${log}" 2>&1; then
    result=passed
    passed=$((passed + 1))
  else
    result=FAILED
    failed=$((failed + 1))
  fi
  printf '%-8s %-6s %4d s\n' "${stage}" "${result}" "$((SECONDS - start))"
  # The closing line of the stage's tests, where it has one: ctest's, or the
  # fuzz targets'.
  grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+|^targets: [0-9]+ passed, [0-9]+ failed$' \
    "${log}" | sed 's/^/         /' || true
  if [ "${result}" = FAILED ]; then
    echo "--- ${stage}: failures (whole log: ${log})"
    show_failures "${log}"
    echo "--- end of ${stage}"
  fi
done

paths=()
for stage in "${stages[@]}"; do paths+=("${logs}/${stage}.log"); done
echo "logs: ${paths[*]}"
echo "stages: ${passed} passed, ${failed} failed"
[ "${failed}" -eq 0 ]
