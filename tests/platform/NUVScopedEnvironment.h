// NUVScopedEnvironment: sets or clears environment variables for the length
// of a test and puts back what was there before.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

class NUVScopedEnvironment {
 public:
  NUVScopedEnvironment() = default;
  NUVScopedEnvironment(const NUVScopedEnvironment&) = delete;
  NUVScopedEnvironment& operator=(const NUVScopedEnvironment&) = delete;
  ~NUVScopedEnvironment() {
    for (auto it = _Saved.rbegin(); it != _Saved.rend(); ++it) {
      Put(it->first, it->second.first ? it->second.second.c_str() : nullptr);
    }
  }

  // iValue null clears the variable.
  void Set(const std::string& iName, const char* iValue) {
    const char* old = std::getenv(iName.c_str());
    _Saved.emplace_back(iName, std::make_pair(old != nullptr, std::string(old ? old : "")));
    Put(iName, iValue);
  }

 private:
  static void Put(const std::string& iName, const char* iValue) {
#ifdef _WIN32
    _putenv_s(iName.c_str(), iValue ? iValue : "");
#else
    if (iValue) {
      setenv(iName.c_str(), iValue, 1);
    } else {
      unsetenv(iName.c_str());
    }
#endif
  }

  // Name, then whether it was set and its value.
  std::vector<std::pair<std::string, std::pair<bool, std::string>>> _Saved;
};
