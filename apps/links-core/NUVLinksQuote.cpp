// Texts from files, made safe to print and short enough to quote.
#include "NUVLinksQuote.h"

#include <cstdint>

namespace {

// Decodes text one UTF-8 sequence at a time and copies it out with control characters and stray
// bytes replaced. SequenceAt validates and decodes; AppendEscaped walks the text with it and stops
// at a limit of code points. The escaping, excerpt and quoting functions differ in that limit, in
// the characters they keep or double, and in how they mark a cut.
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char iByte) {
  return (iByte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at iAt, 0 when none begins
// there; its code point in oCode.
std::size_t SequenceAt(std::string_view iText, std::size_t iAt, char32_t& oCode) {
  // The callers' loops keep iAt below the size, so this byte exists.
  const auto lead = static_cast<unsigned char>(iText[iAt]);
  if (lead < 0x80) {
    oCode = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Some leads narrow the range of the second byte: E0 and F0 to shut out overlong forms, ED the
    // surrogates, F4 the code points above U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (iAt + length > iText.size()) return 0;
  const auto second = static_cast<unsigned char>(iText[iAt + 1]);
  if (second < low || second > high) return 0;
  // The mask keeps the lead's payload bits. For E2 82 AC it is 0x0F, so code starts at 2, becomes
  // 0x82, then 0x20AC.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(iText[iAt + k]);
    if (!IsContinuation(byte)) return 0;
    code = (code << 6) | (byte & 0x3F);
  }
  oCode = code;
  return length;
}

bool IsControl(char32_t iCode) {
  // Bidirectional marks, embeddings, overrides and isolates count too, since they change the order
  // in which nearby text is displayed.
  return iCode < 0x20 || (iCode >= 0x7F && iCode <= 0x9F) || iCode == 0x061C || iCode == 0x200E ||
         iCode == 0x200F || (iCode >= 0x202A && iCode <= 0x202E) ||
         (iCode >= 0x2066 && iCode <= 0x2069);
}

// Appends iText escaped to ioOut, at most iMaxPoints code points of it; true
// when all of it went.
bool AppendEscaped(std::string& ioOut, std::string_view iText, bool iKeep, std::size_t iMaxPoints,
                   bool iDoubleQuotes) {
  std::size_t points = 0;
  for (std::size_t i = 0; i < iText.size();) {
    // Tested only while text remains, so exactly iMaxPoints code points still return true; one
    // more returns false.
    if (points == iMaxPoints) return false;
    ++points;
    char32_t code = 0;
    const std::size_t length = SequenceAt(iText, i, code);
    if (length == 0) {
      ioOut += kReplacement;
      // Skipping a single byte lets a good character right after a broken sequence survive: E2 82
      // 41 gives two replacements, then A.
      ++i;
      continue;
    }
    if (IsControl(code) && !(iKeep && (code == '\n' || code == '\t'))) {
      ioOut += kReplacement;
    } else {
      if (iDoubleQuotes && code == '"') ioOut += '"';
      ioOut.append(iText.substr(i, length));
    }
    i += length;
  }
  return true;
}

}  // namespace

std::string NUVLinksEscaped(std::string_view iText, bool iKeepLineBreaksAndTabs) {
  std::string out;
  out.reserve(iText.size());
  // The largest size_t means no limit, as a text has no more code points than bytes.
  AppendEscaped(out, iText, iKeepLineBreaksAndTabs, static_cast<std::size_t>(-1), false);
  return out;
}

std::string NUVLinksExcerpt(std::string_view iText, bool iMore) {
  std::string out;
  // AppendEscaped must stay on the left of the ||, or a true iMore would skip it.
  if (!AppendEscaped(out, iText, false, kNUVLinksExcerptPoints, false) || iMore) out += "…";
  return out;
}

std::string NUVLinksQuoted(std::string_view iText) {
  std::string out = "\"";
  const bool whole = AppendEscaped(out, iText, false, kNUVLinksExcerptPoints, true);
  out += '"';
  // The ellipsis goes inside the closing quote, which is the last byte of out.
  if (!whole) out.insert(out.size() - 1, "…");
  return out;
}

std::string_view NUVLinksUTF8Prefix(std::string_view iText, std::size_t iMaxBytes) {
  if (iText.size() <= iMaxBytes) return iText;
  // iText[cut] is the first byte left out. While it is a continuation byte, cut moves back to its
  // lead: "a€" with a limit of 2 gives "a".
  std::size_t cut = iMaxBytes;
  while (cut > 0 && IsContinuation(static_cast<unsigned char>(iText[cut]))) --cut;
  return iText.substr(0, cut);
}

std::string NUVLinksInvisibleCharacter(std::string_view iText) {
  struct Invisible {
    char32_t code;
    const char* name;
  };
  static const Invisible kInvisibles[] = {{0xFEFF, "U+FEFF (a byte-order mark)"},
                                          {0x200B, "U+200B (a zero-width space)"},
                                          {0x200C, "U+200C (a zero-width non-joiner)"},
                                          {0x200D, "U+200D (a zero-width joiner)"},
                                          {0x2060, "U+2060 (a word joiner)"},
                                          {0x00A0, "U+00A0 (a no-break space)"},
                                          {0x00AD, "U+00AD (a soft hyphen)"}};
  for (std::size_t i = 0; i < iText.size();) {
    char32_t code = 0;
    const std::size_t length = SequenceAt(iText, i, code);
    if (length == 0) {
      ++i;
      continue;
    }
    for (const Invisible& invisible : kInvisibles) {
      // The text is the outer loop, so the first match in the text wins, whatever its place in the
      // table.
      if (code == invisible.code) return std::string("the invisible character ") + invisible.name;
    }
    i += length;
  }
  return std::string();
}
