#!/bin/sh
# Runs one Windows program under Wine: the emulator of the Windows build.
# Under scripts/test-windows.sh it uses the prefix that script booted; run on
# its own, it boots a temporary prefix for this one program and removes it.
# Usage: scripts/wine-run.sh program.exe [arguments...]
# A POSIX shell script: it starts in the test's environment, whose locale
# settings bash would warn about on standard error when they are not installed.
set -eu
# shellcheck source=scripts/wine-env.sh
. "$(dirname "$0")/wine-env.sh"

# Paths handed over in the environment are Linux paths; Wine maps the root
# file system to drive Z:.
case "${NUV_RESOURCE_PATH:-}" in
  /*) NUV_RESOURCE_PATH="Z:${NUV_RESOURCE_PATH}" && export NUV_RESOURCE_PATH ;;
esac

nuv_wine_find
if [ -n "${NUV_WINE_READY:-}" ]; then
  nuv_wine_env
  [ -z "$NUV_WINE_SETARCH" ] || exec setarch "$NUV_WINE_SETARCH" -R "$NUV_WINE_LOADER" "$@"
  exec "$NUV_WINE_LOADER" "$@"
fi
nuv_wine_start
trap nuv_wine_stop EXIT
trap 'exit 130' INT TERM
status=0
nuv_wine_loader "$@" || status=$?
exit "$status"
