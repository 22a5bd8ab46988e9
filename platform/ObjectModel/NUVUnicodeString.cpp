// UTF-8 decoding, UTF-16 order and hashing of NUVUnicodeString.
#include "NUVUnicodeString.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "NUVUtf8.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

}  // namespace

void NUVUnicodeString::AppendUTF8(std::string& ioOut, char32_t iCode) {
  if (iCode < 0x80) {
    ioOut.push_back(static_cast<char>(iCode));
  } else if (iCode < 0x800) {
    ioOut.push_back(static_cast<char>(0xC0 | (iCode >> 6)));
    ioOut.push_back(static_cast<char>(0x80 | (iCode & 0x3F)));
  } else if (iCode < 0x10000) {
    ioOut.push_back(static_cast<char>(0xE0 | (iCode >> 12)));
    ioOut.push_back(static_cast<char>(0x80 | ((iCode >> 6) & 0x3F)));
    ioOut.push_back(static_cast<char>(0x80 | (iCode & 0x3F)));
  } else {
    ioOut.push_back(static_cast<char>(0xF0 | (iCode >> 18)));
    ioOut.push_back(static_cast<char>(0x80 | ((iCode >> 12) & 0x3F)));
    ioOut.push_back(static_cast<char>(0x80 | ((iCode >> 6) & 0x3F)));
    ioOut.push_back(static_cast<char>(0x80 | (iCode & 0x3F)));
  }
}

NUVUnicodeString::Rep* NUVUnicodeString::NewRep(std::size_t iCapacity) {
  void* memory = std::malloc(sizeof(Rep) + iCapacity * sizeof(char16_t));
  if (!memory) {
    std::abort();  // text storage is not optional: the process cannot go on
  }
  Rep* rep = new (memory) Rep;
  rep->refs = 1;
  rep->length = 0;
  rep->hash = 0;
  rep->capacity = static_cast<std::uint32_t>(iCapacity);
  return rep;
}

void NUVUnicodeString::FreeRep(Rep* iRep) noexcept {
  std::free(iRep);
}

NUVUnicodeString::NUVUnicodeString(const char* iUTF8)
    : _Rep(iUTF8 ? FromUTF8(iUTF8, std::strlen(iUTF8)) : nullptr) {}

NUVUnicodeString::NUVUnicodeString(std::string_view iUTF8)
    : _Rep(FromUTF8(iUTF8.data(), iUTF8.size())) {}

NUVUnicodeString& NUVUnicodeString::operator=(const char* iUTF8) {
  Rep* rep = iUTF8 ? FromUTF8(iUTF8, std::strlen(iUTF8)) : nullptr;
  Drop();
  _Rep = rep;
  return *this;
}

NUVUnicodeString NUVUnicodeString::FromUTF16(const char16_t* iUnits, std::size_t iCount) {
  NUVUnicodeString result;
  if (!iUnits || iCount == 0) return result;
  result._Rep = NewRep(iCount);
  std::memcpy(result._Rep->Units(), iUnits, iCount * sizeof(char16_t));
  result._Rep->length = static_cast<std::uint32_t>(iCount);
  return result;
}

// Decodes with the platform's sequence check (NUVUtf8): each ill-formed part
// becomes one U+FFFD.
NUVUnicodeString::Rep* NUVUnicodeString::FromUTF8(const char* iText, std::size_t iSize) {
  if (iSize == 0) return nullptr;
  // A UTF-8 text never has fewer bytes than its UTF-16 form has units.
  Rep* rep = NewRep(iSize);
  char16_t* out = rep->Units();
  const auto* p = reinterpret_cast<const unsigned char*>(iText);
  const unsigned char* end = p + iSize;
  while (p < end) {
    if (*p < 0x80) {
      // Eight ASCII bytes at a time, or those before the first that is not.
      const int ascii = end - p >= 8 ? NUVUtf8::AsciiInWord(p) : 1;
      if (ascii == 8) {
        for (int i = 0; i < 8; ++i) out[i] = p[i];
      } else {
        for (int i = 0; i < ascii; ++i) out[i] = p[i];
      }
      out += ascii;
      p += ascii;
      continue;
    }
    const NUVUtf8Sequence sequence = NUVUtf8::Decode(p, static_cast<std::size_t>(end - p));
    p += sequence.Length;
    char32_t code = sequence.WellFormed ? sequence.Code : char32_t{kReplacement};
    if (code >= 0x10000) {
      code -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      *out++ = static_cast<char16_t>(code);
    }
  }
  rep->length = static_cast<std::uint32_t>(out - rep->Units());
  return rep;
}

std::string NUVUnicodeString::ConvertToUTF8() const {
  std::string out;
  if (!_Rep) return out;
  const char16_t* u = _Rep->Units();
  std::size_t n = _Rep->length;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t c = u[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00u);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUTF8(out, static_cast<char32_t>(c));
  }
  return out;
}

int NUVUnicodeString::GetCodePointCount() const noexcept {
  if (!_Rep) return 0;
  const char16_t* u = _Rep->Units();
  int count = 0;
  for (std::uint32_t i = 0; i < _Rep->length; ++i) {
    if (u[i] >= 0xDC00 && u[i] <= 0xDFFF && i > 0 && u[i - 1] >= 0xD800 && u[i - 1] <= 0xDBFF) {
      continue;  // second half of a pair
    }
    ++count;
  }
  return count;
}

int NUVUnicodeString::Compare(const NUVUnicodeString& iA, const NUVUnicodeString& iB) noexcept {
  return CompareInline(iA, iB);
}

// Kept out of line for the programs built when these were library calls.
bool NUVUnicodeString::Equal(const Rep* iA, const Rep* iB) noexcept {
  return EqualInline(iA, iB);
}

std::size_t NUVUnicodeString::Hash() const noexcept {
  return HashInline();
}

std::uint32_t NUVUnicodeString::StoreHash(const Rep* iRep) noexcept {
  // Four code units at a time, each block mixed in by a multiply, then the
  // bits spread over the low ones that a table of a power-of-two size uses.
  // 0 is kept for "not computed yet".
  const char16_t* u = iRep->Units();
  const std::uint32_t n = iRep->length;
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  std::uint32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint64_t block;
    std::memcpy(&block, u + i, sizeof block);
    h = (h ^ block) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  if (i < n) {
    std::uint64_t block = 0;
    std::memcpy(&block, u + i, (n - i) * sizeof(char16_t));
    h = (h ^ block) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  const std::uint32_t folded = static_cast<std::uint32_t>(h);
  iRep->hash = folded ? folded : 1u;
  return iRep->hash;
}
