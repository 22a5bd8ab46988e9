# Sourced by the scripts that run Windows programs under Wine (POSIX shell).
# Wine runs headless, in a 64-bit prefix of its own under a temporary folder.
#   nuv_wine_start  creates and boots the prefix and keeps its server up
#   nuv_wine_stop   stops every Wine process of the prefix and removes it
#   nuv_wine_loader runs a Windows program (or a Wine tool) under the loader
# nuv_wine_start and nuv_wine_stop are idempotent; nuv_wine_start exports
# WINEPREFIX and NUV_WINE_READY.

nuv_wine_find() {
  NUV_WINE_LOADER=""
  NUV_WINESERVER=""
  # The 64-bit loader directly: the "wine" wrapper asks for wine32 on every start.
  for _nuv_dir in /usr/lib/wine /usr/lib64/wine /opt/wine-stable/bin; do
    [ -z "$NUV_WINE_LOADER" ] && [ -x "$_nuv_dir/wine64" ] && NUV_WINE_LOADER="$_nuv_dir/wine64"
    [ -z "$NUV_WINESERVER" ] && [ -x "$_nuv_dir/wineserver" ] && NUV_WINESERVER="$_nuv_dir/wineserver"
  done
  unset _nuv_dir
  [ -n "$NUV_WINE_LOADER" ] || NUV_WINE_LOADER="$(command -v wine64 || command -v wine || true)"
  [ -n "$NUV_WINESERVER" ] || NUV_WINESERVER="$(command -v wineserver || true)"
  if [ -z "$NUV_WINE_LOADER" ] || [ -z "$NUV_WINESERVER" ]; then
    echo "wine-env: Wine not found (scripts/setup.sh installs it)" >&2
    return 1
  fi
  nuv_wine_find_setarch
}

# Wine maps the Windows shared user data at its fixed address (0x7ffe0000).
# Its loader here is a program at a fixed address (0x7d000000) started without
# Wine's preloader, and the kernel places such a program's heap at random in
# the gigabyte above it: about one start in several thousand, the heap lies
# on that address, and Wine stops at once with exit code 1 ("failed to map
# the shared user data"). Wine's programs therefore run with address-space
# randomization off for them (setarch -R); their heap then starts right after
# the loader. NUV_WINE_SETARCH is empty where the system refuses that (some
# containers do): programs then start as they are.
nuv_wine_find_setarch() {
  NUV_WINE_SETARCH="$(uname -m)"
  if ! setarch "$NUV_WINE_SETARCH" -R true </dev/null >/dev/null 2>&1; then
    NUV_WINE_SETARCH=""
  fi
}

nuv_wine_loader() {
  if [ -n "$NUV_WINE_SETARCH" ]; then
    setarch "$NUV_WINE_SETARCH" -R "$NUV_WINE_LOADER" "$@"
  else
    "$NUV_WINE_LOADER" "$@"
  fi
}

# The environment of every Wine process: no display, no install prompts for
# Mono or Gecko, no desktop menus, and Wine's own errors shown (a missing DLL
# is reported as err:module, a program that cannot start as err:virtual or
# err:process: "-all" alone would hide them, and such a failure would print
# nothing at all).
nuv_wine_env() {
  export WINEARCH=win64
  export WINELOADER="$NUV_WINE_LOADER"
  export WINEDEBUG="${NUV_WINEDEBUG:--all,err+all}"
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  unset DISPLAY WAYLAND_DISPLAY
}

nuv_wine_start() {
  [ -z "${NUV_WINE_READY:-}" ] || return 0
  nuv_wine_find || return 1
  if [ -z "$NUV_WINE_SETARCH" ]; then
    echo "wine-env: this system refuses setarch -R; a Wine program may fail to start" \
      "(err:virtual, shared user data) about once in several thousand starts" >&2
  fi
  WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/nuv-wine.XXXXXX")"
  export WINEPREFIX
  nuv_wine_env
  # The server and Wine's background services start here, detached from the
  # caller's terminal and pipes, and stay up until nuv_wine_stop: a server
  # started later by a test would inherit ctest's output pipes and hold them
  # open after the test ends.
  # A boot that fails (seen once on a loaded machine) is tried again in a
  # fresh prefix, after its output is shown.
  _nuv_log="$(mktemp "${TMPDIR:-/tmp}/nuv-wineboot.XXXXXX")"
  _nuv_try=1
  while :; do
    "$NUV_WINESERVER" -p </dev/null >/dev/null 2>&1
    if nuv_wine_loader wineboot -i </dev/null >"$_nuv_log" 2>&1; then
      rm -f "$_nuv_log"
      unset _nuv_log _nuv_try
      export NUV_WINE_READY=1
      return 0
    fi
    echo "wine-env: booting the Wine prefix $WINEPREFIX failed (try $_nuv_try of 3):" >&2
    tail -n 10 "$_nuv_log" >&2
    nuv_wine_stop
    [ "$_nuv_try" -lt 3 ] || break
    _nuv_try=$((_nuv_try + 1))
    WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/nuv-wine.XXXXXX")"
    export WINEPREFIX
  done
  rm -f "$_nuv_log"
  unset _nuv_log _nuv_try
  return 1
}

nuv_wine_stop() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  case "$WINEPREFIX" in
    "${TMPDIR:-/tmp}"/nuv-wine.*) ;;
    *) return 0 ;;  # never touch a prefix that this script did not create
  esac
  if [ -n "${NUV_WINESERVER:-}" ]; then
    "$NUV_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    "$NUV_WINESERVER" -w </dev/null >/dev/null 2>&1 || true
  fi
  nuv_wine_kill_leftovers
  rm -rf "$WINEPREFIX"
  unset WINEPREFIX NUV_WINE_READY
}

# A Wine process that was starting while its server stopped can outlive it,
# asleep for good. Such leftovers of this prefix (a Wine program whose
# environment names it) are stopped by their process numbers.
nuv_wine_kill_leftovers() {
  [ -n "${NUV_WINE_LOADER:-}" ] && [ -n "${WINEPREFIX:-}" ] || return 0
  _nuv_dir="$(dirname "$NUV_WINE_LOADER")"
  for _nuv_proc in /proc/[0-9]*; do
    _nuv_exe="$(readlink "$_nuv_proc/exe" 2>/dev/null)" || continue
    case "$_nuv_exe" in
      "$_nuv_dir"/wine*) ;;
      *) continue ;;
    esac
    if tr '\0' '\n' <"$_nuv_proc/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      kill -9 "${_nuv_proc#/proc/}" 2>/dev/null || true
    fi
  done
  unset _nuv_dir _nuv_proc _nuv_exe
}
