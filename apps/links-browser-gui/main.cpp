// nuv-links-browser-gui: the links between the documents of a product in a
// desktop window. nuv-links-browser-gui [FILE]; without a file, the sample.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <string>
#include <vector>

#include "NUVLinksGuiPaths.h"
#include "NUVLinksGuiWindow.h"
#include "NUVLinksOptions.h"
#include "NUVModuleLoader.h"

int main(int argc, char** argv) {
  // Declared first: it unloads the module last, once no object of it is left.
  NUVModuleLoader loader;
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("nuv-links-browser-gui"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Browses the links of a product."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("the links file (CSV); the sample without one"));
  // A bad command line ends with the usage and status 2, as the terminal
  // browser's does; process() then only answers --help and --help-all.
  if (!parser.parse(QCoreApplication::arguments())) {
    std::fprintf(stderr, "nuv-links-browser-gui: %s\n%s", qPrintable(parser.errorText()),
                 qPrintable(parser.helpText()));
    return 2;
  }
  parser.process(application);
  if (parser.positionalArguments().size() > 1) {
    std::fputs("nuv-links-browser-gui: one links file at most\n", stderr);
    return 2;
  }
  if (FAILED(loader.Load("NUVFmuLinks"))) {
    std::fprintf(stderr, "nuv-links-browser-gui: cannot load the NUVFmuLinks module: %s\n",
                 loader.LastError().c_str());
    return 1;
  }
  int status = 0;
  {
    NUVLinksGuiWindow window;
    // The file's name as the system gave it: Qt's QStrings would lose the
    // bytes of a name that is not UTF-8. QApplication took its own options
    // out of argv.
    const std::vector<std::string> files = NUVLinksGuiPaths::Positional(argc, argv);
    window.OpenNative(files.empty() ? NUVLinksOptions::SamplePath() : files.front());
    window.show();
    status = application.exec();
  }
  return status;
}
