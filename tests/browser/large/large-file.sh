#!/usr/bin/env bash
# A generated file of 200,000 links: the browser loads it, filters and sorts
# it, and prints the first rows as expected.
#   large-file.sh GENERATOR BROWSER EXPECTED
set -euo pipefail
generator=$1
browser=$2
expected=$3
# A cross build's programs run through the build's emulator (Wine), named in
# NUV_TEST_EMULATOR; their lines end in CR LF there, compared without the CR.
runner=()
[ -z "${NUV_TEST_EMULATOR:-}" ] || runner=("${NUV_TEST_EMULATOR}")
folder=$(mktemp -d)
trap 'rm -rf "${folder}"' EXIT
"${runner[@]}" "${generator}" 200000 "${folder}/large.csv"
"${runner[@]}" "${browser}" -c 'filter 4 Broken; window 1 3; show list; sort 5; sort 5; show list
                filter 1 "Assembly 998.product"; show list; filter 4; select 2; show; show combo 1
                details' \
  "${folder}/large.csv" >"${folder}/out"
[ ${#runner[@]} -eq 0 ] || sed -i 's/\r$//' "${folder}/out"
diff -u --label expected --label printed "${expected}" "${folder}/out"
