#!/usr/bin/env bash
# The browser out of memory: a links file within the size limit that the
# process may not hold (its address space is limited below the file's size)
# ends with a message and exit status 1, not with an uncaught exception.
#   out-of-memory.sh BROWSER
# The file is sparse: it takes no room on the disk.
set -euo pipefail
browser=$1
folder=$(mktemp -d)
trap 'rm -rf "${folder}"' EXIT
truncate -s 900M "${folder}/links.csv"
status=0
(ulimit -v 600000 && "${browser}" -c show "${folder}/links.csv") >"${folder}/out" \
  2>"${folder}/err" || status=$?
expected="nuv-links-browser: out of memory: the links file may be too large for the memory this process may use"
failed=0
if [ "${status}" != 1 ]; then
  echo "exit status ${status}, expected 1"
  failed=1
fi
if [ "$(cat "${folder}/err")" != "${expected}" ]; then
  echo "standard error:"
  cat "${folder}/err"
  echo "expected: ${expected}"
  failed=1
fi
exit "${failed}"
