// The RFC 4180 parser of a links file's rows, into plain data.
#include "NUVLinksCsvChunk.h"

#include <algorithm>
#include <cstring>

#include "NUVUtf8.h"

#include "NUVDisplayWidth.h"
#include "NUVLinksQuote.h"

namespace {

// A header field longer than this cannot be a title (a title with blanks
// around it): it is not looked at further.
constexpr std::size_t kLongestTitleField = 256;
// Rows between two looks at the stop flag.
constexpr std::size_t kRowsPerStopCheck = 4096;
// A column whose texts are nearly all distinct (one element per link) stops
// looking its texts up after this many, since sharing would cost more than
// it saves; a column of some thousands of values (the pointed documents)
// whose first rows all differ is still looked up, so that the reader's
// thread numbers each of its texts once a stretch. The reader's interner
// shares the texts of the chunks again across the whole file, on a longer
// trial.
constexpr std::size_t kSharingTrial = 8192;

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
    return Fail(NUVLinksError{_Name, 0, 0, 0,
                              "empty file: a links file starts with the header row " + Titles()});
  }
  const int line = _Line;
  int count = 0;
  _ReadingHeader = true;
  const bool read = ReadRecord(count);
  _ReadingHeader = false;
  if (!read) return false;
  if (count != kColumns) {
    std::string message = "the header row has " + Fields(count) + "; a links file has " +
                          std::to_string(kColumns) +
                          " columns: pointing document, pointed document, link type, status, "
                          "element";
    const std::string_view header(_Bytes.data(), static_cast<std::size_t>(_At - _Bytes.data()));
    if (count == 1 && header.find(';') != std::string_view::npos) {
      message += " (their titles are separated by commas, not by ';')";
    } else if (count == 1 && header.find('\t') != std::string_view::npos) {
      message += " (their titles are separated by commas, not by tabs)";
    }
    return Fail(OnLine(line, std::move(message)));
  }
  // A first row of links, not titles, would silently become the titles.
  for (int c = 1; c <= kColumns; ++c) {
    const NUVLinksCsvChunk::Raw& field = _HeaderFields[static_cast<std::size_t>(c - 1)];
    const bool tooLong = field.Bytes.size() > kLongestTitleField;
    NUVLinksCsvChunk::Raw start = field;
    if (tooLong) start.Bytes = NUVLinksUTF8Prefix(field.Bytes, kLongestTitleField);
    const std::string title = NUVLinksCellUTF8(start);
    if (tooLong || !NUVLinksTable::IsKnownTitle(c, title)) {
      const std::string invisible = NUVLinksInvisibleCharacter(title);
      return Fail(OnLine(
          line, "the first row is not the header row: its field " + std::to_string(c) + " is \"" +
                    NUVLinksExcerpt(title, tooLong) + "\"" +
                    (invisible.empty() ? "" : " (it holds " + invisible + ")") + ", not \"" +
                    NUVLinksTable::KnownTitle(c) + "\"; a links file starts with the titles " +
                    Titles() + ", in that order (case and surrounding blanks aside)"));
    }
  }
  Finish();
  return true;
}

bool NUVLinksCsvParser::ReadRows(const char* iLimit, const std::atomic<bool>* iStop,
                                 const std::atomic<bool>* iCancel) {
  constexpr int kColumns = NUVLinksCsvChunk::kColumnCount;
  std::size_t rows = 0;
  while (_At < iLimit && _At < _End) {
    if (SkipEmptyLine()) continue;
    const int line = _Line;
    int count = 0;
    if (!ReadRecord(count)) return false;
    if (count != kColumns) {
      return Fail(OnLine(
          line, "the row has " + Fields(count) + ", the header has " + std::to_string(kColumns)));
    }
    _Chunk.Cells.insert(_Chunk.Cells.end(), _Row.begin(), _Row.end());
    if (++rows % kRowsPerStopCheck == 0 &&
        ((iStop && iStop->load(std::memory_order_relaxed)) ||
         (iCancel && iCancel->load(std::memory_order_relaxed)))) {
      Finish();
      return false;
    }
  }
  Finish();
  return true;
}

bool NUVLinksCsvParser::Fail(NUVLinksError iError) {
  _Chunk.Error = std::move(iError);
  Finish();
  return false;
}

void NUVLinksCsvParser::Finish() {
  _Chunk.End = _At;
  _Chunk.EndLine = _Line;
  _Chunk.EndLineStart = _LineStart;
}

NUVLinksError NUVLinksCsvParser::OnLine(int iLine, std::string iMessage) const {
  return NUVLinksError{_Name, iLine, 0, 0, std::move(iMessage)};
}

// The error iMessage at the byte iAt of line iLine, which starts at
// iLineStart.
NUVLinksError NUVLinksCsvParser::Where(const char* iAt, int iLine, const char* iLineStart,
                                       std::string iMessage) const {
  int column = 1;
  for (const char* p = iLineStart; p < iAt; ++p) {
    if (!NUVUtf8::IsContinuation(static_cast<unsigned char>(*p))) ++column;
  }
  return NUVLinksError{_Name, iLine, column, 0, std::move(iMessage)};
}

void NUVLinksCsvParser::NewLine(const char* iNewline) {
  ++_Line;
  _LineStart = iNewline + 1;
}

// A line break starts at iAt: LF, CR LF or a CR alone.
bool NUVLinksCsvParser::IsLineBreak(const char* iAt) const noexcept {
  return iAt < _End && (*iAt == '\n' || *iAt == '\r');
}

// Past the line break at iAt (see IsLineBreak), the line counted.
const char* NUVLinksCsvParser::SkipLineBreak(const char* iAt) {
  if (*iAt == '\r' && iAt + 1 < _End && iAt[1] == '\n') ++iAt;
  NewLine(iAt);
  return iAt + 1;
}

// Skips one empty line (LF, CR LF or CR) at _At; false when there is none.
bool NUVLinksCsvParser::SkipEmptyLine() {
  if (!IsLineBreak(_At)) return false;
  _At = SkipLineBreak(_At);
  return true;
}

// Reads one record: its first kColumnCount fields into _Row, the number of
// fields into oCount. Ends after the record's line break.
bool NUVLinksCsvParser::ReadRecord(int& oCount) {
  oCount = 0;
  for (;;) {
    Field field;
    const char* const fieldAt = _At;
    const int fieldLine = _Line;
    const char* const fieldLineStart = _LineStart;
    if (_At < _End && *_At == '"') {
      if (!ReadQuoted(field)) return false;
    } else if (!ReadPlain(field)) {
      return false;
    }
    if (oCount < NUVLinksCsvChunk::kColumnCount) {
      const auto k = static_cast<std::size_t>(oCount);
      if (_ReadingHeader) {
        _HeaderFields[k] = NUVLinksCsvChunk::Raw{field.bytes, field.rewrite};
      } else {
        // A text is never longer in UTF-16 units than in bytes: only a
        // field of more bytes than a text may hold is counted.
        if (field.bytes.size() > _Chunk.MaxTextUnits) {
          const std::size_t units = NUVLinksCellUnits({field.bytes, field.rewrite});
          if (units > _Chunk.MaxTextUnits) {
            return Fail(Where(fieldAt, fieldLine, fieldLineStart,
                              "the field is " + std::to_string(units) +
                                  " UTF-16 units long, longer than a text may be (" +
                                  std::to_string(_Chunk.MaxTextUnits) + ")"));
          }
        }
        _Row[k] = TextOf(field, oCount);
      }
    }
    ++oCount;
    if (_At < _End && *_At == ',') {
      ++_At;
      continue;
    }
    // At the end of the record: a line break or the end.
    if (_At < _End) _At = SkipLineBreak(_At);
    return true;
  }
}

// A field without quotes, up to a comma, a line break or the end.
bool NUVLinksCsvParser::ReadPlain(Field& oField) {
  const char* begin = _At;
  for (;;) {
    while (_At < _End && !kStops.stop[static_cast<unsigned char>(*_At)]) ++_At;
    if (_At == _End || *_At == ',' || IsLineBreak(_At)) break;
    if (*_At == '"') {
      return Fail(Where(_At,
                        "quote inside a field without quotes (put the whole field in quotes and "
                        "double the quote)"));
    }
    if (ControlLength(_At, _End)) oField.rewrite = true;
    ++_At;
  }
  oField.bytes = std::string_view(begin, static_cast<std::size_t>(_At - begin));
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
      return Fail(Where(opening, openingLine, openingLineStart,
                        "unterminated quote: the field in quotes that starts here has no "
                        "closing quote"));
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
    // A line break inside quotes is kept (as a space) and counted as a line.
    if (*_At == '\n' || (*_At == '\r' && !(_At + 1 < _End && _At[1] == '\n'))) NewLine(_At);
    ++_At;
  }
  oField.bytes = std::string_view(begin, static_cast<std::size_t>(_At - begin));
  ++_At;  // the closing quote
  if (_At != _End && *_At != ',' && !IsLineBreak(_At)) {
    return Fail(Where(_At,
                      "unexpected text after the closing quote of a field (a comma or "
                      "the end of the row must follow it)"));
  }
  return true;
}

// The index of a field's bytes among those of column iColumn (from 0) of
// the chunk. Two fields of the same bytes have the same index; the text of a
// field is made later, by MakeTexts.
std::uint32_t NUVLinksCsvParser::TextOf(const Field& iField, int iColumn) {
  if (iField.bytes.empty()) return 0;
  const auto k = static_cast<std::size_t>(iColumn);
  const std::string_view text = iField.bytes;
  const std::uint32_t hash = NUVLinksBytesHash(text);
  std::vector<NUVLinksCsvChunk::Raw>& texts = _Chunk.Texts[k];
  const auto index = static_cast<std::uint32_t>(texts.size());
  if (_Sharing[k]) {
    ++_Asked[k];
    const std::uint32_t found = _Seen[k].FindOrAdd(text, hash, index);
    if (found != NUVLinksTextIndex::kNone) return found;
  }
  texts.push_back(NUVLinksCsvChunk::Raw{text, iField.rewrite, hash});
  if (_Sharing[k] && texts.size() - 1 >= kSharingTrial && (texts.size() - 1) * 2 > _Asked[k]) {
    _Sharing[k] = false;
    _Seen[k].Clear();
  }
  return index;
}

namespace {

// The code point at iAt (well-formed UTF-8 but for a stray byte, taken as
// U+FFFD) and its length in bytes.
char32_t DecodeAt(const unsigned char* iAt, const unsigned char* iEnd, std::size_t& oLength) {
  const unsigned char lead = iAt[0];
  std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) length = 0;
  if (length > static_cast<std::size_t>(iEnd - iAt)) length = 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!NUVUtf8::IsContinuation(iAt[i])) length = 0;
  }
  if (length == 0) {
    oLength = 1;
    return 0xFFFD;
  }
  oLength = length;
  if (length == 1) return lead;
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (iAt[i] & 0x3F);
  return code;
}

// Calls iEmit with each code point of a cell's text (see NUVLinksCellText).
template <class Emit>
void ForEachCodePoint(const NUVLinksCsvChunk::Raw& iRaw, const Emit& iEmit) {
  const char* const end = iRaw.Bytes.data() + iRaw.Bytes.size();
  for (const char* p = iRaw.Bytes.data(); p < end;) {
    if (!iRaw.Rewrite) {
      std::size_t length = 0;
      iEmit(DecodeAt(reinterpret_cast<const unsigned char*>(p),
                     reinterpret_cast<const unsigned char*>(end), length));
      p += length;
      continue;
    }
    if (*p == '"') {  // the first of a doubled quote
      iEmit(U'"');
      p += p + 1 < end && p[1] == '"' ? 2 : 1;
      continue;
    }
    if (const std::size_t control = ControlLength(p, end)) {
      iEmit(*p == '\n' || *p == '\r' || *p == '\t' ? U' ' : U'\uFFFD');
      p += control;
      continue;
    }
    std::size_t length = 0;
    iEmit(DecodeAt(reinterpret_cast<const unsigned char*>(p),
                   reinterpret_cast<const unsigned char*>(end), length));
    p += length;
  }
}

}  // namespace

std::size_t NUVLinksCellUnits(const NUVLinksCsvChunk::Raw& iRaw) {
  if (!iRaw.Rewrite) return NUVUnicodeString::UTF16Length(iRaw.Bytes.data(), iRaw.Bytes.size());
  std::size_t count = 0;
  ForEachCodePoint(iRaw, [&](char32_t iCode) { count += iCode > 0xFFFF ? 2 : 1; });
  return count;
}

NUVUnicodeString NUVLinksCellText(const NUVLinksCsvChunk::Raw& iRaw) {
  if (iRaw.Bytes.empty()) return NUVUnicodeString();
  if (!iRaw.Rewrite) return NUVUnicodeString(iRaw.Bytes);
  // UTF-16 at once: a text of control characters (3 bytes each as U+FFFD in
  // UTF-8) takes 2 bytes a character here, as in the text made from it.
  std::u16string units;
  units.reserve(NUVLinksCellUnits(iRaw));
  ForEachCodePoint(iRaw, [&](char32_t iCode) {
    if (iCode > 0xFFFF) {
      iCode -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (iCode >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (iCode & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(iCode));
    }
  });
  return NUVUnicodeString::FromUTF16(units.data(), units.size());
}

std::string NUVLinksCellUTF8(const NUVLinksCsvChunk::Raw& iRaw) {
  std::string text;
  ForEachCodePoint(iRaw, [&](char32_t iCode) { NUVUnicodeString::AppendUTF8(text, iCode); });
  return text;
}

bool NUVLinksCsvChunk::MakeTexts(const std::atomic<bool>* iCancel) {
  constexpr std::size_t kTextsPerCancelCheck = 4096;
  // The new numbers were given in turn, entry by entry: an entry whose number
  // is the next one is the first of its text (a later entry of the same
  // bytes has the same number).
  TextId next = FirstNew;
  for (std::size_t k = 0; k < Texts.size(); ++k) {
    for (const TextId number : Numbers[k]) next += number == next ? 1 : 0;
  }
  Made.clear();
  Made.reserve(next - FirstNew);
  next = FirstNew;
  for (std::size_t k = 0; k < Texts.size(); ++k) {
    int widest = 0;
    for (std::size_t i = 1; i < Texts[k].size(); ++i) {
      if (Numbers[k][i] != next) continue;
      if (Made.size() % kTextsPerCancelCheck == 0 && iCancel &&
          iCancel->load(std::memory_order_relaxed)) {
        Made = std::vector<NUVUnicodeString>();
        return false;
      }
      Made.push_back(NUVLinksCellText(Texts[k][i]));
      ++next;
      widest = std::max(widest, NUVDisplayWidth::Of(Made.back()));
    }
    Widest[k] = widest;
  }
  const TextId* from = Cells.data();
  TextId* to = Into ? Into : Cells.data();
  TextId highest = 0;
  for (std::size_t r = 0; r < RowCount(); ++r) {
    for (std::size_t k = 0; k < kColumnCount; ++k, ++from, ++to) {
      const TextId number = Numbers[k][*from];
      *to = number;
      highest = std::max(highest, number);
    }
  }
  Highest = highest;
  for (std::size_t k = 0; k < Texts.size(); ++k) {
    Texts[k] = std::vector<Raw>();
    Numbers[k] = std::vector<TextId>();
  }
  if (Into) Cells = std::vector<TextId>();
  return true;
}
