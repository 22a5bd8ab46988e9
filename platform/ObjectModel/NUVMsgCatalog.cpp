// Catalog files: where they are, how a line is read, the cache of parsed
// catalogs and the replacement of placeholders.
#include "NUVMsgCatalog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "NUVRegularFile.h"
#include "NUVSharedLibrary.h"

// The resource folder relative to the platform library's own folder, in an
// installed tree and in the build tree.
#ifndef NUV_INSTALLED_RESOURCE_PATH
#define NUV_INSTALLED_RESOURCE_PATH "../share/nuvfmulinks"
#endif
#ifndef NUV_BUILD_RESOURCE_PATH
#define NUV_BUILD_RESOURCE_PATH "../resources"
#endif

const unsigned long long NUVMsgCatalog::kMaxFileBytes = 16ull * 1024 * 1024;

namespace {

constexpr const char* kCatalogFolder = "msgcatalog";
constexpr const char* kCatalogExtension = ".nuvmsg";
constexpr const char* kFallbackLanguage = "en";
constexpr std::size_t kMaxLineBytes = std::size_t{64} * 1024;
constexpr std::size_t kMaxCatalogNameBytes = 128;

struct Settings {
  bool rootSet = false;
  std::string root;
  bool languageSet = false;
  std::string language;
};

// An object of the platform library: its address tells where the library lies.
const char kInThePlatformLibrary = 0;

// The folder of the platform library's own file, its symbolic links
// resolved: the folder that the system reports may be reached through a link
// (on a merged-/usr system /lib leads to /usr/lib), and going up from the
// link's side would leave the installed tree. The folder as reported when it
// cannot be resolved.
std::filesystem::path RealFolderOfTheLibrary() {
  std::string folder = NUVSharedLibrary::FolderOf(&kInThePlatformLibrary);
  if (folder.empty()) folder = ".";
  std::error_code code;
  const std::filesystem::path real = std::filesystem::canonical(folder, code);
  return code ? std::filesystem::path(folder) : real;
}

// The resource folder beside the platform library: the installed tree's when
// it holds a catalog folder, else the build tree's. Looked for once: the
// library does not move while it is loaded.
const std::string& ResourcePathBesideTheLibrary() {
  static const std::string path = [] {
    const std::filesystem::path folder = RealFolderOfTheLibrary();
    const std::filesystem::path installed =
        (folder / NUV_INSTALLED_RESOURCE_PATH).lexically_normal();
    std::error_code code;
    if (std::filesystem::is_directory(installed / kCatalogFolder, code)) return installed.string();
    return (folder / NUV_BUILD_RESOURCE_PATH).lexically_normal().string();
  }();
  return path;
}

Settings& TheSettings() {
  static Settings settings;
  return settings;
}

// One catalog file as read; a file that could not be opened or read is kept
// too (readable false), so that it is not looked for at every call.
struct Catalog {
  bool readable = false;
  std::unordered_map<std::string, NUVUnicodeString> entries;
};

std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unordered_map<std::string, Catalog>& TheCache() {
  static std::unordered_map<std::string, Catalog> cache;
  return cache;
}

// The value of an environment variable, null when unset or empty.
const char* Environment(const char* iName) {
  const char* value = std::getenv(iName);
  return value && *value ? value : nullptr;
}

// The primary language of a setting, in lower case; empty when the setting is
// not a language. Only letters are kept, so the result is always a safe
// folder name.
std::string PrimaryLanguage(const char* iSetting) {
  std::string language;
  for (const char* p = iSetting; *p && *p != '_' && *p != '-' && *p != '.' && *p != '@'; ++p) {
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return std::string();
    language.push_back(c);
  }
  if (language.size() < 2 || language.size() > 8 || language == "posix") return std::string();
  return language;
}

bool IsKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

// A catalog name is a plain file name: no separator, no way up, no hidden file.
bool IsSafeCatalogName(const char* iName) {
  if (!iName || !*iName || iName[0] == '.') return false;
  const std::size_t length = std::strlen(iName);
  if (length > kMaxCatalogNameBytes || std::strstr(iName, "..")) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (!IsKeyChar(iName[i])) return false;
  }
  return true;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

void SkipBlanks(std::string_view iLine, std::size_t& ioPos) {
  while (ioPos < iLine.size() && IsBlank(iLine[ioPos])) ++ioPos;
}

bool StartsComment(std::string_view iLine, std::size_t iPos) {
  return iLine.substr(iPos, 2) == "//" || (iPos < iLine.size() && iLine[iPos] == '#');
}

// Reads one entry line. Returns true and fills oKey and oText for an entry;
// false for a blank line, a comment or a malformed line.
bool ParseEntry(std::string_view iLine, std::string& oKey, std::string& oText) {
  if (!iLine.empty() && iLine.back() == '\r') iLine.remove_suffix(1);
  std::size_t pos = 0;
  SkipBlanks(iLine, pos);
  if (pos == iLine.size() || StartsComment(iLine, pos)) return false;

  const std::size_t keyStart = pos;
  while (pos < iLine.size() && IsKeyChar(iLine[pos])) ++pos;
  if (pos == keyStart) return false;
  oKey.assign(iLine.substr(keyStart, pos - keyStart));

  SkipBlanks(iLine, pos);
  if (pos == iLine.size() || iLine[pos] != '=') return false;
  ++pos;
  SkipBlanks(iLine, pos);
  if (pos == iLine.size() || iLine[pos] != '"') return false;
  ++pos;

  oText.clear();
  bool closed = false;
  while (pos < iLine.size()) {
    const char c = iLine[pos++];
    if (c == '"') {
      closed = true;
      break;
    }
    if (c != '\\') {
      oText.push_back(c);
      continue;
    }
    if (pos == iLine.size()) return false;
    switch (iLine[pos++]) {
      case '"':
        oText.push_back('"');
        break;
      case '\\':
        oText.push_back('\\');
        break;
      case 'n':
        oText.push_back('\n');
        break;
      case 't':
        oText.push_back('\t');
        break;
      default:
        return false;
    }
  }
  if (!closed) return false;

  SkipBlanks(iLine, pos);
  if (pos == iLine.size() || iLine[pos] != ';') return false;
  ++pos;
  SkipBlanks(iLine, pos);
  return pos == iLine.size() || iLine.substr(pos, 2) == "//";
}

// Reads a catalog file whole (at most kMaxFileBytes), then line by line; a
// line longer than kMaxLineBytes is dropped. A file that changed while it was
// read is not kept (changed true): the next lookup reads it again.
Catalog ReadCatalog(const std::string& iPath, bool& oChanged) {
  Catalog catalog;
  std::string bytes;
  std::string reason;
  const NUVRegularFile::Outcome outcome =
      NUVRegularFile::ReadWhole(iPath, NUVMsgCatalog::kMaxFileBytes, bytes, reason);
  oChanged = outcome == NUVRegularFile::Changed;
  // Missing, not a regular file of a catalog's size, unreadable or changed:
  // as if missing.
  if (outcome != NUVRegularFile::Opened) return catalog;

  std::string key;
  std::string text;
  std::string_view rest(bytes);
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  // A line ends at LF, CR LF or a CR alone (an old Mac file's).
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    std::size_t next = end == std::string_view::npos ? rest.size() : end + 1;
    if (end != std::string_view::npos && rest[end] == '\r' && next < rest.size() &&
        rest[next] == '\n') {
      ++next;
    }
    rest.remove_prefix(next);
    if (line.size() <= kMaxLineBytes && ParseEntry(line, key, text)) {
      catalog.entries[key] = NUVUnicodeString(std::string_view(text));
    }
  }
  catalog.readable = true;
  return catalog;
}

// The cache is the process's: a worker that the platform's objects are
// handed to (the desktop window's) and the thread that shows the window's
// own texts meanwhile may both look a catalog up. An entry once made stays
// where it is, so the reference returned outlives the lock.
const Catalog& CatalogAt(const std::string& iPath) {
  const std::lock_guard<std::mutex> lock(CacheMutex());
  std::unordered_map<std::string, Catalog>& cache = TheCache();
  auto found = cache.find(iPath);
  if (found != cache.end()) return found->second;
  bool changed = false;
  Catalog catalog = ReadCatalog(iPath, changed);
  if (changed) {
    // Not kept: a lookup meanwhile falls back as for a missing catalog.
    static const Catalog kChanged;
    return kChanged;
  }
  return cache.emplace(iPath, std::move(catalog)).first->second;
}

std::string CatalogPath(const std::string& iRoot, const std::string& iLanguage,
                        const char* iCatalogName) {
  std::string path = iRoot;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path.push_back('/');
  path.append(kCatalogFolder).append("/").append(iLanguage).append("/");
  path.append(iCatalogName).append(kCatalogExtension);
  return path;
}

// The text of iKey in one language's catalog; null when it has none.
const NUVUnicodeString* Lookup(const std::string& iRoot, const std::string& iLanguage,
                               const char* iCatalogName, const char* iKey) {
  const Catalog& catalog = CatalogAt(CatalogPath(iRoot, iLanguage, iCatalogName));
  auto found = catalog.entries.find(iKey);
  return found == catalog.entries.end() ? nullptr : &found->second;
}

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Replaces /p1../pN by the parameters. The text is shared, not copied, when
// it has no placeholder to replace.
NUVUnicodeString Substitute(const NUVUnicodeString& iText, const NUVUnicodeString* iParams,
                            int iParamCount) {
  if (!iParams || iParamCount <= 0 || iText.IsNull()) return iText;
  const char16_t* units = iText.Data();
  const std::size_t length = static_cast<std::size_t>(iText.GetLengthInChar());
  std::u16string result;
  bool replaced = false;
  std::size_t i = 0;
  while (i < length) {
    if (units[i] == u'/' && i + 2 < length && units[i + 1] == u'p' && IsDigit(units[i + 2])) {
      std::size_t end = i + 2;
      long long number = 0;
      while (end < length && IsDigit(units[end])) {
        if (number <= iParamCount) number = number * 10 + (units[end] - u'0');
        ++end;
      }
      if (number >= 1 && number <= iParamCount) {
        const NUVUnicodeString& param = iParams[number - 1];
        if (!param.IsNull()) {
          result.append(param.Data(), static_cast<std::size_t>(param.GetLengthInChar()));
        }
        replaced = true;
      } else {
        result.append(units + i, end - i);
      }
      i = end;
      continue;
    }
    result.push_back(units[i++]);
  }
  if (!replaced) return iText;
  return NUVUnicodeString::FromUTF16(result.data(), result.size());
}

}  // namespace

NUVUnicodeString NUVMsgCatalog::BuildMessage(const char* iCatalogName, const char* iKey,
                                             const NUVUnicodeString* iParams, int iParamCount,
                                             const NUVUnicodeString& iDefaultText) {
  const NUVUnicodeString* text = nullptr;
  if (iKey && IsSafeCatalogName(iCatalogName)) {
    const std::string root = GetResourcePath();
    const std::string language = GetLanguage();
    text = Lookup(root, language, iCatalogName, iKey);
    if (!text && language != kFallbackLanguage) {
      text = Lookup(root, kFallbackLanguage, iCatalogName, iKey);
    }
  }
  return Substitute(text ? *text : iDefaultText, iParams, iParamCount);
}

void NUVMsgCatalog::SetResourcePath(const char* iRoot) {
  Settings& settings = TheSettings();
  settings.rootSet = iRoot && *iRoot;
  settings.root = settings.rootSet ? iRoot : "";
}

void NUVMsgCatalog::SetLanguage(const char* iLanguage) {
  Settings& settings = TheSettings();
  settings.languageSet = iLanguage && *iLanguage;
  settings.language = settings.languageSet ? iLanguage : "";
}

std::string NUVMsgCatalog::GetResourcePath() {
  const Settings& settings = TheSettings();
  if (settings.rootSet) return settings.root;
  if (const char* root = Environment("NUV_RESOURCE_PATH")) return root;
  return ResourcePathBesideTheLibrary();
}

std::string NUVMsgCatalog::GetLanguage() {
  const Settings& settings = TheSettings();
  // The first setting found decides, as with the C library's own locale
  // variables: a later one is not asked when an earlier one is unusable.
  const char* setting = settings.languageSet ? settings.language.c_str() : nullptr;
  const char* const names[] = {"NUV_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  for (std::size_t i = 0; !setting && i < sizeof names / sizeof names[0]; ++i) {
    setting = Environment(names[i]);
  }
  std::string language = setting ? PrimaryLanguage(setting) : std::string();
  return language.empty() ? std::string(kFallbackLanguage) : language;
}

void NUVMsgCatalog::ClearCache() {
  const std::lock_guard<std::mutex> lock(CacheMutex());
  TheCache().clear();
}
