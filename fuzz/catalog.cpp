// Fuzz target: the message-catalog reader on arbitrary file contents. Each
// lookup is checked against a plain model of the catalog format.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "NUVMsgCatalog.h"
#include "NUVUnicodeString.h"

namespace {

constexpr std::size_t kMaxLineBytes = 64 * 1024;
constexpr std::size_t kMaxLookups = 24;
const char* const kCatalog = "Fuzz";

[[noreturn]] void Fail(const char* iWhy) {
  std::fprintf(stderr, "catalog model mismatch: %s\n", iWhy);
  std::abort();
}

// A resource folder of its own, made once per process and removed at exit:
// <root>/msgcatalog/en/Fuzz.nuvmsg is the file under test.
struct Folder {
  std::string root;
  std::string file;
  Folder() {
    char pattern[] = "/tmp/nuv_fuzz_catalog.XXXXXX";
    if (!mkdtemp(pattern)) Fail("no temporary folder");
    root = pattern;
    if (mkdir((root + "/msgcatalog").c_str(), 0700) != 0) Fail("no catalog folder");
    if (mkdir((root + "/msgcatalog/en").c_str(), 0700) != 0) Fail("no language folder");
    file = root + "/msgcatalog/en/" + kCatalog + ".nuvmsg";
  }
  ~Folder() {
    unlink(file.c_str());
    rmdir((root + "/msgcatalog/en").c_str());
    rmdir((root + "/msgcatalog").c_str());
    rmdir(root.c_str());
  }
  void Write(std::string_view iBytes) const {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) Fail("cannot write the catalog");
    if (!iBytes.empty() && std::fwrite(iBytes.data(), 1, iBytes.size(), out) != iBytes.size()) {
      Fail("short write");
    }
    std::fclose(out);
  }
};

bool IsKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// One line of the format, read character by character; false when the line
// is blank, a comment or malformed.
bool ModelEntry(std::string line, std::string& oKey, std::string& oText) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::size_t i = 0;
  auto blanks = [&]() {
    while (i < line.size() && IsBlank(line[i])) ++i;
  };
  blanks();
  if (i == line.size() || line[i] == '#' || line.compare(i, 2, "//") == 0) return false;
  oKey.clear();
  while (i < line.size() && IsKeyChar(line[i])) oKey += line[i++];
  if (oKey.empty()) return false;
  blanks();
  if (i == line.size() || line[i++] != '=') return false;
  blanks();
  if (i == line.size() || line[i++] != '"') return false;
  oText.clear();
  for (;;) {
    if (i == line.size()) return false;  // no closing quote
    const char c = line[i++];
    if (c == '"') break;
    if (c != '\\') {
      oText += c;
      continue;
    }
    if (i == line.size()) return false;
    const char e = line[i++];
    if (e == '"' || e == '\\') {
      oText += e;
    } else if (e == 'n') {
      oText += '\n';
    } else if (e == 't') {
      oText += '\t';
    } else {
      return false;
    }
  }
  blanks();
  if (i == line.size() || line[i++] != ';') return false;
  blanks();
  return i == line.size() || line.compare(i, 2, "//") == 0;
}

// The entries of a catalog file: a byte-order mark may open the file; lines
// end at LF, CR LF or a CR alone, the ending not counted; an over-long line
// is dropped; the later of two lines wins.
std::map<std::string, std::string> ModelCatalog(std::string_view iBytes) {
  std::map<std::string, std::string> entries;
  if (iBytes.compare(0, 3, "\xEF\xBB\xBF") == 0) iBytes.remove_prefix(3);
  std::size_t start = 0;
  while (start < iBytes.size()) {
    std::size_t end = start;
    while (end < iBytes.size() && iBytes[end] != '\n' && iBytes[end] != '\r') ++end;
    std::string line(iBytes.substr(start, end - start));
    start = end + 1;
    if (end + 1 < iBytes.size() && iBytes[end] == '\r' && iBytes[end + 1] == '\n') ++start;
    const bool tooLong = line.size() > kMaxLineBytes;
    std::string key, text;
    if (!tooLong && ModelEntry(line, key, text)) entries[key] = text;
  }
  return entries;
}

// Placeholders /p1../pN replaced by the parameters, on UTF-8 text.
std::string ModelSubstitute(const std::string& iText, const std::vector<std::string>& iParams) {
  std::string out;
  std::size_t i = 0;
  while (i < iText.size()) {
    if (iText[i] == '/' && i + 2 < iText.size() && iText[i + 1] == 'p' && iText[i + 2] >= '0' &&
        iText[i + 2] <= '9') {
      std::size_t end = i + 2;
      std::size_t number = 0;
      while (end < iText.size() && iText[end] >= '0' && iText[end] <= '9') {
        if (number < 1000) number = number * 10 + static_cast<std::size_t>(iText[end] - '0');
        ++end;
      }
      if (number >= 1 && number <= iParams.size()) {
        out += iParams[number - 1];
      } else {
        out.append(iText, i, end - i);
      }
      i = end;
      continue;
    }
    out += iText[i++];
  }
  return out;
}

// A text is valid when its UTF-8 reads back to itself and it holds no lone
// surrogate.
void CheckValid(const NUVUnicodeString& iText) {
  if (NUVUnicodeString(iText.ConvertToUTF8()) != iText) Fail("result does not read back");
  const char16_t* u = iText.Data();
  const int n = iText.GetLengthInChar();
  for (int i = 0; i < n; ++i) {
    if (u[i] >= 0xD800 && u[i] <= 0xDBFF && i + 1 < n && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      ++i;
    } else if (u[i] >= 0xD800 && u[i] <= 0xDFFF) {
      Fail("lone surrogate in a result");
    }
  }
}

// Keys to look up: every key the model found, and every run of key
// characters in the file (keys of malformed lines among them).
std::vector<std::string> KeysToLookUp(std::string_view iBytes,
                                      const std::map<std::string, std::string>& iEntries) {
  std::set<std::string> keys;
  for (const auto& entry : iEntries) {
    if (keys.size() >= kMaxLookups) break;
    keys.insert(entry.first);
  }
  std::string run;
  for (std::size_t i = 0; i <= iBytes.size() && keys.size() < 2 * kMaxLookups; ++i) {
    if (i < iBytes.size() && IsKeyChar(iBytes[i])) {
      run += iBytes[i];
    } else if (!run.empty()) {
      keys.insert(run);
      run.clear();
    }
  }
  return std::vector<std::string>(keys.begin(), keys.end());
}

// Catalog names other than the one written: none may find the file, those
// that would lead to it by a path included.
const char* const kOtherNames[] = {
    "",       "../en/Fuzz", "./Fuzz", "en/../Fuzz", "Fuzz/", "fuzz",   ".Fuzz",
    "Fu..zz", "Fu zz",      "Fuzz.",  "..",         "/Fuzz", "Fuzz\\", "F*zz",
};
constexpr std::size_t kOtherNameCount = sizeof(kOtherNames) / sizeof(kOtherNames[0]);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  folder.Write(bytes);
  NUVMsgCatalog::SetResourcePath(folder.root.c_str());
  // The user's language has no catalog half the time: English fills in.
  NUVMsgCatalog::SetLanguage(size % 2 ? "fr_FR.UTF-8" : "en");
  NUVMsgCatalog::ClearCache();

  const std::map<std::string, std::string> model = ModelCatalog(bytes);
  const std::vector<std::string> params = {"[/p2]", "", "\xC3\xA9"};
  const NUVUnicodeString paramTexts[] = {NUVUnicodeString(params[0]), NUVUnicodeString(params[1]),
                                         NUVUnicodeString(params[2])};
  const int paramCount = static_cast<int>(size % 4);
  const std::vector<std::string> usedParams(params.begin(), params.begin() + paramCount);
  const NUVUnicodeString* paramPointer = paramCount ? paramTexts : nullptr;
  const NUVUnicodeString fallback("default /p1 /p3");

  auto expected = [&](const std::string* iText) {
    const std::string text =
        iText ? NUVUnicodeString(*iText).ConvertToUTF8() : fallback.ConvertToUTF8();
    return NUVUnicodeString(ModelSubstitute(text, usedParams));
  };

  const std::vector<std::string> keys = KeysToLookUp(bytes, model);
  std::vector<NUVUnicodeString> firstResults;
  for (const std::string& key : keys) {
    const auto found = model.find(key);
    const NUVUnicodeString result =
        NUVMsgCatalog::BuildMessage(kCatalog, key.c_str(), paramPointer, paramCount, fallback);
    CheckValid(result);
    if (result != expected(found == model.end() ? nullptr : &found->second)) {
      Fail("text of a key");
    }
    firstResults.push_back(result);
  }
  // Keys that cannot be in any catalog, and names that must not find it.
  const NUVUnicodeString absent = expected(nullptr);
  if (NUVMsgCatalog::BuildMessage(kCatalog, "no such key", paramPointer, paramCount, fallback) !=
      absent) {
    Fail("absent key");
  }
  if (NUVMsgCatalog::BuildMessage(kCatalog, nullptr, paramPointer, paramCount, fallback) !=
      absent) {
    Fail("null key");
  }
  const char* other = kOtherNames[(size / 2) % kOtherNameCount];
  const char* someKey = keys.empty() ? "k" : keys.front().c_str();
  if (NUVMsgCatalog::BuildMessage(other, someKey, paramPointer, paramCount, fallback) != absent) {
    Fail("another catalog name found the file");
  }

  // The file is read once: a changed file gives the same texts until the
  // cache is cleared.
  folder.Write("");
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (NUVMsgCatalog::BuildMessage(kCatalog, keys[k].c_str(), paramPointer, paramCount,
                                    fallback) != firstResults[k]) {
      Fail("the cached catalog changed");
    }
  }
  return 0;
}
