#!/usr/bin/env bash
# Holds the sources to what is clean today:
#   format  every tracked C++ file as .clang-format lays it out
#           (clang-format --dry-run --Werror: any difference fails);
#   tidy    the module (NUVFmuLinks/) and the platform (platform/) free of
#           every finding of the checks in .clang-tidy, with the compile
#           commands of the debug build (configured here when missing; no
#           build is needed).
# Usage: scripts/lint.sh [format|tidy]...   (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build tests
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(format tidy)

lint_format() {
  local files=()
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
  echo "format: ${#files[@]} files"
  printf '%s\0' "${files[@]}" | xargs -0 clang-format --dry-run --Werror
}

lint_tidy() {
  local db=build/debug/compile_commands.json
  [ -f "${db}" ] || cmake --preset debug >/dev/null
  # The sources that the debug build compiles; the other system's seams
  # (_win32.cpp) are not in it.
  local files=() skipped=0 file
  while IFS= read -r -d '' file; do
    if grep -qF -- "\"file\": \"${root}/${file}\"" "${db}"; then
      files+=("${file}")
    else
      skipped=$((skipped + 1))
    fi
  done < <(git ls-files -z -- 'NUVFmuLinks/*.cpp' 'platform/*.cpp')
  echo "tidy: ${#files[@]} files (${skipped} not in the debug build)"
  # clang knows not every warning option of the g++ commands.
  local out status=0
  out=$(mktemp)
  printf '%s\0' "${files[@]}" |
    xargs -0 -n 1 -P "${jobs}" clang-tidy -p build/debug --quiet \
      --extra-arg=-Wno-unknown-warning-option >"${out}" 2>&1 || status=$?
  # The counts of findings in system headers, which the filter hides, are noise.
  grep -Ev '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "${out}" || true
  rm -f "${out}"
  return "${status}"
}

failed=0
for part in "${parts[@]}"; do
  case "${part}" in
    format) lint_format || failed=1 ;;
    tidy) lint_tidy || failed=1 ;;
    *)
      echo "lint.sh: unknown part '${part}' (format, tidy)" >&2
      exit 2
      ;;
  esac
done
[ "${failed}" -eq 0 ] && echo "lint: clean"
exit "${failed}"
