// The test program of the desktop front end: a QApplication, the module
// loaded as the program loads it, then the Qt Test class named first.
//   gui_tests CLASS [Qt Test arguments...]
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NUVGuiTestRegistry.h"
#include "NUVModuleLoader.h"

namespace {
std::map<std::string, NUVGuiTestFactory>& Registry() {
  static std::map<std::string, NUVGuiTestFactory> registry;
  return registry;
}
}  // namespace

bool NUVGuiRegisterTest(const char* iName, NUVGuiTestFactory iFactory) {
  Registry()[iName] = iFactory;
  return true;
}

int main(int argc, char** argv) {
  if (argc < 2 || !Registry().count(argv[1])) {
    std::fputs("usage: gui_tests CLASS [arguments...]; classes:", stderr);
    for (const auto& entry : Registry()) std::fprintf(stderr, " %s", entry.first.c_str());
    std::fputs("\n", stderr);
    return 2;
  }
  NUVModuleLoader loader;  // unloads the module last
  if (FAILED(loader.Load("NUVFmuLinks"))) {
    std::fprintf(stderr, "cannot load the NUVFmuLinks module: %s\n", loader.LastError().c_str());
    return 1;
  }
  // Qt Test sees the program's name and the arguments after the class.
  std::vector<char*> arguments{argv[0]};
  for (int k = 2; k < argc; ++k) arguments.push_back(argv[k]);
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  QApplication application(count, arguments.data());
  std::unique_ptr<QObject> test(Registry()[argv[1]]());
  return QTest::qExec(test.get(), count, arguments.data());
}
