// nuv-links-browser-gui: the links between the documents of a product in a
// desktop window. nuv-links-browser-gui [FILE]; without a file, the sample.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "NUVLinksGuiBuild.h"
#include "NUVLinksGuiPaths.h"
#include "NUVLinksGuiText.h"
#include "NUVLinksGuiWindow.h"
#include "NUVLinksOptions.h"
#include "NUVModuleLoader.h"
#include "NUVQtHandOver.h"

int main(int argc, char** argv) {
  // Declared first: it unloads the module last, once no object of it is left.
  NUVModuleLoader loader;
  NUVLinksGuiBoundMemory();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("nuv-links-browser-gui"));
  QApplication::setOrganizationName(QStringLiteral("NUVFmuLinks"));
  NUVLinksGuiText::InstallQtTranslations();
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Browses the links of a product."));
  parser.addHelpOption();
  const QCommandLineOption maxSize(
      QStringLiteral("max-size"),
      QStringLiteral("refuse a links file larger than SIZE (2G, 4096M, bytes; at most 1T) instead "
                     "of 1 GiB"),
      QStringLiteral("SIZE"));
  parser.addOption(maxSize);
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
  std::uint64_t maxFileBytes = 0;
  if (parser.isSet(maxSize)) {
    if (auto problem =
            NUVLinksOptions::ParseSize(parser.value(maxSize).toStdString(), maxFileBytes)) {
      std::fprintf(stderr, "nuv-links-browser-gui: --max-size: %s\n", problem->Message.c_str());
      return 2;
    }
  }
  if (FAILED(loader.Load("NUVFmuLinks"))) {
    std::fprintf(stderr, "nuv-links-browser-gui: cannot load the NUVFmuLinks module: %s\n",
                 loader.LastError().c_str());
    return 1;
  }
  int status = 0;
  {
    NUVLinksGuiWindow window;
    if (maxFileBytes != 0) window.SetMaxFileBytes(maxFileBytes);
    const QStringList files = parser.positionalArguments();
    // The window first, so that the progress of the load shows over it.
    window.show();
    // The file's name as the system gave it: a QString would lose the bytes
    // of a name that is not UTF-8.
    window.OpenNative(files.isEmpty()
                          ? NUVLinksOptions::SamplePath()
                          : NUVLinksGuiPaths::NativeArgument(files.front(), argc, argv));
    status = application.exec();
    // Closed during a load: the program ends now rather than when the
    // workers end (a sort of a million links runs for seconds); the system
    // takes back what they hold.
    if (window.GetHandOver()->IsBusy() || window.GetWorkerCount() > 0) {
      std::fflush(nullptr);
      std::_Exit(status);
    }
  }
  return status;
}
