#!/usr/bin/env bash
# Runs one scripted case of nuv-links-browser and compares what it printed and
# its exit status with what the case expects.
#   run-case.sh PROGRAM CASES NAME WORKDIR
# The case NAME is a set of files in CASES:
#   NAME.args    the arguments, one a line
#   NAME.env     settings of the environment, NAME=VALUE one a line (optional)
#   NAME.out     the expected standard output (absent: none)
#   NAME.err     the expected standard error (absent: none)
#   NAME.status  the expected exit status (absent: 0)
#   NAME.posix   present: the case needs a POSIX system (a device path); under
#                an emulator it is skipped with status 77
#   NAME.columns the most code points a line of the standard output may have
#                (optional)
# The program runs in WORKDIR with the language settings unset, so that the
# messages name the fixture files as the case gives them.
set -euo pipefail
program=$1
cases=$2
name=$3
workdir=$4

args=()
[ ! -s "${cases}/${name}.args" ] || mapfile -t args <"${cases}/${name}.args"
settings=()
[ ! -f "${cases}/${name}.env" ] || mapfile -t settings <"${cases}/${name}.env"
expected_status=0
[ ! -f "${cases}/${name}.status" ] || expected_status=$(<"${cases}/${name}.status")

# A cross build's program runs through the build's emulator (Wine), named in
# NUV_TEST_EMULATOR; its lines end in CR LF there, compared without the CR.
runner=()
[ -z "${NUV_TEST_EMULATOR:-}" ] || runner=("${NUV_TEST_EMULATOR}")
if [ ${#runner[@]} -gt 0 ] && [ -f "${cases}/${name}.posix" ]; then
  echo "skipped: $(<"${cases}/${name}.posix")"
  exit 77
fi

out=$(mktemp -d)
trap 'rm -rf "${out}"' EXIT
status=0
(cd "${workdir}" && env -u LANG -u LC_ALL -u LC_MESSAGES -u LC_CTYPE -u NUV_LANGUAGE \
  -u NUV_LINKS_SAMPLE -u NUV_RESOURCE_PATH -u NUV_FMU_LEVEL "${settings[@]}" \
  "${runner[@]}" "${program}" "${args[@]}" >"${out}/out" 2>"${out}/err" </dev/null) || status=$?
[ ${#runner[@]} -eq 0 ] || sed -i 's/\r$//' "${out}/out" "${out}/err"

failed=0
for stream in out err; do
  expected="${cases}/${name}.${stream}"
  [ -f "${expected}" ] || expected=/dev/null
  if ! diff -u --label "expected ${name}.${stream}" --label "printed" "${expected}" \
      "${out}/${stream}"; then
    failed=1
  fi
done
if [ -f "${cases}/${name}.columns" ]; then
  columns=$(<"${cases}/${name}.columns")
  # Code points, not bytes: bash counts characters in a UTF-8 locale.
  too_wide=$(
    LC_ALL=C.UTF-8
    number=0
    while IFS= read -r line; do
      number=$((number + 1))
      [ "${#line}" -le "${columns}" ] || echo "${number}: ${line}"
    done <"${out}/out"
  )
  if [ -n "${too_wide}" ]; then
    echo "lines wider than ${columns} columns:"
    echo "${too_wide}"
    failed=1
  fi
fi
if [ "${status}" != "${expected_status}" ]; then
  echo "exit status ${status}, expected ${expected_status}"
  failed=1
fi
exit "${failed}"
