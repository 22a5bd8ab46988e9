// The names that a module exports on ELF systems: its dynamic symbol table,
// as nm lists it.
#include "NUVModuleExports.h"

#include <cstdio>

bool NUVModuleExports(const std::string& iPath, void*, std::vector<std::string>* oNames) {
  const std::string command = "nm -D --defined-only --demangle '" + iPath + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return true;  // nothing read: the caller finds its names missing
  std::vector<std::string> names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // "address type name": the name is what follows the second space.
    const std::string::size_type first = text.find(' ');
    const std::string::size_type second =
        first == std::string::npos ? first : text.find(' ', first + 1);
    if (second != std::string::npos) names.push_back(text.substr(second + 1));
  }
  const int status = pclose(pipe);
  if (names.empty() && status != 0) return false;  // no nm on this machine
  oNames->insert(oNames->end(), names.begin(), names.end());
  return true;
}
