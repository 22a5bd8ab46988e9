// The names that a module exports, and that the program imports, on ELF
// systems: dynamic symbol tables, as nm lists them.
#include "NUVModuleExports.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {
// The names of the symbols that nm lists with iOptions for file iPath.
bool DynamicSymbols(const std::string& iPath, const char* iOptions,
                    std::vector<std::string>* oNames) {
  const std::string command =
      std::string("nm -D ") + iOptions + " --demangle '" + iPath + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return true;  // nothing read: the caller finds its names missing
  std::vector<std::string> names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // "address type name", or "type name" for an undefined symbol (its
    // address blank): the name is what follows the type letter.
    const std::string::size_type start = text.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    text.erase(0, start);
    const std::string::size_type first = text.find(' ');
    const std::string::size_type second = first == 1                   ? first
                                          : first == std::string::npos ? first
                                                                       : text.find(' ', first + 1);
    if (second != std::string::npos) names.push_back(text.substr(second + 1));
  }
  const int status = pclose(pipe);
  if (names.empty() && status != 0) return false;  // no nm on this machine
  oNames->insert(oNames->end(), names.begin(), names.end());
  return true;
}
}  // namespace

bool NUVModuleExports(const std::string& iPath, void*, std::vector<std::string>* oNames) {
  return DynamicSymbols(iPath, "--defined-only", oNames);
}

bool NUVProgramImports(std::vector<std::string>* oNames) {
  // The program's file, read here: in nm, /proc/self/exe would be nm.
  std::error_code code;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", code);
  if (code) return false;
  return DynamicSymbols(program.string(), "--undefined-only", oNames);
}
