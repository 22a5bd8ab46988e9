// Child processes of the tests, through the system's command processor.
#include "NUVTestProgram.h"

#include <cstdlib>

#include "NUVModuleLoader.h"
#include "NUVSharedLibrary.h"

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

std::string NUVTestProgram::BinFolder() {
  return NUVModuleLoader().Folder();
}

std::string NUVTestProgram::PathOf(const char* iName) {
#if defined(_WIN32)
  return BinFolder() + NUVSharedLibrary::Separator() + iName + ".exe";
#else
  return BinFolder() + NUVSharedLibrary::Separator() + iName;
#endif
}

int NUVTestProgram::Run(const char* iName, const std::string& iArguments) {
  const std::string path = PathOf(iName);
#if defined(_WIN32)
  // cmd /c drops the outer pair of quotes: the path keeps its own.
  const std::string command = "\"\"" + path + "\" " + iArguments + "\"";
  return std::system(command.c_str());
#else
  const std::string command = "'" + path + "' " + iArguments;
  const int status = std::system(command.c_str());
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
#endif
}
