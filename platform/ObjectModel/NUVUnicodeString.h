// NUVUnicodeString: the platform's text value. Immutable UTF-16 text whose
// characters are shared between copies: a copy adds one count to a shared
// buffer and never allocates; the empty text owns no buffer at all.
//
// Built from UTF-8 narrow text; every ill-formed sequence becomes U+FFFD (one
// per maximal ill-formed subpart), so no input stops the conversion.
// Order: code-point order (a surrogate pair orders as the code point it
// encodes), the empty text least of all. Equality is exact.
//
// Buffers are counted without atomics: like every object of the model, a
// text belongs to the thread that runs the host's dialogs.
#pragma once

// First: it stops a compilation in a C++ older than 20 with a plain message.
#include "NUVPlatformExport.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class NUVPLATFORM_API NUVUnicodeString {
 public:
  NUVUnicodeString() noexcept : _Rep(nullptr) {}
  NUVUnicodeString(const char* iUTF8);  // null: the empty text
  explicit NUVUnicodeString(std::string_view iUTF8);
  NUVUnicodeString(const NUVUnicodeString& iOther) noexcept : _Rep(iOther._Rep) {
    if (_Rep) ++_Rep->refs;
  }
  NUVUnicodeString(NUVUnicodeString&& iOther) noexcept : _Rep(iOther._Rep) {
    iOther._Rep = nullptr;
  }
  ~NUVUnicodeString() { Drop(); }

  NUVUnicodeString& operator=(const NUVUnicodeString& iOther) noexcept {
    if (iOther._Rep) ++iOther._Rep->refs;
    Drop();
    _Rep = iOther._Rep;
    return *this;
  }
  NUVUnicodeString& operator=(NUVUnicodeString&& iOther) noexcept {
    if (this != &iOther) {
      Drop();
      _Rep = iOther._Rep;
      iOther._Rep = nullptr;
    }
    return *this;
  }
  NUVUnicodeString& operator=(const char* iUTF8);

  // From UTF-16 code units, taken as they are (lone surrogates included).
  static NUVUnicodeString FromUTF16(const char16_t* iUnits, std::size_t iCount);

  // The longest text, in UTF-16 code units: a length is an int. Making a
  // longer text stops the process (NUVFatalError) rather than give it a
  // length that wrapped; whoever makes texts of outside bytes refuses such
  // bytes first, with UTF16Length.
  static constexpr std::size_t kMaxLength = 2147483647;
  // The length in UTF-16 code units of the text that iSize bytes of UTF-8
  // at iText (borrowed) make, each ill-formed part counted as its U+FFFD.
  static std::size_t UTF16Length(const char* iText, std::size_t iSize) noexcept;

  // Non-zero exactly for the empty text.
  int IsNull() const noexcept { return _Rep == nullptr ? 1 : 0; }
  // Length in UTF-16 code units.
  int GetLengthInChar() const noexcept { return _Rep ? static_cast<int>(_Rep->length) : 0; }
  // The code units (not terminated); null for the empty text.
  const char16_t* Data() const noexcept { return _Rep ? _Rep->Units() : nullptr; }

  // The text as UTF-8; a lone surrogate becomes U+FFFD.
  std::string ConvertToUTF8() const;
  // Appends code point iCode (at most U+10FFFF) to ioOut as UTF-8.
  static void AppendUTF8(std::string& ioOut, char32_t iCode);
  // The number of code points (a surrogate pair is one). The width of a text
  // on a terminal is another matter: see NUVDisplayWidth.
  int GetCodePointCount() const noexcept;

  // -1, 0 or +1 along the order described above.
  static int Compare(const NUVUnicodeString& iA, const NUVUnicodeString& iB) noexcept;
  // The same answer as Compare, computed where it is called, without a call
  // into the library: for code that compares many texts, such as a sort's
  // comparison.
  static int CompareInline(const NUVUnicodeString& iA, const NUVUnicodeString& iB) noexcept {
    const Rep* a = iA._Rep;
    const Rep* b = iB._Rep;
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    const std::uint32_t n = a->length < b->length ? a->length : b->length;
    const char16_t* ua = a->Units();
    const char16_t* ub = b->Units();
    // Four code units at a time: the texts of a column often share a long
    // prefix. In the first block that differs, the lowest differing bits
    // (the code units lie in memory order, little-endian) name the first
    // code unit that differs.
    std::uint32_t i = 0;
    for (; i + 4 <= n; i += 4) {
      std::uint64_t blockA;
      std::uint64_t blockB;
      std::memcpy(&blockA, ua + i, sizeof blockA);
      std::memcpy(&blockB, ub + i, sizeof blockB);
      if (blockA != blockB) {
        if constexpr (std::endian::native == std::endian::little) {
          i += static_cast<std::uint32_t>(std::countr_zero(blockA ^ blockB)) / 16;
          return OrderKey(ua[i]) < OrderKey(ub[i]) ? -1 : 1;
        }
        break;
      }
    }
    for (; i < n; ++i) {
      if (ua[i] != ub[i]) return OrderKey(ua[i]) < OrderKey(ub[i]) ? -1 : 1;
    }
    if (a->length == b->length) return 0;
    return a->length < b->length ? -1 : 1;
  }
  // A hash of the code units, computed once per buffer: equal texts have
  // equal hashes within one process. It is keyed by a random key drawn once
  // per process (SipHash-1-3, folded to 32 bits, never 0 for a non-empty
  // text), so its values change from one run to the next: keep none in a
  // file or send none to another process. Texts that share a hash cannot be
  // computed from outside the process.
  std::size_t Hash() const noexcept;
  // The same hash; where it is known already it is read where it is called,
  // without a call into the library: a dictionary asks it of every text it
  // is given.
  std::size_t HashInline() const noexcept {
    if (!_Rep) return 0;
    const std::uint32_t known = _Rep->hash;
    return known != 0 ? known : StoreHash(_Rep);
  }

  friend bool operator==(const NUVUnicodeString& iA, const NUVUnicodeString& iB) noexcept {
    return iA._Rep == iB._Rep || EqualInline(iA._Rep, iB._Rep);
  }
  friend bool operator!=(const NUVUnicodeString& iA, const NUVUnicodeString& iB) noexcept {
    return !(iA == iB);
  }
  friend bool operator<(const NUVUnicodeString& iA, const NUVUnicodeString& iB) noexcept {
    return CompareInline(iA, iB) < 0;
  }
  friend bool operator>(const NUVUnicodeString& iA, const NUVUnicodeString& iB) noexcept {
    return CompareInline(iA, iB) > 0;
  }
  friend bool operator<=(const NUVUnicodeString& iA, const NUVUnicodeString& iB) noexcept {
    return CompareInline(iA, iB) <= 0;
  }
  friend bool operator>=(const NUVUnicodeString& iA, const NUVUnicodeString& iB) noexcept {
    return CompareInline(iA, iB) >= 0;
  }

 private:
  struct Rep {
    std::uint32_t refs;
    std::uint32_t length;
    mutable std::uint32_t hash;  // 0: not computed yet
    std::uint32_t capacity;
    char16_t* Units() noexcept { return reinterpret_cast<char16_t*>(this + 1); }
    const char16_t* Units() const noexcept { return reinterpret_cast<const char16_t*>(this + 1); }
  };

  // The place of a code unit in the text order: surrogates (the halves of
  // code points above U+FFFF) move above U+E000..U+FFFF, so that texts
  // compared unit by unit follow code-point order. A lone surrogate (which
  // FromUTF16 can make; UTF-8 decoding never does) sorts where it would as
  // the first unit of a pair: a lone high surrogate H after every code point
  // whose pair starts below H and before every one whose pair starts with H
  // or above it; a lone low surrogate after every code point (U+10FFFF
  // included), by its value. The text fuzz model (fuzz/text.cpp, CodeKeys)
  // states the same order.
  static std::uint32_t OrderKey(char16_t iUnit) noexcept {
    std::uint32_t u = iUnit;
    if (u >= 0xD800) u += (u >= 0xE000) ? 0u - 0x800u : 0x2000u;
    return u;
  }
  // Computes the hash of a buffer's code units (never 0), keeps it in the
  // buffer and returns it.
  static std::uint32_t StoreHash(const Rep* iRep) noexcept;
  static Rep* NewRep(std::size_t iCapacity);
  // Two distinct buffers, compared where the comparison is called (a
  // dictionary compares every repeated text it is given with the one it
  // holds): the lengths, then four code units at a time, the last four
  // overlapping the block before when the length is not a multiple of four.
  static bool Equal(const Rep* iA, const Rep* iB) noexcept;  // EqualInline, for earlier callers
  static bool EqualInline(const Rep* iA, const Rep* iB) noexcept {
    if (!iA || !iB) return false;  // the same pointer was checked first
    const std::uint32_t n = iA->length;
    if (n != iB->length) return false;
    const char16_t* ua = iA->Units();
    const char16_t* ub = iB->Units();
    if (n < 4) {
      for (std::uint32_t i = 0; i < n; ++i) {
        if (ua[i] != ub[i]) return false;
      }
      return true;
    }
    std::uint32_t i = 0;
    for (; i + 4 < n; i += 4) {
      if (Block(ua + i) != Block(ub + i)) return false;
    }
    return Block(ua + n - 4) == Block(ub + n - 4);
  }
  static std::uint64_t Block(const char16_t* iUnits) noexcept {
    std::uint64_t block;
    std::memcpy(&block, iUnits, sizeof block);
    return block;
  }
  static Rep* FromUTF8(const char* iText, std::size_t iSize);
  void Drop() noexcept {
    if (_Rep && --_Rep->refs == 0) FreeRep(_Rep);
  }
  static void FreeRep(Rep* iRep) noexcept;

  Rep* _Rep;  // null for the empty text
};
