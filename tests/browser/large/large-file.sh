#!/usr/bin/env bash
# A generated file of 200,000 links: the browser loads it, filters and sorts
# it, and prints the first rows as expected.
#   large-file.sh GENERATOR BROWSER EXPECTED
set -euo pipefail
generator=$1
browser=$2
expected=$3
folder=$(mktemp -d)
trap 'rm -rf "${folder}"' EXIT
"${generator}" 200000 "${folder}/large.csv"
"${browser}" -c 'filter 4 Broken; window 1 3; show list; sort 5; sort 5; show list
                filter 1 "Assembly 998.product"; show list; filter 4; select 2; show; details' \
  "${folder}/large.csv" >"${folder}/out"
diff -u --label expected --label printed "${expected}" "${folder}/out"
