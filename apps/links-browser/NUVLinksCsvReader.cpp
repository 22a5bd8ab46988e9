// Reading a links file: the whole file in memory, a UTF-8 check, then one pass
// of an RFC 4180 parser that interns the cell texts.
#include "NUVLinksCsvReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "NUVDisplayWidth.h"
#include "NUVLinksProgress.h"
#include "NUVLinksTable.h"
#include "NUVRegularFile.h"

namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::size_t kRowsPerReport = 8192;

bool IsContinuation(unsigned char iByte) {
  return (iByte & 0xC0) == 0x80;
}

// The offset of the first byte that does not begin a well-formed UTF-8
// sequence (overlong forms, surrogates and values above U+10FFFF included),
// or kNotFound.
std::size_t FirstInvalidUTF8(std::string_view iBytes) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(iBytes.data());
  const std::size_t size = iBytes.size();
  std::size_t i = 0;
  while (i < size) {
    // Eight ASCII bytes at a time: most of a links file is ASCII.
    if (i + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    if (i + length > size) return i;
    if (bytes[i + 1] < low || bytes[i + 1] > high) return i;
    for (std::size_t k = 2; k < length; ++k) {
      if (!IsContinuation(bytes[i + k])) return i;
    }
    i += length;
  }
  return kNotFound;
}

// Line (from 1) and column (in code points, from 1) of the byte at iOffset.
struct Place {
  int line;
  int column;
};

Place PlaceOf(std::string_view iBytes, std::size_t iOffset) {
  Place place{1, 1};
  for (std::size_t i = 0; i < iOffset && i < iBytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(iBytes[i]);
    if (byte == '\n') {
      ++place.line;
      place.column = 1;
    } else if (!IsContinuation(byte)) {
      ++place.column;
    }
  }
  return place;
}

std::string Hex(unsigned char iByte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", iByte);
  return text;
}

// The length in bytes of the control character at iAt, 0 when there is
// none: C0 and DEL (one byte), C1 (C2 80..C2 9F), and the bidirectional
// controls, which can make a text read as another: U+061C (D8 9C), U+200E and
// U+200F (E2 80 8E..8F), U+202A..U+202E (E2 80 AA..AE), U+2066..U+2069
// (E2 81 A6..A9). The bytes are well-formed UTF-8.
std::size_t ControlLength(const char* iAt, const char* iEnd) {
  const auto* at = reinterpret_cast<const unsigned char*>(iAt);
  const std::size_t left = static_cast<std::size_t>(iEnd - iAt);
  if (at[0] < 0x20 || at[0] == 0x7F) return 1;
  if (left >= 2 && at[0] == 0xC2 && at[1] <= 0x9F) return 2;
  if (left >= 2 && at[0] == 0xD8 && at[1] == 0x9C) return 2;
  if (left < 3 || at[0] != 0xE2) return 0;
  if (at[1] == 0x80 && (at[2] == 0x8E || at[2] == 0x8F || (at[2] >= 0xAA && at[2] <= 0xAE))) {
    return 3;
  }
  return at[1] == 0x81 && at[2] >= 0xA6 && at[2] <= 0xA9 ? 3 : 0;
}

// Bytes at which a scan of a field without quotes stops: separators, quotes,
// and the bytes that may begin a control character (see ControlLength).
struct StopBytes {
  bool stop[256] = {};
  constexpr StopBytes() {
    for (int b = 0; b < 0x20; ++b) stop[b] = true;
    stop[static_cast<unsigned char>(',')] = true;
    stop[static_cast<unsigned char>('"')] = true;
    stop[0x7F] = true;
    stop[0xC2] = true;
    stop[0xD8] = true;
    stop[0xE2] = true;
  }
};
constexpr StopBytes kStops;

// The texts of one column. Each distinct text is made into a NUVUnicodeString
// once and shared by every cell that repeats it, as long as that pays: a
// column whose texts are nearly all distinct (one element per link) stops
// sharing after a trial, since looking its texts up would cost more than it
// saves.
class Interner {
 public:
  struct Text {
    NUVUnicodeString text;
    int width = 0;  // in display columns
  };

  // The text of iBytes. iStable: iBytes lies in the file's bytes, which
  // outlive the interner; otherwise a text kept for sharing is copied.
  Text Get(std::string_view iBytes, bool iStable) {
    if (!_Sharing) return Make(iBytes);
    auto found = _Texts.find(iBytes);
    ++_Asked;
    if (found != _Texts.end()) return found->second;
    Text text = Make(iBytes);
    if (++_Made >= kTrial && _Made * 2 > _Asked) {
      _Sharing = false;
      _Texts = {};
      _Arena = {};
      return text;
    }
    if (!iStable) {
      _Arena.emplace_back(iBytes);
      iBytes = _Arena.back();
    }
    _Texts.emplace(iBytes, text);
    return text;
  }

 private:
  static constexpr std::size_t kTrial = 4096;

  static Text Make(std::string_view iBytes) {
    Text text{NUVUnicodeString(iBytes), 0};
    text.width = NUVDisplayWidth::Of(text.text);
    return text;
  }

  bool _Sharing = true;
  std::size_t _Asked = 0;
  std::size_t _Made = 0;
  // Keys are views of the file's bytes, or of the arena.
  std::unordered_map<std::string_view, Text> _Texts;
  std::deque<std::string> _Arena;  // a deque: its strings never move
};

// A field as it stands in the file: its bytes (inside the quotes, if any),
// and whether they must be rewritten (doubled quotes, control characters).
struct Field {
  std::string_view bytes;
  bool quoted = false;
  bool rewrite = false;
};

// One pass over the bytes of a file already checked to be UTF-8.
class Parser {
 public:
  Parser(std::string_view iBytes, const std::string& iName, NUVLinksProgress* iProgress)
      : _Bytes(iBytes),
        _Name(iName),
        _Progress(iProgress),
        _At(iBytes.data()),
        _End(iBytes.data() + iBytes.size()),
        _LineStart(_At) {}

  bool Run(NUVLinksTable& oTable) {
    if (_Bytes.substr(0, 3) == "\xEF\xBB\xBF") _At += 3;
    SkipEmptyLines();
    if (_At == _End) {
      return Fail(_Name + ": empty file: a links file starts with the header row " + Titles());
    }
    int line = _Line;
    int count = 0;
    if (!ReadRecord(count)) return false;
    if (count != NUVLinksTable::kColumnCount) {
      std::string message = _Name + ":" + std::to_string(line) + ": the header row has " +
                            Fields(count) + "; a links file has " +
                            std::to_string(NUVLinksTable::kColumnCount) +
                            " columns: pointing document, pointed document, link type, status, "
                            "element";
      const std::string_view header(_Bytes.data(), static_cast<std::size_t>(_At - _Bytes.data()));
      if (count == 1 && header.find(';') != std::string_view::npos) {
        message += " (their titles are separated by commas, not by ';')";
      }
      return Fail(message);
    }
    // A first row of links, not titles, would silently become the titles.
    for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
      const std::string title = _Cells[static_cast<std::size_t>(c - 1)].ConvertToUTF8();
      if (!NUVLinksTable::IsKnownTitle(c, title)) return FailHeader(line, c, title);
      oTable.SetTitle(c, NUVUnicodeString(NUVLinksTable::KnownTitle(c)));
    }
    oTable.Reserve(RowGuess());

    std::size_t rows = 0;
    for (SkipEmptyLines(); _At < _End; SkipEmptyLines()) {
      line = _Line;
      if (!ReadRecord(count)) return false;
      if (count != NUVLinksTable::kColumnCount) {
        return Fail(_Name + ":" + std::to_string(line) + ": the row has " + Fields(count) +
                    ", the header has " + std::to_string(NUVLinksTable::kColumnCount));
      }
      oTable.AppendRow(_Cells.data());
      for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
        oTable.NoteWidth(c, _Widths[static_cast<std::size_t>(c - 1)]);
      }
      if (++rows % kRowsPerReport == 0 && _Progress) {
        _Progress->Report("reading", static_cast<std::size_t>(_At - _Bytes.data()), _Bytes.size());
      }
    }
    return true;
  }

  const std::string& Error() const { return _Error; }

 private:
  static std::string Fields(int iCount) {
    return std::to_string(iCount) + (iCount == 1 ? " field" : " fields");
  }

  // About one row a line, so that the cells are not moved often; but never
  // room that would take more memory than the rest of the file has bytes (a
  // file of blank lines would otherwise ask for 40 bytes a line). Past the
  // guess the table grows as it needs.
  std::size_t RowGuess() const {
    const auto lines = static_cast<std::size_t>(std::count(_At, _End, '\n')) + 1;
    const std::size_t rowBytes = NUVLinksTable::kColumnCount * sizeof(NUVUnicodeString);
    return std::min(lines, static_cast<std::size_t>(_End - _At) / rowBytes + 1);
  }

  // The known titles, in order: "Pointing document, ..., Element".
  static std::string Titles() {
    std::string titles;
    for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
      titles += std::string(c > 1 ? ", " : "") + NUVLinksTable::KnownTitle(c);
    }
    return titles;
  }

  bool FailHeader(int iLine, int iColumn, const std::string& iTitle) {
    return Fail(_Name + ":" + std::to_string(iLine) + ": the first row is not the header row: " +
                "its field " + std::to_string(iColumn) + " is \"" + iTitle + "\", not \"" +
                NUVLinksTable::KnownTitle(iColumn) + "\"; a links file starts with the titles " +
                Titles() + ", in that order (case and surrounding blanks aside)");
  }

  bool Fail(std::string iMessage) {
    _Error = std::move(iMessage);
    return false;
  }

  // "name:line:column: " for the byte at iAt of line iLine, which starts at
  // iLineStart.
  std::string Where(const char* iAt, int iLine, const char* iLineStart) const {
    int column = 1;
    for (const char* p = iLineStart; p < iAt; ++p) {
      if (!IsContinuation(static_cast<unsigned char>(*p))) ++column;
    }
    return _Name + ":" + std::to_string(iLine) + ":" + std::to_string(column) + ": ";
  }
  std::string Where(const char* iAt) const { return Where(iAt, _Line, _LineStart); }

  void NewLine(const char* iNewline) {
    ++_Line;
    _LineStart = iNewline + 1;
  }

  void SkipEmptyLines() {
    while (_At < _End) {
      if (*_At == '\n') {
        NewLine(_At++);
      } else if (*_At == '\r' && _At + 1 < _End && _At[1] == '\n') {
        _At += 1;
        NewLine(_At++);
      } else {
        return;
      }
    }
  }

  // Reads one record: its first kColumnCount fields into _Cells and _Widths,
  // the number of fields into oCount. Ends after the record's line break.
  bool ReadRecord(int& oCount) {
    oCount = 0;
    for (;;) {
      Field field;
      if (_At < _End && *_At == '"') {
        if (!ReadQuoted(field)) return false;
      } else if (!ReadPlain(field)) {
        return false;
      }
      if (oCount < NUVLinksTable::kColumnCount) {
        const auto k = static_cast<std::size_t>(oCount);
        Interner::Text text = TextOf(field, _Interners[k]);
        _Cells[k] = std::move(text.text);
        _Widths[k] = text.width;
      }
      ++oCount;
      if (_At < _End && *_At == ',') {
        ++_At;
        continue;
      }
      // At the end of the record: a line break (CRLF or LF) or the end.
      if (_At < _End && *_At == '\r') ++_At;
      if (_At < _End) NewLine(_At++);
      return true;
    }
  }

  // A field without quotes, up to a comma, a line break or the end.
  bool ReadPlain(Field& oField) {
    const char* begin = _At;
    for (;;) {
      while (_At < _End && !kStops.stop[static_cast<unsigned char>(*_At)]) ++_At;
      if (_At == _End || *_At == ',' || *_At == '\n') break;
      if (*_At == '"') {
        return Fail(Where(_At) +
                    "quote inside a field without quotes (put the whole field in quotes and "
                    "double the quote)");
      }
      if (ControlLength(_At, _End)) oField.rewrite = true;
      ++_At;
    }
    const char* end = _At;
    if (end > begin && end < _End && *end == '\n' && end[-1] == '\r') --end;  // CRLF
    oField.bytes = std::string_view(begin, static_cast<std::size_t>(end - begin));
    return true;
  }

  // A field in quotes; _At is on the opening quote.
  bool ReadQuoted(Field& oField) {
    const char* opening = _At;
    const int openingLine = _Line;
    const char* openingLineStart = _LineStart;
    const char* begin = ++_At;
    oField.quoted = true;
    for (;;) {
      if (_At == _End) {
        return Fail(Where(opening, openingLine, openingLineStart) +
                    "unterminated quote: the field in quotes that starts here has no "
                    "closing quote");
      }
      if (*_At == '"') {
        if (_At + 1 < _End && _At[1] == '"') {
          oField.rewrite = true;
          _At += 2;
          continue;
        }
        break;
      }
      if (ControlLength(_At, _End)) oField.rewrite = true;
      if (*_At == '\n') NewLine(_At);
      ++_At;
    }
    oField.bytes = std::string_view(begin, static_cast<std::size_t>(_At - begin));
    ++_At;  // the closing quote
    const bool endsField = _At == _End || *_At == ',' || *_At == '\n' ||
                           (*_At == '\r' && _At + 1 < _End && _At[1] == '\n');
    if (!endsField) {
      return Fail(Where(_At) +
                  "unexpected text after the closing quote of a field (a comma or "
                  "the end of the row must follow it)");
    }
    return true;
  }

  // The text of a field: its bytes, or their rewritten form.
  Interner::Text TextOf(const Field& iField, Interner& ioInterner) {
    if (iField.bytes.empty()) return Interner::Text();
    if (!iField.rewrite) return ioInterner.Get(iField.bytes, true);
    _Scratch.clear();
    const std::string_view bytes = iField.bytes;
    if (!iField.quoted) {
      AppendCleaned(bytes);
      return ioInterner.Get(_Scratch, false);
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '"') ++i;  // the first of a doubled quote
      const std::size_t from = i;
      while (i < bytes.size() && bytes[i] != '"') ++i;
      AppendCleaned(bytes.substr(from, i - from));
      if (i < bytes.size()) _Scratch.push_back('"');
    }
    return ioInterner.Get(_Scratch, false);
  }

  // Appends iBytes to _Scratch with control characters replaced: line breaks
  // and tabs by a space, the others by U+FFFD.
  void AppendCleaned(std::string_view iBytes) {
    const char* end = iBytes.data() + iBytes.size();
    for (const char* p = iBytes.data(); p < end; ++p) {
      const std::size_t control = ControlLength(p, end);
      if (!control) {
        _Scratch.push_back(*p);
      } else if (*p == '\n' || *p == '\r' || *p == '\t') {
        _Scratch.push_back(' ');
      } else {
        _Scratch += kReplacement;
        p += control - 1;
      }
    }
  }

  std::string_view _Bytes;
  const std::string& _Name;
  NUVLinksProgress* _Progress;  // borrowed, may be null
  const char* _At;
  const char* _End;
  const char* _LineStart;
  int _Line = 1;
  std::array<Interner, NUVLinksTable::kColumnCount> _Interners;
  std::string _Scratch;
  std::array<NUVUnicodeString, NUVLinksTable::kColumnCount> _Cells;
  std::array<int, NUVLinksTable::kColumnCount> _Widths{};
  std::string _Error;
};

}  // namespace

bool NUVLinksCsvReader::ReadFile(const std::string& iPath, NUVLinksTable& oTable) {
  oTable = NUVLinksTable();
  _Error.clear();
  std::string bytes;
  std::string reason;
  switch (NUVRegularFile::ReadWhole(iPath, _MaxFileBytes, bytes, reason)) {
    case NUVRegularFile::Opened:
      return ReadText(bytes, iPath, oTable);
    case NUVRegularFile::CannotOpen:
      _Error = iPath + ": cannot open the file: " + reason;
      return false;
    case NUVRegularFile::Refused:
      break;
  }
  _Error = iPath + ": cannot read the file: " + reason;
  return false;
}

bool NUVLinksCsvReader::ReadText(std::string_view iBytes, const std::string& iName,
                                 NUVLinksTable& oTable) {
  oTable = NUVLinksTable();
  _Error.clear();
  if (_Progress) _Progress->Step("checking the text");
  const std::size_t invalid = FirstInvalidUTF8(iBytes);
  if (invalid != kNotFound) {
    const Place place = PlaceOf(iBytes, invalid);
    _Error = iName + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) +
             ": not UTF-8: byte " + Hex(static_cast<unsigned char>(iBytes[invalid])) +
             " at offset " + std::to_string(invalid) +
             " does not begin a valid UTF-8 sequence (links files are UTF-8)";
    return false;
  }
  Parser parser(iBytes, iName, _Progress);
  if (!parser.Run(oTable)) {
    _Error = parser.Error();
    oTable = NUVLinksTable();
    return false;
  }
  return true;
}
