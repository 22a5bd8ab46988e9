#!/usr/bin/env bash
# Runs the main job: builds everything (debug preset) and runs the
# demonstration host program. Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset debug >/dev/null
cmake --build --preset debug -j "${jobs}"
exec build/debug/bin/nuv-dialog-demo "$@"
