// Child processes of the tests on POSIX systems: programs without a suffix,
// run through /bin/sh.
#include "NUVTestProgram.h"

#include <sys/wait.h>

#include <cstdlib>

#include "NUVSharedLibrary.h"

std::string NUVTestProgram::PathOf(const char* iName) {
  return BinFolder() + NUVSharedLibrary::Separator() + iName;
}

int NUVTestProgram::Run(const char* iName, const std::string& iArguments) {
  const std::string command = "'" + PathOf(iName) + "' " + iArguments;
  const int status = std::system(command.c_str());
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
