#!/usr/bin/env bash
# Runs the main job: builds the programs and runs the links browser on the
# bundled sample product through its tour script (filtering, sorting both
# ways, ranking, highlighting). With arguments, runs the browser with them
# instead (a links file, --script FILE, -c COMMANDS), in the folder it was
# started from, so that relative paths mean what they say there.
#
# The build is the debug preset; for a links file over NUV_RUN_RELEASE_MB
# megabytes (default 10, about 150,000 links) it is the release preset, whose
# sorting and filtering are about three times as fast. NUV_RUN_PRESET=debug or
# =release chooses it outright. The build prints one line; its whole output
# goes to build/logs/run-PRESET.log, and is shown only when it fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"${root}/scripts/setup.sh" build

# The links file among the arguments, found as the browser finds it.
links_file=""
options_ended=0
expect_value=0
for argument in "$@"; do
  if [ "${expect_value}" = 1 ]; then
    expect_value=0
  elif [ "${options_ended}" = 0 ] && { [ "${argument}" = --script ] || [ "${argument}" = -c ]; }; then
    expect_value=1
  elif [ "${options_ended}" = 0 ] && [ "${argument}" = -- ]; then
    options_ended=1
  elif [ "${options_ended}" = 1 ] || [ "${argument#-}" = "${argument}" ]; then
    links_file=${argument}
  fi
done

threshold_mb=${NUV_RUN_RELEASE_MB:-10}
preset=${NUV_RUN_PRESET:-}
if [ -n "${preset}" ]; then
  if [ "${preset}" != debug ] && [ "${preset}" != release ]; then
    echo "run.sh: NUV_RUN_PRESET is '${preset}'; it can be debug or release" >&2
    exit 2
  fi
  reason="the ${preset} build, as NUV_RUN_PRESET asks,"
else
  preset=debug
  reason="the debug build"
  if [ -n "${links_file}" ] && [ -f "${links_file}" ]; then
    size_mb=$(($(stat -c %s -- "${links_file}") / 1000000))
    if [ "${size_mb}" -ge "${threshold_mb}" ]; then
      preset=release
      reason="the release build, for ${links_file} is ${size_mb} MB (${threshold_mb} MB or more),"
    fi
  fi
fi

targets=(nuv-links-browser)
[ "${preset}" = release ] || targets+=(nuv-dialog-demo nuv_links_generate)
mkdir -p "${root}/build/logs"
log=${root}/build/logs/run-${preset}.log
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
echo "building ${reason} in build/${preset} (its log: build/logs/run-${preset}.log)"
if ! (cd "${root}" && cmake --preset "${preset}" &&
  cmake --build --preset "${preset}" -j "${jobs}" --target "${targets[@]}") >"${log}" 2>&1; then
  cat "${log}" >&2
  echo "run.sh: the build failed (its log: ${log})" >&2
  exit 1
fi

browser=${root}/build/${preset}/bin/nuv-links-browser
if [ $# -eq 0 ]; then
  exec "${browser}" --script "${root}/apps/links-browser/tour.txt"
fi
exec "${browser}" "$@"
