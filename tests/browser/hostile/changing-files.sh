#!/usr/bin/env bash
# The browser's files cut short by another program while it reads them (a
# preloaded library cuts the file named by NUV_SHRINK_WHILE_READ at its first
# read): the links file and a script are each refused with the same message,
# and nothing of them is used. Linux only (the library finds the file's name
# through /proc).
#   changing-files.sh SHIM BROWSER FIXTURES
set -euo pipefail
shim=$1
browser=$2
fixtures=$3
folder=$(mktemp -d)
trap 'rm -rf "${folder}"' EXIT
export LC_ALL=C.UTF-8
unset LANG LC_MESSAGES LC_CTYPE NUV_LANGUAGE NUV_RESOURCE_PATH NUV_LINKS_THREADS
cd "${folder}"
failed=0

# NAME FILE EXPECTED_ERR, then the browser's arguments: run with FILE cut at
# its first read, exit status 2, that error alone, no output.
expect_changed() {
  local name=$1 file=$2 expected_err=$3 status=0
  shift 3
  cp "${fixtures}/small.csv" small.csv
  printf 'echo from the script\nshow list\n' >script.txt
  local size
  size=$(wc -c <"${file}")
  NUV_SHRINK_WHILE_READ=${file} LD_PRELOAD=${shim} timeout 60 "${browser}" "$@" >out 2>err \
    </dev/null || status=$?
  if [ "$(wc -c <"${file}")" -ge "${size}" ]; then
    echo "${name}: the file was not cut (${size} bytes before, $(wc -c <"${file}") after)"
    failed=1
  fi
  if [ "${status}" != 2 ] || [ "$(cat err)" != "${expected_err}" ] || [ -s out ]; then
    echo "${name}: exit status ${status}, expected 2; standard error:"
    cat err
    echo "expected: ${expected_err}"
    echo "standard output:"
    cat out
    failed=1
  fi
}

expect_changed "the links file" small.csv \
  "nuv-links-browser: small.csv: the file changed while it was read" \
  -c show small.csv
expect_changed "a script" script.txt \
  "nuv-links-browser: script.txt: the file changed while it was read" \
  --script script.txt small.csv

# The same files left alone are read whole.
cp "${fixtures}/small.csv" small.csv
printf 'echo from the script\nshow list\n' >script.txt
status=0
NUV_SHRINK_WHILE_READ=absent.csv LD_PRELOAD=${shim} "${browser}" --script script.txt small.csv \
  >out 2>err </dev/null || status=$?
if [ "${status}" != 0 ] || [ "$(head -n 1 out)" != "from the script" ] || [ -s err ]; then
  echo "files left alone: exit status ${status}"
  cat out err
  failed=1
fi
[ "${failed}" = 0 ] && echo "changing files: as expected"
exit "${failed}"
