#!/usr/bin/env bash
# The library as a product: installs the package build into a temporary
# prefix, moves the prefix, and checks that the moved tree works and holds no
# absolute path of the build; builds the host example (examples/host) as
# installed in it with CMake and with pkg-config and compares what both print;
# checks the installed API reference; makes the three Debian packages and
# runs lintian on each; builds a host without RPATH against the unpacked
# packages laid out like a merged-/usr system; compares the ABI of both
# libraries with the baseline under abi/.
# Usage: scripts/stage-package.sh                the checks above (Linux)
#        scripts/stage-package.sh windows        the Windows build's install and
#                                                the example built with MinGW, run
#                                                under Wine
#        scripts/stage-package.sh abi-baseline   writes the baseline under abi/
#                                                (an intended ABI change: see README)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd -P)
mode=${1:-linux}
jobs=$(nproc 2>/dev/null || echo 2)
case "${mode}" in
  linux | abi-baseline) scripts/setup.sh build package ;;
  windows) scripts/setup.sh build windows package ;;
  *)
    echo "stage-package.sh: unknown mode '${mode}' (linux, windows, abi-baseline)" >&2
    exit 2
    ;;
esac

# The Wine prefix's functions, there before the exit trap that stops it.
# shellcheck source=wine-env.sh
if [ "${mode}" = windows ]; then source scripts/wine-env.sh; fi

work=$(mktemp -d "${TMPDIR:-/tmp}/nuv-package.XXXXXX")
work=$(cd "${work}" && pwd -P)
cleanup() {
  if [ "${mode}" = windows ]; then nuv_wine_stop; fi
  rm -rf "${work}"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

step() { echo "=== package: $*"; }
fail() {
  echo "package: FAILED: $*" >&2
  exit 1
}

# Builds what the install rules install with preset $1, installs it in a
# prefix (further arguments go to cmake --install) and moves that prefix: its
# new place is in ${moved}.
install_and_move() {
  local preset=$1
  shift
  step "${preset}: build the installed targets, install, move the prefix"
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}" --target nuv_installed
  cmake --install "build/${preset}" --prefix "${work}/${preset}-first" "$@" >/dev/null
  moved="${work}/${preset}-moved"
  mv "${work}/${preset}-first" "${moved}"
}

# Fails when a file of folder $1 holds the source or build tree's path, or
# the prefix it was installed in before the move, or is an absolute symlink.
check_no_build_path() {
  step "no absolute build or install path in $1"
  local found="" file
  while IFS= read -r -d '' file; do
    # grep reads every string (no -q): strings must not end on a broken pipe,
    # which pipefail would take for "not found".
    if strings -a "${file}" | grep -F -e "${root}" -e "${work}/$2-first" >/dev/null; then
      found+=" ${file#"$1"/}"
    fi
  done < <(find "$1" -type f -print0)
  [ -z "${found}" ] || fail "absolute paths of the build in:${found}"
  local absolute
  absolute=$(find "$1" -type l -lname '/*' -printf ' %P')
  [ -z "${absolute}" ] || fail "symbolic links with an absolute target:${absolute}"
}

# Runs host program $@ without any resource setting, in French, and compares
# its output with examples/host/expected.txt; the module must come from
# ${module_file} and the catalogs from ${catalogs}.
check_host_output() {
  local label=$1 out="${work}/$1.out"
  shift
  env -u NUV_RESOURCE_PATH NUV_LANGUAGE=fr "$@" >"${out}" 2>&1 ||
    fail "${label}: the host example failed: $(cat "${out}")"
  tr -d '\r' <"${out}" >"${out}.lf"
  grep -vE '^(module file|catalogs): ' "${out}.lf" | diff -u examples/host/expected.txt - ||
    fail "${label}: the host example printed something else"
  grep -qxF "module file: ${module_file}" "${out}.lf" ||
    fail "${label}: the module was not loaded from ${module_file}: $(grep '^module file' "${out}.lf")"
  grep -qxF "catalogs: ${catalogs}" "${out}.lf" ||
    fail "${label}: the catalogs were not found in ${catalogs}: $(grep '^catalogs' "${out}.lf")"
  echo "${label}: the host example's output is the expected one"
}

# The ABI of library $1 (a file of build/package/bin) as abidw describes it,
# in file $2: only the types of the installed public headers.
abi_dump() {
  abidw --no-corpus-path --no-comp-dir-path --no-show-locs --drop-private-types \
    --headers-dir "${moved}/include/NUVPlatform" --headers-dir "${moved}/include/NUVFmuLinks" \
    --out-file "$2" "build/package/bin/$1"
}

abi_libraries=(libNUVPlatform.so.0 libNUVFmuLinks.so.0)

if [ "${mode}" = abi-baseline ]; then
  install_and_move package
  mkdir -p abi
  for library in "${abi_libraries[@]}"; do
    abi_dump "${library}" "abi/${library}.abi"
    echo "wrote abi/${library}.abi"
  done
  exit 0
fi

if [ "${mode}" = windows ]; then
  # The windows preset is a debug build, whose debug information names the
  # build's folders: the installed tree is stripped of it.
  install_and_move windows --strip
  for file in bin/NUVPlatform.dll bin/NUVFmuLinks.dll lib/libNUVPlatform.dll.a \
    lib/libNUVFmuLinks.dll.a bin/nuv-links-browser.exe bin/libstdc++-6.dll \
    include/NUVFmuLinks/NUVFecMultiList.h include/NUVPlatform/NUVModuleLoader.h \
    lib/cmake/NUVFmuLinks/NUVFmuLinksConfig.cmake lib/pkgconfig/nuvfmulinks.pc \
    share/doc/nuvfmulinks/examples/host/NUVHostExample.cpp \
    share/nuvfmulinks/msgcatalog/fr/NUVFeatureCommands.nuvmsg; do
    [ -e "${moved}/${file}" ] || fail "the Windows install has no ${file}"
  done
  check_no_build_path "${moved}" windows
  nuv_wine_start
  # The programs find the DLLs in the moved bin/; the platform finds the
  # module beside itself and the catalogs from there.
  export WINEPATH="Z:${moved}/bin"
  module_file="Z:${moved}/bin/NUVFmuLinks.dll"
  catalogs="Z:${moved}/share/nuvfmulinks"

  step "windows: the host example built with CMake (MinGW toolchain), run under Wine"
  example="${moved}/share/doc/nuvfmulinks/examples/host"
  cmake -S "${example}" -B "${work}/host-windows" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="${root}/cmake/toolchain-mingw64.cmake" \
    -DNUVFmuLinks_DIR="${moved}/lib/cmake/NUVFmuLinks" >/dev/null
  cmake --build "${work}/host-windows"
  check_host_output windows-cmake scripts/wine-run.sh "${work}/host-windows/nuv-host-example.exe"

  step "windows: the host example built with pkg-config, run under Wine"
  read -r -a flags <<<"$(PKG_CONFIG_PATH="${moved}/lib/pkgconfig" pkg-config --cflags --libs nuvfmulinks)"
  x86_64-w64-mingw32-g++-posix -o "${work}/host-windows-pc.exe" "${example}/NUVHostExample.cpp" \
    "${flags[@]}"
  check_host_output windows-pkg-config scripts/wine-run.sh "${work}/host-windows-pc.exe"
  exit 0
fi

install_and_move package
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' build/package/CMakeCache.txt)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)

step "the installed tree"
for file in "${libdir}/libNUVPlatform.so.0" "${libdir}/libNUVFmuLinks.so.0" \
  "${libdir}/libNUVPlatform.so" "${libdir}/libNUVFmuLinks.so" bin/nuv-links-browser \
  bin/nuv_links_generate include/NUVFmuLinks/NUVFecMultiListLine.h \
  include/NUVPlatform/NUVModuleLoader.h "${libdir}/cmake/NUVFmuLinks/NUVFmuLinksConfig.cmake" \
  "${libdir}/cmake/NUVFmuLinks/NUVFmuLinksConfigVersion.cmake" \
  "${libdir}/pkgconfig/nuvfmulinks.pc" "${libdir}/pkgconfig/nuvplatform.pc" \
  share/nuvfmulinks/msgcatalog/en/NUVFeatureCommands.nuvmsg \
  share/doc/nuvfmulinks/examples/host/CMakeLists.txt \
  share/doc/nuvfmulinks/examples/host/NUVHostExample.cpp \
  share/doc/nuvfmulinks/html/index.html share/doc/nuvfmulinks/html/classNUVFecMultiList.html; do
  [ -e "${moved}/${file}" ] || fail "the install has no ${file}"
done
grep -qF "GetOrderingColumn" "${moved}/share/doc/nuvfmulinks/html/classNUVFecMultiList.html" ||
  fail "the installed API reference does not document NUVFecMultiList::GetOrderingColumn"
for internal in NUVComponentRegistry.h NUVDialogHostCall.h; do
  [ ! -e "${moved}/include/NUVPlatform/${internal}" ] ||
    fail "an internal header is installed: ${internal}"
done
for library in NUVPlatform NUVFmuLinks; do
  soname=$(readelf -d "${moved}/${libdir}/lib${library}.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "${soname}" = "lib${library}.so.0" ] || fail "lib${library}.so has the SONAME '${soname}'"
  [ "$(readlink "${moved}/${libdir}/lib${library}.so.0")" = "lib${library}.so.${version}" ] ||
    fail "lib${library}.so.0 does not lead to lib${library}.so.${version}"
done
for program in nuv-links-browser nuv_links_generate; do
  runpath=$(readelf -d "${moved}/bin/${program}" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  case "${runpath}" in
    '$ORIGIN'/*) ;;
    *) fail "${program} has the RUNPATH '${runpath}', not one relative to itself" ;;
  esac
done
check_no_build_path "${moved}" package

step "the moved programs: the generator's file in the browser, the catalogs found"
"${moved}/bin/nuv_links_generate" 12 "${work}/twelve.csv"
out=$(env -u NUV_RESOURCE_PATH -u NUV_LINKS_SAMPLE NUV_LANGUAGE=fr \
  "${moved}/bin/nuv-links-browser" -c show "${work}/twelve.csv")
grep -q "12 links, 12 shown" <<<"${out}" || fail "the moved browser did not show the 12 links: ${out}"
out=$(env -u NUV_RESOURCE_PATH -u NUV_LINKS_SAMPLE NUV_LANGUAGE=fr "${moved}/bin/nuv-links-browser")
grep -q "Tous" <<<"${out}" || fail "the moved browser found no French catalog: ${out}"
grep -q "36 links" <<<"${out}" || fail "the moved browser found no sample: ${out}"

# The loader opens the module by its SONAME.
module_file="${moved}/${libdir}/libNUVFmuLinks.so.0"
catalogs="${moved}/share/nuvfmulinks"

step "the version header: the package's version"
header_version=$(sed -n 's/^#define NUVFMULINKS_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\)$/\2/p' \
  "${moved}/include/NUVFmuLinks/NUVFmuLinksVersion.h" | paste -sd.)
[ "${header_version}" = "${version}" ] ||
  fail "NUVFmuLinksVersion.h gives the version '${header_version}', the package ${version}"

step "the CMake package: versions, targets, usage requirements"
mkdir -p "${work}/find"
cat >"${work}/find/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(NUVFindCheck LANGUAGES CXX)
find_package(NUVFmuLinks 1.0 CONFIG QUIET)
if(NUVFmuLinks_FOUND)
  message(FATAL_ERROR "version 1.0 asked, ${NUVFmuLinks_VERSION} accepted")
endif()
find_package(NUVFmuLinks 0.1 CONFIG REQUIRED)
foreach(target NUVFmuLinks::NUVFmuLinks NUVFmuLinks::NUVPlatform)
  get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
  message(STATUS "${target} includes: ${includes}")
endforeach()
get_target_property(links NUVFmuLinks::NUVFmuLinks INTERFACE_LINK_LIBRARIES)
message(STATUS "NUVFmuLinks::NUVFmuLinks links: ${links}")
EOF
out=$(cmake -S "${work}/find" -B "${work}/find/build" -DCMAKE_PREFIX_PATH="${moved}")
grep -qF -- "NUVFmuLinks::NUVFmuLinks includes: ${moved}/include/NUVFmuLinks" <<<"${out}" &&
  grep -qF -- "NUVFmuLinks::NUVPlatform includes: ${moved}/include/NUVPlatform" <<<"${out}" &&
  grep -qF -- "NUVFmuLinks::NUVFmuLinks links: NUVFmuLinks::NUVPlatform" <<<"${out}" ||
  fail "the imported targets are not as installed: ${out}"

step "the host example built with CMake"
# The example as installed, built from its folder there.
example="${moved}/share/doc/nuvfmulinks/examples/host"
cmake -S "${example}" -B "${work}/host-cmake" -G Ninja -DCMAKE_PREFIX_PATH="${moved}" >/dev/null
cmake --build "${work}/host-cmake"
check_host_output cmake "${work}/host-cmake/nuv-host-example"

step "the host example built with pkg-config"
export PKG_CONFIG_PATH="${moved}/${libdir}/pkgconfig"
[ "$(pkg-config --modversion nuvfmulinks)" = "${version}" ] || fail "pkg-config gives another version"
read -r -a flags <<<"$(pkg-config --cflags --libs nuvfmulinks)"
# Installed in a prefix of its own, the library is found through an RPATH.
g++ -o "${work}/host-pkg-config" "${example}/NUVHostExample.cpp" "${flags[@]}" \
  -Wl,-rpath,"$(pkg-config --variable=libdir nuvfmulinks)"
check_host_output pkg-config "${work}/host-pkg-config"

step "a host compiled in C++17 is told first that C++20 is needed"
read -r -a cflags <<<"$(pkg-config --cflags nuvfmulinks)"
if g++ "${cflags[@]}" -std=c++17 -fsyntax-only "${example}/NUVHostExample.cpp" \
  >"${work}/cxx17.out" 2>&1; then
  fail "the host example compiled in C++17"
fi
grep -m1 'error' "${work}/cxx17.out" | grep -qF 'NUVFmuLinks needs C++20 or later' ||
  fail "the first error in C++17 does not say that C++20 is needed: $(head -3 "${work}/cxx17.out")"
unset PKG_CONFIG_PATH

step "the Debian packages: runtime, development files, programs"
# As the README says to make them, from the top of the tree: the packages and
# cpack's staging folder land in the build folder, none in the tree.
rm -rf build/package/deb _CPack_Packages
cpack -G DEB --config build/package/CPackConfig.cmake >/dev/null
[ ! -e _CPack_Packages ] || fail "cpack left _CPack_Packages in the tree"
mkdir -p "${work}/deb"
runtime_deb="${work}/deb/libnuvfmulinks0_${version}_amd64.deb"
dev_deb="${work}/deb/libnuvfmulinks-dev_${version}_amd64.deb"
tools_deb="${work}/deb/nuvfmulinks-tools_${version}_amd64.deb"
for deb in "${runtime_deb}" "${dev_deb}" "${tools_deb}"; do
  mv "build/package/deb/$(basename "${deb}")" "${deb}" || fail "cpack made no $(basename "${deb}")"
done
runtime_depends=$(dpkg-deb -f "${runtime_deb}" Depends)
echo "libnuvfmulinks0 Depends: ${runtime_depends}"
grep -q "libstdc++6" <<<"${runtime_depends}" || fail "the runtime's dependencies were not computed"
! grep -q "ncurses" <<<"${runtime_depends}" || fail "the runtime package depends on curses"
for deb in "${dev_deb}" "${tools_deb}"; do
  grep -qF "libnuvfmulinks0 (= ${version})" <<<"$(dpkg-deb -f "${deb}" Depends)" ||
    fail "$(basename "${deb}") does not depend on libnuvfmulinks0 (= ${version})"
done
# Each package holds its own files, and its copyright and changelog.
check_package_files() {
  local deb=$1 file
  shift
  rm -rf "${work}/deb/one" && dpkg-deb -x "${deb}" "${work}/deb/one"
  for file in "$@"; do
    # (a link may lead into another package)
    [ -e "${work}/deb/one/${file}" ] || [ -L "${work}/deb/one/${file}" ] ||
      fail "$(basename "${deb}") has no /${file}"
  done
  dpkg-deb -x "${deb}" "${work}/deb/root"
}
check_package_files "${runtime_deb}" "usr/${libdir}/libNUVFmuLinks.so.0" \
  "usr/${libdir}/libNUVPlatform.so.0" usr/share/nuvfmulinks/msgcatalog/de/NUVFeatureCommands.nuvmsg \
  usr/share/doc/libnuvfmulinks0/copyright usr/share/doc/libnuvfmulinks0/changelog.gz
check_package_files "${dev_deb}" usr/include/NUVFmuLinks/NUVFecMultiList.h \
  "usr/${libdir}/libNUVFmuLinks.so" "usr/${libdir}/cmake/NUVFmuLinks/NUVFmuLinksConfig.cmake" \
  "usr/${libdir}/pkgconfig/nuvfmulinks.pc" usr/share/doc/nuvfmulinks/html/index.html \
  usr/share/doc/nuvfmulinks/examples/host/CMakeLists.txt usr/share/doc/libnuvfmulinks-dev/copyright
check_package_files "${tools_deb}" usr/bin/nuv-links-browser usr/bin/nuv_links_generate \
  usr/share/doc/nuvfmulinks-tools/copyright
check_no_build_path "${work}/deb/root" package
# Warnings are listed (README says why each is there); an error fails.
for deb in "${runtime_deb}" "${dev_deb}" "${tools_deb}"; do
  lintian --allow-root --fail-on error "${deb}" || fail "lintian reports an error on $(basename "${deb}")"
done

# On a merged-/usr system /lib leads to /usr/lib, and a host linked without
# an RPATH may find the libraries through either. The package, unpacked into a
# folder laid out so, must find its catalogs from /lib's side too.
step "the Debian package on a merged /usr: a host without RPATH, its libraries found through lib/"
merged="${work}/merged"
# What a host's developer installs: the runtime and the development files.
dpkg-deb -x "${runtime_deb}" "${merged}"
dpkg-deb -x "${dev_deb}" "${merged}"
ln -s usr/lib "${merged}/lib"
read -r -a flags <<<"$(PKG_CONFIG_PATH="${merged}/usr/${libdir}/pkgconfig" pkg-config --cflags --libs nuvfmulinks)"
g++ -o "${work}/host-merged" "${merged}/usr/share/doc/nuvfmulinks/examples/host/NUVHostExample.cpp" \
  "${flags[@]}"
[ -z "$(readelf -d "${work}/host-merged" | grep -E 'R(UN)?PATH')" ] || fail "the merged-/usr host has an RPATH"
module_file="${merged}/${libdir}/libNUVFmuLinks.so.0"
catalogs="${merged}/usr/share/nuvfmulinks"
check_host_output merged-usr env LD_LIBRARY_PATH="${merged}/${libdir}" "${work}/host-merged"

step "the ABI against abi/"
for library in "${abi_libraries[@]}"; do
  [ -f "abi/${library}.abi" ] || fail "no baseline abi/${library}.abi"
  abi_dump "${library}" "${work}/${library}.abi"
  # abidiff's status is a bit set: 1 error, 2 usage error, 4 a change, 8 an
  # incompatible change. Added functions and variables are no change here
  # (--no-added-syms); every other change, a changed layout included, fails.
  status=0
  abidiff --no-added-syms "abi/${library}.abi" "${work}/${library}.abi" >"${work}/${library}.diff" ||
    status=$?
  if [ "${status}" -ne 0 ]; then
    cat "${work}/${library}.diff"
    fail "${library}: the ABI differs from abi/${library}.abi (abidiff status ${status})"
  fi
  echo "${library}: compatible with abi/${library}.abi"
done
