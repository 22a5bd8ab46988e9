// Fuzz target: the links browser's CSV reader on arbitrary files, checked
// against a plain model of the links-file format, cell by cell.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "NUVDisplayWidth.h"
#include "NUVLinksCsvReader.h"
#include "NUVLinksTable.h"
#include "NUVUnicodeString.h"

namespace {

// The model's rows, the header check and the table checks all count columns with this one
// constant. kTitles must have at least this many entries, since ModelRead indexes it from 0 to
// kColumns - 1.
constexpr int kColumns = NUVLinksTable::kColumnCount;

// The abort is what makes the fuzzer record the input as a crash. Because this never returns,
// callers go on without handling the failed case.
[[noreturn]] void Fail(const char* iWhy) {
  std::fprintf(stderr, "csv model mismatch: %s\n", iWhy);
  std::abort();
}

// A file of its own, made once per process and removed at exit.
struct TempFile {
  std::string path;
  TempFile() {
    char pattern[] = "/tmp/nuv_fuzz_csv.XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) Fail("no temporary file");
    // Only the name is needed. Write reopens the file by path in "wb" mode, which truncates it, so
    // no bytes of a longer earlier input remain.
    close(fd);
    path = pattern;
  }
  ~TempFile() { unlink(path.c_str()); }
  void Write(std::string_view iBytes) const {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) Fail("cannot write the file");
    // An empty view may have a null data pointer, so fwrite is skipped and the file stays empty.
    if (!iBytes.empty() && std::fwrite(iBytes.data(), 1, iBytes.size(), out) != iBytes.size()) {
      Fail("short write");
    }
    std::fclose(out);
  }
};

// Strict UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool IsUTF8(std::string_view iBytes) {
  std::size_t i = 0;
  while (i < iBytes.size()) {
    const auto b = static_cast<unsigned char>(iBytes[i]);
    std::size_t n;
    std::uint32_t c;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      n = 2;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      n = 3;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      n = 4;
      c = b & 0x07;
    } else {
      // A stray continuation byte (0x80 to 0xBF) or a lead byte from 0xF8 up ends here.
      return false;
    }
    if (i + n > iBytes.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto t = static_cast<unsigned char>(iBytes[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    // The smallest code point that needs n bytes. C0 80 decodes to 0, below 0x80, so it is refused
    // as overlong; ED A0 80 decodes to 0xD800 and is refused as a surrogate.
    const std::uint32_t least = n == 2 ? 0x80 : (n == 3 ? 0x800 : 0x10000);
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

// The length of the bidirectional control that starts at iText[iAt], 0 for none.
std::size_t BidiControlAt(const std::string& iText, std::size_t iAt) {
  static const char* const kControls[] = {"\u061C", "\u200E", "\u200F", "\u202A",
                                          "\u202B", "\u202C", "\u202D", "\u202E",
                                          "\u2066", "\u2067", "\u2068", "\u2069"};
  for (const char* control : kControls) {
    const std::size_t length = std::strlen(control);
    // The compare is cut at the end of the text, so a control that does not fit there cannot
    // match. iAt must not exceed the text's size, or compare throws.
    if (iText.compare(iAt, length, control) == 0) return length;
  }
  return 0;
}

// A cell as shown: line breaks and tabs become spaces, the other control
// characters (C0, DEL, C1) and the bidirectional controls U+FFFD. iText is
// valid UTF-8.
std::string Cleaned(const std::string& iText) {
  std::string out;
  for (std::size_t i = 0; i < iText.size(); ++i) {
    const auto b = static_cast<unsigned char>(iText[i]);
    if (const std::size_t bidi = BidiControlAt(iText, i)) {
      out += "\xEF\xBF\xBD";
      // The loop's own ++i steps over the last byte, so a control of two or three bytes gives a
      // single U+FFFD.
      i += bidi - 1;
    } else if (b == '\n' || b == '\r' || b == '\t') {
      out += ' ';
    } else if (b < 0x20 || b == 0x7F) {
      out += "\xEF\xBF\xBD";
    } else if (b == 0xC2 && i + 1 < iText.size() &&
               static_cast<unsigned char>(iText[i + 1]) <= 0x9F) {
      // U+0080 to U+009F are encoded as C2 80 to C2 9F. A no-break space, C2 A0, is above that
      // range and is copied unchanged.
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out += iText[i];
    }
  }
  return out;
}

const char* const kTitles[] = {"Pointing document", "Pointed document", "Link type", "Status",
                               "Element"};

bool IsTitle(const std::string& iText, const std::string& iTitle) {
  const std::size_t first = iText.find_first_not_of(" \t");
  const std::size_t last = iText.find_last_not_of(" \t");
  // A cell that is empty or all blanks matches only an empty title, and kTitles has none.
  if (first == std::string::npos) return iTitle.empty();
  const std::string core = iText.substr(first, last - first + 1);
  if (core.size() != iTitle.size()) return false;
  for (std::size_t i = 0; i < core.size(); ++i) {
    // The casts matter: tolower is undefined for the negative values that a signed char gives for
    // non-ASCII bytes.
    if (std::tolower(static_cast<unsigned char>(core[i])) !=
        std::tolower(static_cast<unsigned char>(iTitle[i]))) {
      return false;
    }
  }
  return true;
}

// The rows of a links file (the header first, as the known titles), or false
// for a bad file.
bool ModelRead(std::string_view iBytes, std::vector<std::vector<std::string>>& oRows) {
  oRows.clear();
  // Checked over the whole file before any parsing, because Cleaned needs valid UTF-8. Fields are
  // cut only at ASCII characters, so each one stays valid. On false, oRows may hold some rows
  // already and must not be used.
  if (!IsUTF8(iBytes)) return false;
  std::string_view s = iBytes;
  if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  std::size_t i = 0;
  for (;;) {
    // Empty lines between records.
    for (;;) {
      // i never passes s.size(), so substr gives an empty view at the end instead of throwing. A
      // line of spaces is not empty: it becomes a record of one field and fails the column count.
      if (s.substr(i, 2) == "\r\n") {
        i += 2;
      } else if (s.substr(i, 1) == "\n" || s.substr(i, 1) == "\r") {
        i += 1;
      } else {
        break;
      }
    }
    if (i == s.size()) break;
    std::vector<std::string> row;
    for (;;) {
      std::string field;
      if (i < s.size() && s[i] == '"') {
        ++i;
        for (;;) {
          if (i == s.size()) return false;  // unterminated
          if (s[i] == '"') {
            // A doubled quote stands for one: "a""b" in the file reads as a"b. It must be tested
            // before the closing quote, or the field would end in its middle.
            if (s.substr(i, 2) == "\"\"") {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          field += s[i++];
        }
        const bool ends = i == s.size() || s[i] == ',' || s[i] == '\n' || s[i] == '\r';
        if (!ends) return false;
      } else {
        while (i < s.size() && s[i] != ',' && s[i] != '\n' && s[i] != '\r') {
          // A quote may only open a field, so a blank before it makes the file bad.
          if (s[i] == '"') return false;
          field += s[i++];
        }
      }
      row.push_back(Cleaned(field));
      if (i < s.size() && s[i] == ',') {
        ++i;
        // A comma always promises another field: at the end of the file, "a," gives "a" and then
        // an empty field.
        continue;
      }
      if (s.substr(i, 2) == "\r\n") {
        i += 2;
      } else if (i < s.size()) {
        ++i;  // the LF, or a CR alone
      }
      break;
    }
    if (row.size() != static_cast<std::size_t>(kColumns)) return false;
    // The header row gives the known titles, in order, case and blanks aside.
    if (oRows.empty()) {
      for (int c = 0; c < kColumns; ++c) {
        // The cells are already cleaned, so a quoted header cell with a line break between "Link"
        // and "type" still matches "Link type".
        if (!IsTitle(row[static_cast<std::size_t>(c)], kTitles[c])) return false;
        row[static_cast<std::size_t>(c)] = kTitles[c];
      }
    }
    oRows.push_back(row);
  }
  // A header alone is a good file with no data rows; an empty file, or one of line breaks only, is
  // bad.
  return !oRows.empty();
}

void CheckEmpty(const NUVLinksTable& iTable) {
  if (iTable.GetRowCount() != 0) Fail("a failed read left rows");
  for (int c = 1; c <= kColumns; ++c) {
    if (!iTable.GetTitle(c).IsNull() || iTable.GetWidth(c) != 0) Fail("a failed read left titles");
  }
}

void CheckTable(const NUVLinksTable& iTable, const std::vector<std::vector<std::string>>& iRows) {
  // The model's row 0 is the header, which the table keeps apart as titles. Model row r is
  // therefore table row r, counted from 1, and the model has one row more.
  if (iTable.GetRowCount() + 1 != static_cast<int>(iRows.size())) Fail("row count");
  for (int c = 1; c <= kColumns; ++c) {
    const auto k = static_cast<std::size_t>(c - 1);
    int width = 0;
    for (std::size_t r = 0; r < iRows.size(); ++r) {
      const NUVUnicodeString expected(iRows[r][k]);
      const NUVUnicodeString& got =
          r == 0 ? iTable.GetTitle(c) : iTable.GetCell(static_cast<int>(r), c);
      if (got != expected) Fail(r == 0 ? "title text" : "cell text");
      // The title counts towards the width too, so a column of short cells is as wide as its
      // title.
      width = std::max(width, NUVDisplayWidth::Of(expected));
    }
    if (iTable.GetWidth(c) != width) Fail("column width");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempFile file;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::vector<std::string>> rows;
  const bool good = ModelRead(bytes, rows);

  // From memory.
  NUVLinksCsvReader reader;
  NUVLinksTable table;
  const std::optional<NUVLinksError> error = reader.ReadText(bytes, "links.csv", table);
  // !error is true when the read succeeded, so this compares the two verdicts. Past this line rows
  // is complete whenever error is empty.
  if (!error != good) Fail(good ? "a good file was refused" : "a bad file was accepted");
  if (!error) {
    CheckTable(table, rows);
  } else {
    if (error->File != "links.csv") Fail("the error names no place");
    CheckEmpty(table);
  }

  // From a file, into a table that held something before: the same outcome,
  // the error of the file at the same place.
  file.Write(bytes);
  NUVLinksCsvReader fileReader;
  // After a good read the table still holds those rows, so the CheckTable below also shows that a
  // second read replaces them rather than adding to them.
  const std::optional<NUVLinksError> fileError = fileReader.ReadFile(file.path, table);
  if (!fileError != good) Fail("the file and the bytes disagree");
  if (!fileError) {
    CheckTable(table, rows);
  } else {
    // error is set here: the file read failed, so good is false, and the check on the first read
    // tied error to it. Only the file name may differ between the two errors.
    NUVLinksError expected = *error;
    expected.File = file.path;
    if (*fileError != expected) Fail("the file's error differs");
    CheckEmpty(table);
  }
  return 0;
}
