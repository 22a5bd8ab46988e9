// NUVLinksOptions: the command line of nuv-links-browser.
//
//   nuv-links-browser [--script FILE | -c COMMANDS]... [LINKS.csv]
//
// Without a links file the browser shows the bundled sample product.
#pragma once

#include <string>
#include <vector>

class NUVLinksOptions {
 public:
  // A script to run: the path of a script file, or the text given to -c.
  struct Script {
    bool IsFile;
    std::string Text;
  };

  // Reads the arguments (argv[0] is the program). False on a usage error,
  // with the message in oError.
  bool Parse(int iCount, const char* const* iArguments, std::string& oError);

  // The links file; empty for the bundled sample.
  const std::string& GetLinksFile() const noexcept { return _LinksFile; }
  // The scripts, in the order given; none: the interactive browser.
  const std::vector<Script>& GetScripts() const noexcept { return _Scripts; }
  bool WantsHelp() const noexcept { return _Help; }

  static const char* Usage();
  // The bundled sample product: the file that the environment variable
  // NUV_LINKS_SAMPLE names when it is set; else the copy in the build's
  // resources beside the program; else the installed one (share/nuvfmulinks
  // beside the program's bin/); else links.csv in the current folder.
  static std::string SamplePath();

 private:
  std::string _LinksFile;
  std::vector<Script> _Scripts;
  bool _Help = false;
};
