#!/usr/bin/env bash
# Installs the Debian packages that a purpose needs and the machine lacks.
# Usage: scripts/setup.sh [purpose...]   (default: build)
#   build    what the main job needs: g++, CMake, Ninja, curses, and the
#            GoogleTest and Google Benchmark headers that the debug and release
#            presets look for when they are configured
#   tests    the test stages on Linux: clang with its sanitizer and libFuzzer
#            runtimes, llvm-symbolizer (readable sanitizer reports), Valgrind,
#            clang-format/-tidy
#   tsan     the ThreadSanitizer stage: clang with its sanitizer runtimes
#            (libclang_rt.tsan), llvm-symbolizer, and what the desktop front
#            end's tests need without a display (qt)
#   windows  the Windows stage: MinGW-w64, GoogleTest's sources, Wine
#   qt       the desktop front end without a display: Qt 6 Widgets and Test
#            (with moc and the GL headers it needs), a font with the Chinese
#            and Japanese characters (WenQuanYi Micro Hei, 5 MB), Qt's own
#            texts in other languages
#   desktop  qt, and Xvfb and xauth for xvfb-run (the real window's test)
#   package  the package stage: pkg-config, dpkg-dev (dpkg-shlibdeps) and
#            file for cpack's Debian package, lintian, libabigail's
#            abidw/abidiff, binutils' readelf and strings, Doxygen for the
#            installed API reference
#   docs     the docs stage: Doxygen
#   peers    the peer toolkits of the benchmark: Qt 6, GTK 4
# A package counts as present when dpkg has it installed; nothing else is
# looked at, so a machine with only what this script installs passes too.
# NUV_SETUP_DONE=1 skips the script (the test command sets it for its stages).
set -euo pipefail
[ "${NUV_SETUP_DONE:-0}" = 1 ] && exit 0

packages_for() {
  case "$1" in
    build) echo cmake ninja-build g++ make libncurses-dev libgtest-dev libgmock-dev \
      libbenchmark-dev ;;
    tests) echo clang libclang-rt-dev llvm valgrind clang-format clang-tidy ;;
    tsan) echo clang libclang-rt-dev llvm "$(packages_for qt)" ;;
    windows) echo g++-mingw-w64-x86-64 googletest wine wine64 ;;
    qt) echo qt6-base-dev qt6-base-dev-tools libgl-dev fonts-wqy-microhei qt6-translations-l10n ;;
    desktop) echo "$(packages_for qt)" xvfb xauth ;;
    package) echo pkg-config dpkg-dev file lintian abigail-tools binutils doxygen ;;
    docs) echo doxygen ;;
    peers) echo qt6-base-dev libgtk-4-dev pkg-config ;;
    *)
      echo "setup.sh: unknown purpose '$1' (build, tests, tsan, windows, qt, desktop, package, docs, peers)" >&2
      return 2
      ;;
  esac
}

purposes=("$@")
[ ${#purposes[@]} -gt 0 ] || purposes=(build)
wanted=()
for purpose in "${purposes[@]}"; do
  # An unknown purpose stops the script (a failure inside "<<<" would not).
  names=$(packages_for "${purpose}") || exit 2
  read -r -a list <<<"${names}"
  wanted+=("${list[@]}")
done

installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

need=()
for package in "${wanted[@]}"; do
  installed "${package}" || need+=("${package}")
done
[ ${#need[@]} -gt 0 ] || exit 0

echo "installing (${purposes[*]}): ${need[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
apt_opts=(-o DPkg::Lock::Timeout=600 -o Acquire::Retries=3 -qq)
log=$(mktemp)
trap 'rm -f "${log}"' EXIT
if ! { $SUDO apt-get "${apt_opts[@]}" update &&
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${apt_opts[@]}" install -y \
    --no-install-recommends "${need[@]}"; } >"${log}" 2>&1; then
  cat "${log}" >&2
  echo "setup.sh: apt-get failed" >&2
  exit 1
fi
