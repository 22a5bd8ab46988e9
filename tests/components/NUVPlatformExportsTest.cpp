// What libNUVPlatform exports: its own names (NUV...) and the few names of the
// host object model that hosts and modules call by name, nothing else. A
// standard-library template instance in the table would bind a host's other
// libraries (a toolkit loaded beside the platform) and the platform to one
// copy of it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "NUVModuleExports.h"
#include "NUVModuleLoader.h"
#include "NUVSharedLibrary.h"

namespace {

// True when iName (demangled) is a name of the platform's: a member or
// function of a NUV class or namespace, an identifier, one of the host
// object model's calls, or the type data of such a class.
bool IsThePlatformsName(std::string_view iName) {
  for (const std::string_view prefix :
       {"typeinfo name for ", "typeinfo for ", "vtable for ", "non-virtual thunk to ",
        "virtual thunk to ", "guard variable for "}) {
    if (iName.substr(0, prefix.size()) == prefix) {
      iName.remove_prefix(prefix.size());
      if (iName == "IUnknown" || iName == "IDispatch") return true;
      break;
    }
  }
  for (const std::string_view own :
       {"NUV", "IID_", "Tie_", "ToCreateBOA(", "fct_RetrieveMetaObject(", "ThrowErrorNullVar(",
        "IUnknown::", "IDispatch::"}) {
    if (iName.substr(0, own.size()) == own) return true;
  }
  return false;
}

TEST(NUVPlatformExports, TheDynamicSymbolTableHoldsOnlyThePlatformsNames) {
#if defined(_WIN32)
  GTEST_SKIP() << "on Windows the export macro alone decides, and the roots are the system's";
#endif
  const std::string path = NUVModuleLoader().PathOf("NUVPlatform");
  std::string reason;
  void* handle = NUVSharedLibrary::Open(path.c_str(), &reason);
  ASSERT_NE(handle, nullptr) << reason;
  std::vector<std::string> names;
  const bool read = NUVModuleExports(path, handle, &names);
  NUVSharedLibrary::Close(handle);
  if (!read) GTEST_SKIP() << "the exports cannot be read here";
  ASSERT_FALSE(names.empty());
  std::vector<std::string> stray;
  bool rootsFound = false;
  for (const std::string& name : names) {
    if (!IsThePlatformsName(name)) stray.push_back(name);
    rootsFound = rootsFound || name == "IID_IUnknown";
  }
  EXPECT_TRUE(rootsFound) << "the identifiers of the roots are exported";
  EXPECT_TRUE(stray.empty()) << stray.size() << " stray exports, the first: " << stray.front();
}

}  // namespace
