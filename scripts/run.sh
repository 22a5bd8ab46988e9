#!/usr/bin/env bash
# Runs the main job: builds everything (debug preset) and runs the links
# browser on the bundled sample product through its tour script (filtering,
# sorting both ways, ranking, highlighting). With arguments, runs the browser
# with them instead (a links file, --script FILE, -c COMMANDS).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset debug >/dev/null
cmake --build --preset debug -j "${jobs}"
if [ $# -eq 0 ]; then
  exec build/debug/bin/nuv-links-browser --script apps/links-browser/tour.txt
fi
exec build/debug/bin/nuv-links-browser "$@"
