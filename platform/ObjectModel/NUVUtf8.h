// NUVUtf8: the platform's one check of UTF-8 sequences, shared by the text
// value (NUVUnicodeString) and the programs that check bytes before they make
// texts of them (the links reader).
//
// Well-formed means as Unicode's table 3-7 says: no overlong form, no
// surrogate, nothing above U+10FFFF. An ill-formed part is read as the
// WHATWG and Unicode "maximal subpart" practice says: the bytes that could
// still have begun a sequence, the offending byte starting afresh.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// One sequence at the start of some bytes.
struct NUVUtf8Sequence {
  // The code point; 0 when the sequence is ill-formed.
  char32_t Code;
  // Its bytes, 1 to 4: the whole sequence, or the ill-formed part.
  std::uint32_t Length;
  bool WellFormed;
};

// What a lead byte of 0x80 or more allows: the length of its sequence (2 to
// 4; 0 for a byte that cannot lead one) and the range of the second byte
// (the others are 0x80 to 0xBF).
struct NUVUtf8Lead {
  std::uint32_t Length;
  unsigned char Low;
  unsigned char High;
};

// What an ill-formed part is, when its first two bytes tell: a form that
// would decode to a code point UTF-8 does not allow, or none of those.
enum class NUVUtf8Fault {
  Other,       // a byte that cannot begin a sequence, or one cut short
  Overlong,    // a code point written in more bytes than it needs
  Surrogate,   // an encoded surrogate (U+D800..U+DFFF)
  AboveLimit,  // a value above U+10FFFF
};

namespace NUVUtf8 {

// True for a byte that continues a sequence (10xxxxxx).
inline bool IsContinuation(unsigned char iByte) noexcept {
  return (iByte & 0xC0) == 0x80;
}

// True when the eight bytes at iBytes (borrowed) are all ASCII (below 0x80):
// the fast path of every reader of UTF-8 here, since most texts are ASCII.
inline bool IsAsciiWord(const unsigned char* iBytes) noexcept {
  std::uint64_t word;
  std::memcpy(&word, iBytes, 8);
  return (word & 0x8080808080808080ull) == 0;
}

// How many of the eight bytes at iBytes (borrowed) are ASCII before the
// first that is not: 8 when they all are.
inline int AsciiInWord(const unsigned char* iBytes) noexcept {
  std::uint64_t word;
  std::memcpy(&word, iBytes, 8);
  const std::uint64_t high = word & 0x8080808080808080ull;
  if (!high) return 8;
  if constexpr (std::endian::native == std::endian::little) return std::countr_zero(high) / 8;
  return std::countl_zero(high) / 8;
}

// What iLead allows (see NUVUtf8Lead).
inline NUVUtf8Lead Lead(unsigned char iLead) noexcept {
  if (iLead >= 0xC2 && iLead <= 0xDF) return {2, 0x80, 0xBF};
  if (iLead >= 0xE0 && iLead <= 0xEF) {
    return {3, iLead == 0xE0 ? std::uint8_t{0xA0} : std::uint8_t{0x80},
            iLead == 0xED ? std::uint8_t{0x9F} : std::uint8_t{0xBF}};
  }
  if (iLead >= 0xF0 && iLead <= 0xF4) {
    return {4, iLead == 0xF0 ? std::uint8_t{0x90} : std::uint8_t{0x80},
            iLead == 0xF4 ? std::uint8_t{0x8F} : std::uint8_t{0xBF}};
  }
  return {0, 0, 0};
}

// The length (2 to 4) of the well-formed sequence of more than one byte at
// the start of iBytes (iSize bytes, at least 1, borrowed); 0 when the bytes
// there are ASCII or ill-formed.
inline std::uint32_t SequenceLength(const unsigned char* iBytes, std::size_t iSize) noexcept {
  const NUVUtf8Lead lead = Lead(iBytes[0]);
  if (!lead.Length || iSize < lead.Length) return 0;
  if (iBytes[1] < lead.Low || iBytes[1] > lead.High) return 0;
  for (std::uint32_t k = 2; k < lead.Length; ++k) {
    if (!IsContinuation(iBytes[k])) return 0;
  }
  return lead.Length;
}

// The sequence at the start of iBytes (iSize bytes, at least 1, borrowed).
// An ill-formed part is the lead and the bytes that could still have
// continued it.
inline NUVUtf8Sequence Decode(const unsigned char* iBytes, std::size_t iSize) noexcept {
  const unsigned char first = iBytes[0];
  if (first < 0x80) return {first, 1, true};
  // The well-formed sequences first, each length in one test of its bytes.
  if (first >= 0xC2 && first <= 0xDF) {
    if (iSize >= 2 && IsContinuation(iBytes[1])) {
      return {(char32_t{first & 0x1Fu} << 6) | (iBytes[1] & 0x3Fu), 2, true};
    }
    return {0, 1, false};
  }
  const NUVUtf8Lead lead = Lead(first);
  if (lead.Length == 3 && iSize >= 3 && iBytes[1] >= lead.Low && iBytes[1] <= lead.High &&
      IsContinuation(iBytes[2])) {
    return {(char32_t{first & 0x0Fu} << 12) | ((iBytes[1] & 0x3Fu) << 6) | (iBytes[2] & 0x3Fu), 3,
            true};
  }
  if (lead.Length == 4 && iSize >= 4 && iBytes[1] >= lead.Low && iBytes[1] <= lead.High &&
      IsContinuation(iBytes[2]) && IsContinuation(iBytes[3])) {
    return {(char32_t{first & 0x07u} << 18) | ((iBytes[1] & 0x3Fu) << 12) |
                ((iBytes[2] & 0x3Fu) << 6) | (iBytes[3] & 0x3Fu),
            4, true};
  }
  // Ill-formed: the lead, then a second byte in its range, then
  // continuations, as far as they go.
  std::uint32_t part = 1;
  if (lead.Length && iSize > 1 && iBytes[1] >= lead.Low && iBytes[1] <= lead.High) {
    part = 2;
    while (part < lead.Length && part < iSize && IsContinuation(iBytes[part])) ++part;
  }
  return {0, part, false};
}

// What the ill-formed part at the start of iBytes (iSize bytes, at least 1,
// borrowed) is: told by its lead and the continuation byte after it.
inline NUVUtf8Fault FaultOf(const unsigned char* iBytes, std::size_t iSize) noexcept {
  if (iSize < 2 || !IsContinuation(iBytes[1])) return NUVUtf8Fault::Other;
  const unsigned char lead = iBytes[0];
  const unsigned char next = iBytes[1];
  if (lead == 0xC0 || lead == 0xC1 || (lead == 0xE0 && next < 0xA0) ||
      (lead == 0xF0 && next < 0x90)) {
    return NUVUtf8Fault::Overlong;
  }
  if (lead == 0xED && next >= 0xA0) return NUVUtf8Fault::Surrogate;
  if ((lead == 0xF4 && next >= 0x90) || (lead >= 0xF5 && lead <= 0xF7)) {
    return NUVUtf8Fault::AboveLimit;
  }
  return NUVUtf8Fault::Other;
}

// The offset of the first ill-formed part of iBytes (iSize bytes, borrowed),
// iSize when they are all well-formed UTF-8.
inline std::size_t FirstIllFormed(const unsigned char* iBytes, std::size_t iSize) noexcept {
  std::size_t i = 0;
  while (i < iSize) {
    // Eight ASCII bytes at a time, then one.
    if (i + 8 <= iSize && IsAsciiWord(iBytes + i)) {
      i += 8;
      continue;
    }
    if (iBytes[i] < 0x80) {
      ++i;
      continue;
    }
    const std::uint32_t length = SequenceLength(iBytes + i, iSize - i);
    if (!length) return i;
    i += length;
  }
  return iSize;
}

}  // namespace NUVUtf8
