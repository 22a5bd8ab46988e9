#!/usr/bin/env bash
# The browser with hostile files and outputs, as a script or a shell gives
# them: output that cannot be written, scripts that are no regular files, a
# script from standard input, escapes in a catalog's text and in a file
# name. POSIX systems only (/dev/full, FIFOs, such file names).
#   hostile-programs.sh BROWSER FIXTURES
set -euo pipefail
browser=$1
fixtures=$2
folder=$(mktemp -d)
trap 'rm -rf "${folder}"' EXIT
export LC_ALL=C.UTF-8
unset LANG LC_MESSAGES LC_CTYPE NUV_LANGUAGE NUV_RESOURCE_PATH NUV_LINKS_THREADS
failed=0
cp "${fixtures}/small.csv" "${folder}/small.csv"
cd "${folder}"

expect() {  # NAME EXPECTED_STATUS EXPECTED_ERR (then the command, run with its output in out/err)
  local name=$1 expected_status=$2 expected_err=$3 status=0
  shift 3
  timeout 60 "$@" >out 2>err </dev/null || status=$?
  if [ "${status}" != "${expected_status}" ]; then
    echo "${name}: exit status ${status}, expected ${expected_status}"
    failed=1
  fi
  if [ "$(cat err)" != "${expected_err}" ]; then
    echo "${name}: standard error:"
    cat err
    echo "expected: ${expected_err}"
    failed=1
  fi
}

# Output that cannot be written is a failure that names its reason.
if [ -c /dev/full ]; then
  full="nuv-links-browser: cannot write the output: No space left on device"
  for arguments in "-c show small.csv" "--help" "small.csv"; do
    status=0
    # shellcheck disable=SC2086
    "${browser}" ${arguments} >/dev/full 2>err </dev/null || status=$?
    if [ "${status}" != 1 ] || [ "$(cat err)" != "${full}" ]; then
      echo "${arguments} > /dev/full: exit status ${status}, standard error:"
      cat err
      failed=1
    fi
  done
fi

# A script that is not a regular file is refused at once; one of more than
# 4 MiB too.
mkfifo fifo
expect "a FIFO as the script" 2 \
  "nuv-links-browser: fifo: cannot read the script: it is not a regular file (a device, a FIFO or a socket)" \
  "${browser}" --script fifo small.csv
expect "a device as the script" 2 \
  "nuv-links-browser: /dev/zero: cannot read the script: it is not a regular file (a device, a FIFO or a socket)" \
  "${browser}" --script /dev/zero small.csv
truncate -s 5M huge.txt
expect "a script of 5 MiB" 2 \
  "nuv-links-browser: huge.txt: cannot read the script: it is larger than 4 MiB" \
  "${browser}" --script huge.txt small.csv
# The standard input, on purpose.
status=0
printf 'echo from the standard input\nfilter 4 Broken; show list\n' |
  "${browser}" --script - small.csv >out 2>err || status=$?
if [ "${status}" != 0 ] || [ "$(head -n 1 out)" != "from the standard input" ] || [ -s err ]; then
  echo "--script -: exit status ${status}"
  cat out err
  failed=1
fi

# Escapes in a catalog's "All" text (OSC 52, a screen clear, a C1 CSI, a
# line break, which the catalog writes as \n) and in a file's name reach the
# output as U+FFFD.
mkdir -p catalogs/msgcatalog/fr
printf 'NUVFecCombo.Filter.All = "Tous\033]52;c;SGk=\007\033[2J\302\233\\n!";\n' \
  >catalogs/msgcatalog/fr/NUVFeatureCommands.nuvmsg
name=$'t\033]0;owned\007\302\233.csv'
cp small.csv "${name}"
NUV_RESOURCE_PATH=${folder}/catalogs NUV_LANGUAGE=fr "${browser}" -c "show" "${name}" >out 2>err ||
  { echo "show with escapes failed"; cat err; failed=1; }
if LC_ALL=C grep -q $'[\001-\010\013-\037\177]\\|\302[\200-\237]' out; then
  echo "control characters were printed:"
  od -c out | head -20
  failed=1
fi
r=$'\xEF\xBF\xBD'
grep -qF "Links of t${r}]0;owned${r}${r}.csv: " out || { echo "the title:"; head -n 1 out; failed=1; }
grep -qF "  Pointing document: Tous${r}]52;c;SGk=${r}${r}[2J${r}${r}! (" out ||
  { echo "the combo line:"; sed -n 2p out; failed=1; }
expect "a missing file whose name holds escapes" 2 \
  "nuv-links-browser: t${r}]0;owned${r}${r}.gone: cannot open the file: No such file or directory" \
  "${browser}" -c show $'t\033]0;owned\007\302\233.gone'
exit "${failed}"
