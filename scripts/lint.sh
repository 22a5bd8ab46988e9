#!/usr/bin/env bash
# Holds the sources to what is clean today:
#   format  every tracked C++ file as .clang-format lays it out
#           (clang-format --dry-run --Werror: any difference fails);
#   tidy    the module (NUVFmuLinks/), the platform (platform/), the programs
#           (apps/) and the tools (tools/) free of every finding of the checks
#           in their .clang-tidy files, with the compile commands of the debug
#           build (configured here when missing; no build is needed);
#   stray   no tracked log, crash input or binary program, library or object,
#           and no tracked text holding the absolute path of a work folder
#           (this checkout, the folder it lies in, a home folder) or of a
#           build folder.
# Usage: scripts/lint.sh [format|tidy|stray]...   (default: all three)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build tests
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(stray format tidy)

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
  done < <(git ls-files -z -- 'NUVFmuLinks/*.cpp' 'platform/*.cpp' 'apps/*.cpp' 'tools/*.cpp')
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

lint_stray() {
  local status=0 found
  # What builds and tools write, by name.
  found=$(git ls-files -- '*.log' '*.o' '*.obj' '*.a' '*.lib' '*.so' '*.so.*' '*.dll' '*.exe' \
    '*.dylib' '*.pdb' '*.profraw' '*.gcda' '*.gcno' '*crash-*' '*leak-*' '*timeout-*' '*oom-*' \
    '*slow-unit-*' '_CPack_Packages/*' ':!abi/*.abi' || true)
  # Programs, libraries and objects, by their first bytes (ELF, PE, Mach-O,
  # archives), among the files that git holds as binary.
  local file magic
  while IFS= read -r file; do
    magic=$(head -c 8 -- "${file}" | od -An -tx1 | tr -d ' \n')
    case "${magic}" in
      7f454c46* | 4d5a* | feedfac* | cefaedfe* | cffaedfe* | 213c617263683e0a*) found+=$'\n'"${file}" ;;
    esac
  done < <(git ls-files --eol | awk '$1 == "i/-text" { sub(/^[^\t]*\t/, ""); print }')
  found=$(sed '/^$/d' <<<"${found}")
  if [ -n "${found}" ]; then
    echo "stray: tracked logs or binaries (remove them; .gitignore covers what the tools write):"
    sed 's/^/  /' <<<"${found}"
    status=1
  fi
  # Absolute paths of work folders: every checkout of this repository and the
  # folder it lies in, and home folders; and absolute paths that run through
  # a build folder. Relative paths and ${root}/build are fine.
  local folders=() folder
  while IFS= read -r folder; do
    folders+=(-e "${folder}/")
    [ "$(dirname "${folder}")" = / ] || folders+=(-e "$(dirname "${folder}")/")
  done < <(git worktree list --porcelain | sed -n 's/^worktree //p')
  if git grep -I -n -F "${folders[@]}" -- . ':!scripts/lint.sh' ||
    git grep -I -n -E -e '/(home|Users)/[A-Za-z0-9._-]+/' \
      -e '(^|[^A-Za-z0-9_.$}~-])/([A-Za-z0-9_.-]+/)+build(-[A-Za-z0-9_]+)?/' -- . ':!scripts/lint.sh'; then
    echo "stray: tracked files hold absolute paths of work or build folders (above)"
    status=1
  fi
  [ "${status}" -ne 0 ] || echo "stray: clean"
  return "${status}"
}

failed=0
for part in "${parts[@]}"; do
  case "${part}" in
    format) lint_format || failed=1 ;;
    tidy) lint_tidy || failed=1 ;;
    stray) lint_stray || failed=1 ;;
    *)
      echo "lint.sh: unknown part '${part}' (format, tidy, stray)" >&2
      exit 2
      ;;
  esac
done
[ "${failed}" -eq 0 ] && echo "lint: clean"
exit "${failed}"
