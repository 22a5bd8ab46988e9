// The RFC 4180 parser of a links file's rows, into plain data.
#include "NUVLinksCsvChunk.h"

#include "NUVUtf8.h"

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD
// Rows between two looks at the stop flag.
constexpr std::size_t kRowsPerStopCheck = 4096;
// A column whose texts are nearly all distinct (one element per link) stops
// looking its texts up after this many, since sharing would cost more than
// it saves. The trial is long enough for a column of some thousands of
// values (the pointed documents) whose first rows are all different.
constexpr std::size_t kSharingTrial = 65536;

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

std::string Fields(int iCount) {
  return std::to_string(iCount) + (iCount == 1 ? " field" : " fields");
}

// The known titles, in order: "Pointing document, ..., Element".
std::string Titles() {
  std::string titles;
  for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
    titles += std::string(c > 1 ? ", " : "") + NUVLinksTable::KnownTitle(c);
  }
  return titles;
}

}  // namespace

std::size_t NUVLinksFirstInvalidUTF8(std::string_view iBytes) {
  const std::size_t invalid =
      NUVUtf8::FirstIllFormed(reinterpret_cast<const unsigned char*>(iBytes.data()), iBytes.size());
  return invalid == iBytes.size() ? kNoInvalidByte : invalid;
}

// A field as it stands in the file: its bytes (inside the quotes, if any),
// and whether they must be rewritten (doubled quotes, control characters).
struct NUVLinksCsvParser::Field {
  std::string_view bytes;
  bool quoted = false;
  bool rewrite = false;
};

NUVLinksCsvParser::NUVLinksCsvParser(std::string_view iBytes, const std::string& iName,
                                     const char* iAt, int iLine, const char* iLineStart,
                                     NUVLinksCsvChunk& oChunk)
    : _Bytes(iBytes),
      _Name(iName),
      _At(iAt),
      _End(iBytes.data() + iBytes.size()),
      _LineStart(iLineStart),
      _Line(iLine),
      _Chunk(oChunk) {
  _Sharing.fill(true);
  for (auto& texts : _Chunk.Texts) {
    if (texts.empty()) texts.emplace_back();  // entry 0: the empty text
  }
}

bool NUVLinksCsvParser::ReadHeader() {
  constexpr int kColumns = NUVLinksCsvChunk::kColumnCount;
  if (_Bytes.substr(0, 3) == "\xEF\xBB\xBF" && _At == _Bytes.data()) _At += 3;
  while (SkipEmptyLine()) {
  }
  if (_At == _End) {
    return Fail(_Name + ": empty file: a links file starts with the header row " + Titles());
  }
  const int line = _Line;
  int count = 0;
  if (!ReadRecord(count)) return false;
  if (count != kColumns) {
    std::string message = _Name + ":" + std::to_string(line) + ": the header row has " +
                          Fields(count) + "; a links file has " + std::to_string(kColumns) +
                          " columns: pointing document, pointed document, link type, status, "
                          "element";
    const std::string_view header(_Bytes.data(), static_cast<std::size_t>(_At - _Bytes.data()));
    if (count == 1 && header.find(';') != std::string_view::npos) {
      message += " (their titles are separated by commas, not by ';')";
    }
    return Fail(message);
  }
  // A first row of links, not titles, would silently become the titles.
  for (int c = 1; c <= kColumns; ++c) {
    const auto k = static_cast<std::size_t>(c - 1);
    const std::string title(_Chunk.Texts[k][_Row[k]]);
    if (!NUVLinksTable::IsKnownTitle(c, title)) {
      return Fail(_Name + ":" + std::to_string(line) + ": the first row is not the header row: " +
                  "its field " + std::to_string(c) + " is \"" + title + "\", not \"" +
                  NUVLinksTable::KnownTitle(c) + "\"; a links file starts with the titles " +
                  Titles() + ", in that order (case and surrounding blanks aside)");
    }
  }
  Finish();
  return true;
}

bool NUVLinksCsvParser::ReadRows(const char* iLimit, const std::atomic<bool>* iStop) {
  constexpr int kColumns = NUVLinksCsvChunk::kColumnCount;
  std::size_t rows = 0;
  while (_At < iLimit && _At < _End) {
    if (SkipEmptyLine()) continue;
    const int line = _Line;
    int count = 0;
    if (!ReadRecord(count)) return false;
    if (count != kColumns) {
      return Fail(_Name + ":" + std::to_string(line) + ": the row has " + Fields(count) +
                  ", the header has " + std::to_string(kColumns));
    }
    _Chunk.Cells.insert(_Chunk.Cells.end(), _Row.begin(), _Row.end());
    if (iStop && ++rows % kRowsPerStopCheck == 0 && iStop->load(std::memory_order_relaxed)) {
      Finish();
      return false;
    }
  }
  Finish();
  return true;
}

bool NUVLinksCsvParser::Fail(std::string iMessage) {
  _Chunk.Failed = true;
  _Chunk.Error = std::move(iMessage);
  Finish();
  return false;
}

void NUVLinksCsvParser::Finish() {
  _Chunk.End = _At;
  _Chunk.EndLine = _Line;
  _Chunk.EndLineStart = _LineStart;
}

// "name:line:column: " for the byte at iAt of line iLine, which starts at
// iLineStart.
std::string NUVLinksCsvParser::Where(const char* iAt, int iLine, const char* iLineStart) const {
  int column = 1;
  for (const char* p = iLineStart; p < iAt; ++p) {
    if (!NUVUtf8::IsContinuation(static_cast<unsigned char>(*p))) ++column;
  }
  return _Name + ":" + std::to_string(iLine) + ":" + std::to_string(column) + ": ";
}

void NUVLinksCsvParser::NewLine(const char* iNewline) {
  ++_Line;
  _LineStart = iNewline + 1;
}

// Skips one empty line (LF or CRLF) at _At; false when there is none.
bool NUVLinksCsvParser::SkipEmptyLine() {
  if (_At < _End && *_At == '\n') {
    NewLine(_At++);
    return true;
  }
  if (_At + 1 < _End && *_At == '\r' && _At[1] == '\n') {
    _At += 1;
    NewLine(_At++);
    return true;
  }
  return false;
}

// Reads one record: its first kColumnCount fields into _Row, the number of
// fields into oCount. Ends after the record's line break.
bool NUVLinksCsvParser::ReadRecord(int& oCount) {
  oCount = 0;
  for (;;) {
    Field field;
    if (_At < _End && *_At == '"') {
      if (!ReadQuoted(field)) return false;
    } else if (!ReadPlain(field)) {
      return false;
    }
    if (oCount < NUVLinksCsvChunk::kColumnCount) {
      _Row[static_cast<std::size_t>(oCount)] = TextOf(field, oCount);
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
bool NUVLinksCsvParser::ReadPlain(Field& oField) {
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
bool NUVLinksCsvParser::ReadQuoted(Field& oField) {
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

// The index of a field's text (its bytes, or their rewritten form) among
// the texts of column iColumn (from 0) of the chunk.
std::uint32_t NUVLinksCsvParser::TextOf(const Field& iField, int iColumn) {
  if (iField.bytes.empty()) return 0;
  const auto k = static_cast<std::size_t>(iColumn);
  std::string_view text = iField.bytes;
  if (iField.rewrite) {
    _Scratch.clear();
    if (!iField.quoted) {
      AppendCleaned(text);
    } else {
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') ++i;  // the first of a doubled quote
        const std::size_t from = i;
        while (i < text.size() && text[i] != '"') ++i;
        AppendCleaned(text.substr(from, i - from));
        if (i < text.size()) _Scratch.push_back('"');
      }
    }
    text = _Scratch;
  }
  std::vector<std::string_view>& texts = _Chunk.Texts[k];
  if (_Sharing[k]) {
    ++_Asked[k];
    auto found = _Seen[k].find(text);
    if (found != _Seen[k].end()) return found->second;
  }
  if (iField.rewrite) {
    _Chunk.Rewritten.emplace_back(text);
    text = _Chunk.Rewritten.back();
  }
  const auto index = static_cast<std::uint32_t>(texts.size());
  texts.push_back(text);
  if (_Sharing[k]) {
    if (texts.size() - 1 >= kSharingTrial && (texts.size() - 1) * 2 > _Asked[k]) {
      _Sharing[k] = false;
      _Seen[k] = {};
    } else {
      _Seen[k].emplace(text, index);
    }
  }
  return index;
}

// Appends iBytes to _Scratch with control characters replaced: line breaks
// and tabs by a space, the others by U+FFFD.
void NUVLinksCsvParser::AppendCleaned(std::string_view iBytes) {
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
