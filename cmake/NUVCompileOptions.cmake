# Warnings, sanitizers and the flags every target of the project shares.
add_library(nuv_options INTERFACE)

if(MSVC)
  target_compile_options(nuv_options INTERFACE /W4)
  if(NUV_WARNINGS_AS_ERRORS)
    target_compile_options(nuv_options INTERFACE /WX)
  endif()
else()
  target_compile_options(nuv_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                               -Wnon-virtual-dtor -Woverloaded-virtual)
  if(NUV_WARNINGS_AS_ERRORS)
    target_compile_options(nuv_options INTERFACE -Werror)
  endif()
  # g++ 12 warns wrongly of overlapping copies when an optimised build adds a
  # literal and a std::string (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(nuv_options INTERFACE -Wno-restrict)
  endif()
endif()

if(NUV_SANITIZE)
  target_compile_options(nuv_options INTERFACE -fsanitize=address,undefined
                                               -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(nuv_options INTERFACE -fsanitize=address,undefined)
endif()

# ThreadSanitizer (preset tsan): every target, so that the platform's and the
# programs' own locks and atomics are seen; it cannot be combined with
# AddressSanitizer.
option(NUV_SANITIZE_THREAD "Build with ThreadSanitizer (clang)" OFF)
if(NUV_SANITIZE_THREAD)
  if(NUV_SANITIZE)
    message(FATAL_ERROR "NUV_SANITIZE_THREAD and NUV_SANITIZE cannot be combined")
  endif()
  target_compile_options(nuv_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(nuv_options INTERFACE -fsanitize=thread)
endif()

# Fuzz builds instrument every target for coverage; the fuzz executables add
# libFuzzer's main themselves.
if(NUV_BUILD_FUZZ)
  target_compile_options(nuv_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# The valgrind preset runs every test program under memcheck: any error, and
# any definitely lost block, fails the test.
option(NUV_VALGRIND "Run the tests under Valgrind memcheck" OFF)
function(nuv_run_under_valgrind target)
  if(NUV_VALGRIND)
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
      valgrind --quiet --error-exitcode=97 --leak-check=full --errors-for-leak-kinds=definite
      --show-leak-kinds=definite --track-origins=yes)
  endif()
endfunction()
