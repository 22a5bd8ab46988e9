// NUVFileChanges: what another program may do to a file while it is read:
// cut it short, grow it, or rewrite it to the same size (seen only in its time
// of change). Each change answers whether the system let it be made (a
// system may refuse to cut a file that is open). The file must hold more
// than 100 bytes.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

struct NUVFileChange {
  const char* name;
  std::function<bool(const std::string& iPath)> change;
};

inline const std::vector<NUVFileChange>& NUVFileChanges() {
  static const std::vector<NUVFileChange> changes = {
      {"shortened",
       [](const std::string& iPath) {
         std::error_code code;
         std::filesystem::resize_file(iPath, 100, code);
         return !code;
       }},
      {"grown",
       [](const std::string& iPath) {
         std::FILE* file = std::fopen(iPath.c_str(), "ab");
         if (!file) return false;
         std::fputs("more\n", file);
         return std::fclose(file) == 0;
       }},
      {"rewritten",
       [](const std::string& iPath) {
         std::error_code code;
         const auto time = std::filesystem::last_write_time(iPath, code);
         if (!code) std::filesystem::last_write_time(iPath, time - std::chrono::hours(1), code);
         return !code;
       }},
  };
  return changes;
}
