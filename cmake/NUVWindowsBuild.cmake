# What a Windows build adds to the common one. Included from the top level
# after the output folders are set.

# Libraries and modules carry their plain names there (NUVFmuLinks.dll), the
# first name that the platform's module loader tries; import libraries keep
# the "lib" prefix of the MinGW linker's search.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")

# The platform's headers bring in the system's COM headers, and with them
# <windows.h>: the project's own code keeps std::min and std::max from its
# macros. (The public headers write (std::min), for hosts without NOMINMAX.)
target_compile_definitions(nuv_options INTERFACE NOMINMAX)

if(MINGW)
  # The compiler's runtime DLLs go beside the programs, which find them there
  # on Windows and under Wine alike.
  foreach(runtime_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime_dll}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not provide ${runtime_dll}")
    endif()
    file(COPY ${runtime_path} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  endforeach()
endif()

if(CMAKE_CROSSCOMPILING)
  # Test programs are listed when ctest runs (under Wine), not at build time,
  # so that building needs no Wine.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
