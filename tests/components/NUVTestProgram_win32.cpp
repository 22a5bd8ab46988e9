// Child processes of the tests on Windows: programs with the ".exe" suffix,
// run through cmd.
#include "NUVTestProgram.h"

#include <cstdlib>

#include "NUVSharedLibrary.h"

std::string NUVTestProgram::PathOf(const char* iName) {
  return BinFolder() + NUVSharedLibrary::Separator() + iName + ".exe";
}

int NUVTestProgram::Run(const char* iName, const std::string& iArguments) {
  // cmd /c drops the outer pair of quotes: the path keeps its own.
  const std::string command = "\"\"" + PathOf(iName) + "\" " + iArguments + "\"";
  return std::system(command.c_str());
}
