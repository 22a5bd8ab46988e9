#!/usr/bin/env bash
# The browser's memory is bounded by its file: a file of 256 MiB of NUL bytes
# (not a links file) is refused at its first row, holding little more than
# its own bytes; a links file whose last field is 16 MiB of NULs (each a
# U+FFFD to show) is read holding at most 5 times its size, the bound the
# README states, plus the program's own.
#   peak-memory.sh PEAK_MEMORY_DRIVER BROWSER
# The files are sparse: they take no room on the disk.
set -euo pipefail
driver=$1
browser=$2
folder=$(mktemp -d)
trap 'rm -rf "${folder}"' EXIT
# What the program holds besides the file's bytes and texts: the module,
# the libraries, a link's objects.
base_kib=16384
failed=0

check() {  # NAME EXPECTED_STATUS EXPECTED_ERR LIMIT_KIB FILE
  local name=$1 expected_status=$2 expected_err=$3 limit=$4 file=$5 status=0
  "${driver}" "${limit}" "${browser}" --threads 2 -c echo "${file}" >"${folder}/out" \
    2>"${folder}/err" || status=$?
  if [ "${status}" != "${expected_status}" ]; then
    echo "${name}: exit status ${status}, expected ${expected_status}"
    failed=1
  fi
  local printed
  # Without the progress lines, which a slow build shows.
  printed=$(grep -v -e '^nuv_peak_memory: ' -e '^Loading ' "${folder}/err" || true)
  if [ "${printed}" != "${expected_err}" ]; then
    echo "${name}: standard error:"
    echo "${printed}"
    echo "expected: ${expected_err}"
    failed=1
  fi
  grep '^nuv_peak_memory: ' "${folder}/err" | sed "s/^/${name}: /"
}

truncate -s 256M "${folder}/nul.csv"
check "256 MiB of NULs" 2 \
  "nuv-links-browser: ${folder}/nul.csv:1: the header row has 1 field; a links file has 5 columns: pointing document, pointed document, link type, status, element" \
  $((256 * 1024 * 3 / 2 + base_kib)) "${folder}/nul.csv"

printf 'Pointing document,Pointed document,Link type,Status,Element\nA,B,T,OK,' >"${folder}/last.csv"
truncate -s 16M "${folder}/last.csv"
check "a last field of 16 MiB of NULs" 0 "" $((16 * 1024 * 5 + base_kib)) "${folder}/last.csv"
exit "${failed}"
