# Cross build for 64-bit Windows with MinGW-w64, posix-threads variant (the
# win32-threads variant of GCC 12 has no std::mutex). Programs built here run
# under Wine through scripts/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NUV_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NUV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NUV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${NUV_MINGW_TRIPLET}-windres)

# Libraries, headers and packages come from the MinGW sysroot only; build
# tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${NUV_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest (and test discovery) start every Windows program through Wine.
get_filename_component(_nuv_source_root ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${_nuv_source_root}/scripts/wine-run.sh)
