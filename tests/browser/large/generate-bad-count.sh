#!/usr/bin/env bash
# The generator refuses a count that is not a whole number of links, with its
# usage and exit status 2, and writes no file then; a failed write ends it.
#   generate-bad-count.sh GENERATOR
set -uo pipefail
generator=$1
runner=()
[ -z "${NUV_TEST_EMULATOR:-}" ] || runner=("${NUV_TEST_EMULATOR}")
folder=$(mktemp -d)
trap 'rm -rf "${folder}"' EXIT
failed=0
for count in abc -5 12x "" " 7" 99999999999999999999999; do
  "${runner[@]}" "${generator}" "${count}" "${folder}/out.csv" 2>"${folder}/err"
  status=$?
  if [ "${status}" -ne 2 ] || [ -e "${folder}/out.csv" ] || ! grep -q "usage" "${folder}/err"; then
    echo "count '${count}': exit status ${status}, file written: $([ -e "${folder}/out.csv" ] && echo yes || echo no)"
    cat "${folder}/err"
    failed=1
  fi
  rm -f "${folder}/out.csv"
done
# A good count still writes its header and rows.
"${runner[@]}" "${generator}" 3 "${folder}/out.csv" || failed=1
lines=$(wc -l <"${folder}/out.csv")
[ "${lines}" -eq 4 ] || { echo "count 3: ${lines} lines written"; failed=1; }
# A full device: the generator stops at the first failed write and says why.
if [ ${#runner[@]} -eq 0 ] && [ -c /dev/full ]; then
  if timeout 20 "${generator}" 100000000 /dev/full 2>"${folder}/err"; then
    echo "writing to /dev/full succeeded"
    failed=1
  fi
  grep -qx "nuv_links_generate: cannot write /dev/full: No space left on device" "${folder}/err" ||
    { cat "${folder}/err"; failed=1; }
fi
exit "${failed}"
