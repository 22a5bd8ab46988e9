// NUVLinksOptions: the command line of nuv-links-browser.
//
//   nuv-links-browser [--threads N] [--script FILE | -c COMMANDS]... [--max-size SIZE]
//                     [LINKS.csv]
//
// Without a links file the browser shows the bundled sample product.
// --script - reads the script from standard input. The reader's threads are
// those that --threads N, else the environment's NUV_LINKS_THREADS, gives;
// without either, one per processor the process may run on (at most 8).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "NUVLinksError.h"

class NUVLinksOptions {
 public:
  // A script to run: the path of a script file, or the text given to -c.
  struct Script {
    bool IsFile;
    std::string Text;
  };

  // Reads the arguments (argv[0] is the program). The usage error, if any
  // (a message without a place).
  [[nodiscard]] std::optional<NUVLinksError> Parse(int iCount, const char* const* iArguments);

  // The links file; empty for the bundled sample.
  const std::string& GetLinksFile() const noexcept { return _LinksFile; }
  // The scripts, in the order given; none: the interactive browser.
  const std::vector<Script>& GetScripts() const noexcept { return _Scripts; }
  bool WantsHelp() const noexcept { return _Help; }
  // The reader's threads; 0: its own choice.
  unsigned GetThreads() const noexcept { return _Threads; }

  // The most threads that --threads accepts.
  static constexpr unsigned kMaxThreads = 64;
  // Reads a number of threads (1 to kMaxThreads); false when iText is not one.
  static bool ParseThreads(const std::string& iText, unsigned& oThreads);
  // The standard input as a script file's name.
  static constexpr const char* kStandardInput = "-";
  // The largest links file to read, in bytes (--max-size); 0 when not given.
  std::uint64_t GetMaxFileBytes() const noexcept { return _MaxFileBytes; }

  // A size as --max-size takes it: a whole number of bytes, or of KiB, MiB,
  // GiB or TiB with the suffix K, M, G or T ("2G", "1500M"), from 1 byte to
  // kMaxSizeLimit. The reason, when iText is not one (oBytes is then left as
  // it was).
  [[nodiscard]] static std::optional<NUVLinksError> ParseSize(const std::string& iText,
                                                              std::uint64_t& oBytes);
  static constexpr std::uint64_t kMaxSizeLimit = std::uint64_t{1} << 40;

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
  unsigned _Threads = 0;
  std::uint64_t _MaxFileBytes = 0;
};
