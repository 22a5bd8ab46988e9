// NUVTestProgram: where the build's programs and modules lie, and running one
// of them as a child process (for what needs a process of its own: a module
// really unloaded, a class-wide pointer not yet set).
#pragma once

#include <string>

class NUVTestProgram {
 public:
  // The folder of every binary of the build: the platform library's.
  static std::string BinFolder();
  // The path of program iName of the build ("components_host"), with the
  // system's suffix.
  static std::string PathOf(const char* iName);
  // Runs program iName with iArguments (already quoted as needed) and
  // returns its exit code; -1 when it could not be run or did not exit.
  static int Run(const char* iName, const std::string& iArguments);
};
