// Child processes of the tests: what every system shares. Finding and running
// a program is in NUVTestProgram_posix.cpp and NUVTestProgram_win32.cpp.
#include "NUVTestProgram.h"

#include "NUVModuleLoader.h"

std::string NUVTestProgram::BinFolder() {
  return NUVModuleLoader().Folder();
}
