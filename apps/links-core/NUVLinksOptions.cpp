// The command line: options, the links file, and where the sample lies.
#include "NUVLinksOptions.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "NUVLinksQuote.h"
#include "NUVSharedLibrary.h"

#ifndef NUV_LINKS_INSTALLED_SAMPLE
// The build may define another path; SamplePath joins it to the program's folder.
#define NUV_LINKS_INSTALLED_SAMPLE "../share/nuvfmulinks/links-browser/links.csv"
#endif

namespace {
// Where the build, then an installed tree, puts the sample, from the folder of
// the program.
constexpr const char* kSamplesBesideProgram[] = {"../resources/links-browser/links.csv",
                                                 NUV_LINKS_INSTALLED_SAMPLE};
// Without either: a file of that name in the current folder.
constexpr const char* kSampleInTheCurrentFolder = "links.csv";
// An object of the program itself, whose address tells the program's folder.
const char kAnchor = 0;
}  // namespace

// Takes one or two decimal digits only, so the value cannot overflow and signs or spaces are
// refused: "08" gives 8, "0" and "100" fail. oThreads is written on success alone, so a refused
// text leaves the earlier number.
bool NUVLinksOptions::ParseThreads(const std::string& iText, unsigned& oThreads) {
  if (iText.empty() || iText.size() > 2) return false;
  unsigned value = 0;
  for (char c : iText) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value < 1 || value > kMaxThreads) return false;
  oThreads = value;
  return true;
}

// The environment is read first and the arguments after it from left to right, so --threads
// replaces the environment's number. The first error ends the reading, and what was set before it
// stays set. Reading goes on after --help, so a bad argument behind it is still an error.
std::optional<NUVLinksError> NUVLinksOptions::Parse(int iCount, const char* const* iArguments) {
  bool optionsEnded = false;
  const char* setting = std::getenv("NUV_LINKS_THREADS");
  // An unset or empty variable is passed over, but a bad value is an error even when --threads
  // follows.
  if (setting && *setting && !ParseThreads(setting, _Threads)) {
    return NUVLinksError::Of("NUV_LINKS_THREADS=" + std::string(setting).substr(0, 20) +
                             " is not a number of threads (1 to " + std::to_string(kMaxThreads) +
                             ")");
  }
  for (int i = 1; i < iCount; ++i) {
    const std::string argument = iArguments[i];
    if (!optionsEnded && argument == "--threads") {
      if (i + 1 >= iCount || !ParseThreads(iArguments[i + 1], _Threads)) {
        return NUVLinksError::Of("--threads needs a number of threads (1 to " +
                                 std::to_string(kMaxThreads) + ")");
      }
      // Steps over the number just read, which the next turn would otherwise take for the links
      // file.
      ++i;
    } else if (!optionsEnded && (argument == "--script" || argument == "-c")) {
      if (i + 1 >= iCount) {
        return NUVLinksError::Of(argument + " needs " +
                                 (argument == "-c" ? "commands" : "a script file"));
      }
      // The increment takes the next argument whatever it looks like: after -c, "--help" is stored
      // as commands and not read as an option.
      const Script script{argument == "--script", iArguments[++i]};
      // Standard input is read once, to its end: a second "--script -"
      // would read nothing and run an empty script.
      if (script.IsFile && script.Text == kStandardInput) {
        for (const Script& before : _Scripts) {
          if (before.IsFile && before.Text == kStandardInput) {
            return NUVLinksError::Of(
                "--script - is given twice: standard input is read once, to its end");
          }
        }
      }
      // Scripts are kept in the order of the command line, files and -c texts mixed.
      _Scripts.push_back(script);
    } else if (!optionsEnded && argument == "--max-size") {
      if (i + 1 >= iCount) {
        return NUVLinksError::Of("--max-size needs a size");
      }
      if (auto problem = ParseSize(iArguments[++i], _MaxFileBytes)) {
        return NUVLinksError::Of("--max-size: " + problem->Message);
      }
    } else if (!optionsEnded && (argument == "-h" || argument == "--help")) {
      _Help = true;
    } else if (!optionsEnded && argument == "--") {
      // From here on an argument can only be the links file, so "-- -x.csv" names the file
      // "-x.csv".
      optionsEnded = true;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      // A lone "-" is one character long, so it is not refused here and goes on as a file name.
      return NUVLinksError::Of("unknown option " + NUVLinksQuoted(argument));
    } else if (!_LinksFile.empty()) {
      return NUVLinksError::Of("one links file at most (" + NUVLinksQuoted(_LinksFile) + ", then " +
                               NUVLinksQuoted(argument) + ")");
    } else if (argument.empty()) {
      // An empty _LinksFile means that no file was given yet, so an empty name could not be told
      // from none.
      return NUVLinksError::Of("the links file name is empty");
    } else {
      _LinksFile = argument;
    }
  }
  return std::nullopt;
}

// Reads digits and then at most one unit letter. For "2G" the value is 2, G stands at index 2 of
// the units and gives a shift of 30, and the result is 2147483648 bytes.
std::optional<NUVLinksError> NUVLinksOptions::ParseSize(const std::string& iText,
                                                        std::uint64_t& oBytes) {
  std::uint64_t value = 0;
  std::size_t i = 0;
  for (; i < iText.size() && iText[i] >= '0' && iText[i] <= '9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(iText[i] - '0');
    // Leaving the loop once past the limit keeps a long row of digits from wrapping round to a
    // small value.
    if (value > kMaxSizeLimit) break;
  }
  int shift = 0;
  // A unit counts only as the last character: "2GB" has two characters after its digits and is
  // refused below.
  if (i + 1 == iText.size()) {
    const char* const units = "KMGT";
    const char* unit = std::strchr(units, iText[i]);
    // strchr also finds the terminator when asked for a null character, so the character found is
    // tested too.
    if (unit && *unit) {
      shift = 10 * static_cast<int>(unit - units + 1);
      ++i;
    }
  }
  if (i == 0 || i != iText.size()) {
    return NUVLinksError::Of("\"" + iText +
                             "\" is not a size (bytes, or a number and K, M, G or T: 2G)");
  }
  // The limit is shifted down instead of the value up, so the comparison cannot overflow: for
  // "2T", 2 is compared with 1T >> 40, which is 1, and refused.
  if (value == 0 || value > (kMaxSizeLimit >> shift)) {
    return NUVLinksError::Of("\"" + iText + "\" is not between 1 byte and 1T");
  }
  // Written only here, so a refused size leaves the earlier limit in place.
  oBytes = value << shift;
  return std::nullopt;
}

// The limits and defaults are spelled out in this text, not taken from the constants, so a change
// to either has to be made in both.
const char* NUVLinksOptions::Usage() {
  return "usage: nuv-links-browser [--threads N] [--script FILE | -c COMMANDS]...\n"
         "                         [--max-size SIZE] [LINKS.csv]\n"
         "  Browses the links between the documents of a product, read from LINKS.csv\n"
         "  (a header row and five columns: pointing document, pointed document, link\n"
         "  type, status, element), or from the bundled sample without a file.\n"
         "  Without a script, on a terminal, the browser is interactive; otherwise it\n"
         "  runs the scripts (--script reads a file of at most 4 MiB, or standard input\n"
         "  for -, up to 4 MiB too; -c takes the commands themselves) or, with none,\n"
         "  prints the dialog once.\n"
         "  A links file larger than 1 GiB is refused, as a device or a runaway file\n"
         "  would be; --max-size sets another limit: 2G, 4096M, bytes (at most 1T).\n"
         "  --threads N reads the file on N threads (1 to 64; NUV_LINKS_THREADS=N in the\n"
         "  environment too); by default, one per processor the program may run on, at\n"
         "  most 8.\n"
         "  Exit status: 0 done, 2 bad command line, links file or script, 1 failure.\n";
}

// The first match wins: the environment's path, the samples beside the program, then the plain
// name. The first and the last are returned without looking whether the file exists.
std::string NUVLinksOptions::SamplePath() {
  const char* chosen = std::getenv("NUV_LINKS_SAMPLE");
  if (chosen && *chosen) return chosen;
  const std::string folder = NUVSharedLibrary::FolderOf(&kAnchor);
  for (const char* sample : kSamplesBesideProgram) {
    // With an empty folder, the relative paths would be looked up from the current folder instead.
    if (folder.empty()) break;
    const std::filesystem::path beside = std::filesystem::path(folder) / sample;
    std::error_code code;
    // With an error code, a path that cannot be examined counts as absent and throws nothing.
    if (std::filesystem::is_regular_file(beside, code)) {
      // Takes the ".." out of the path by its text alone: "/a/bin/../share/x" becomes
      // "/a/share/x".
      return beside.lexically_normal().generic_string();
    }
  }
  return kSampleInTheCurrentFolder;
}
