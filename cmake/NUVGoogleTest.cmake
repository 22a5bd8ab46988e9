# GoogleTest and GoogleMock as GTest::gtest and GTest::gmock: the machine's
# packages for a native build; for a cross build, compiled here from the
# sources that Debian's googletest package installs.
if(CMAKE_CROSSCOMPILING)
  set(NUV_GOOGLETEST_SOURCE_DIR /usr/src/googletest
      CACHE PATH "GoogleTest sources compiled for a cross build")
  if(NOT EXISTS ${NUV_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "no GoogleTest sources in ${NUV_GOOGLETEST_SOURCE_DIR} "
                        "(scripts/setup.sh installs the googletest package)")
  endif()
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${NUV_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
