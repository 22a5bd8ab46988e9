// NUVTestCatalogFolder: a resource folder of a test's own, in the temporary
// folder, with an empty msgcatalog/en. While it lives it is the message
// catalogs' resource path, the language is "en" and the private services
// answer level 11, the level at which the catalog is asked; its destruction
// undoes the three and removes the folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "NUVFmuPrivateServices.h"
#include "NUVMsgCatalog.h"

class NUVTestCatalogFolder {
 public:
  // The folder "<iPrefix><a random number>-<iSuffix>". The random number tells
  // apart the folders of test processes that run at the same time (ctest runs
  // each test in a process of its own, several at once); iSuffix those of one
  // process.
  NUVTestCatalogFolder(const std::string& iPrefix, const std::string& iSuffix)
      : _Root(std::filesystem::temp_directory_path() /
              (iPrefix + std::to_string(std::random_device()()) +
               std::to_string(std::random_device()()) + "-" + iSuffix)) {
    std::filesystem::create_directories(EnglishFolder());
    NUVMsgCatalog::SetResourcePath(_Root.string().c_str());
    NUVMsgCatalog::SetLanguage("en");
    NUVMsgCatalog::ClearCache();
    NUVFmuPrivateServices::SetLevel(11);
  }
  ~NUVTestCatalogFolder() {
    NUVFmuPrivateServices::ResetLevel();
    NUVMsgCatalog::SetResourcePath(nullptr);
    NUVMsgCatalog::SetLanguage(nullptr);
    NUVMsgCatalog::ClearCache();
    std::error_code ignored;
    std::filesystem::remove_all(_Root, ignored);
  }
  NUVTestCatalogFolder(const NUVTestCatalogFolder&) = delete;
  NUVTestCatalogFolder& operator=(const NUVTestCatalogFolder&) = delete;

  // The English catalogs' folder: <root>/msgcatalog/en.
  std::filesystem::path EnglishFolder() const { return _Root / "msgcatalog" / "en"; }

 private:
  std::filesystem::path _Root;
};
