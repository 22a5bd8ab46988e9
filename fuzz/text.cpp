// Fuzz target: texts from arbitrary bytes. Conversion both ways, and the laws
// of order and equality against a plain code-point model.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "NUVUnicodeString.h"

namespace {

void Fail() {
  std::abort();
}

// Code points of a text, decoding its UTF-16 units (a lone surrogate stands
// for itself).
std::vector<std::uint32_t> CodePoints(const NUVUnicodeString& iText) {
  std::vector<std::uint32_t> out;
  const char16_t* u = iText.Data();
  const int n = iText.GetLengthInChar();
  for (int i = 0; i < n; ++i) {
    std::uint32_t c = u[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00u);
      ++i;
    }
    out.push_back(c);
  }
  return out;
}

// The text order's key of each code point, compared one by one, a prefix
// first: twice the code point; a lone high surrogate H just before the code
// points whose pair starts with H (2 * (0x10000 + ((H - 0xD800) << 10)) - 1);
// a lone low surrogate L after every code point (2 * 0x110000 + L).
std::vector<std::uint64_t> CodeKeys(const NUVUnicodeString& iText) {
  std::vector<std::uint64_t> keys;
  for (std::uint32_t c : CodePoints(iText)) {
    if (c >= 0xD800 && c <= 0xDBFF) {
      keys.push_back(2 * (0x10000 + (std::uint64_t{c - 0xD800} << 10)) - 1);
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      keys.push_back(2 * std::uint64_t{0x110000} + c);
    } else {
      keys.push_back(2 * std::uint64_t{c});
    }
  }
  return keys;
}

// A text of UTF-16 units taken from the bytes two at a time, each moved into
// the ranges where the orders of units and of code points differ (surrogates
// lone or paired, U+E000..U+FFFF, ASCII).
NUVUnicodeString UnitsOf(std::string_view iBytes) {
  static const char16_t kBases[] = {0x41, 0xD7FE, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFE};
  std::u16string units;
  for (std::size_t i = 0; i + 1 < iBytes.size(); i += 2) {
    const unsigned char range = static_cast<unsigned char>(iBytes[i]);
    const unsigned char offset = static_cast<unsigned char>(iBytes[i + 1]);
    units.push_back(static_cast<char16_t>(kBases[range % 8] + offset % 2));
  }
  return NUVUnicodeString::FromUTF16(units.data(), units.size());
}

int Sign(int v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

void CheckOne(std::string_view iBytes, const NUVUnicodeString& iText) {
  // UTF-8 out, and back in, gives the same text; its UTF-8 is stable.
  const std::string utf8 = iText.ConvertToUTF8();
  const NUVUnicodeString again(utf8);
  if (again != iText) Fail();
  if (again.ConvertToUTF8() != utf8) Fail();
  if ((iText.IsNull() != 0) != iBytes.empty()) Fail();
  if (iText.GetCodePointCount() != static_cast<int>(CodePoints(iText).size())) Fail();
  for (std::uint32_t c : CodePoints(iText)) {
    if (c >= 0xD800 && c <= 0xDFFF) Fail();  // decoding never makes a lone surrogate
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t cut = size ? data[0] % (size + 1) : 0;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::string_view left = all.substr(0, cut);
  const std::string_view right = all.substr(cut);
  const NUVUnicodeString a(left), b(right);
  CheckOne(left, a);
  CheckOne(right, b);

  const int ab = NUVUnicodeString::Compare(a, b);
  if (ab != -NUVUnicodeString::Compare(b, a)) Fail();
  if ((ab == 0) != (a == b)) Fail();
  if ((ab < 0) != (a < b) || (ab > 0) != (a > b)) Fail();
  const std::vector<std::uint32_t> ca = CodePoints(a), cb = CodePoints(b);
  const int model = ca < cb ? -1 : (cb < ca ? 1 : 0);
  if (Sign(ab) != model) Fail();
  if (a == b && a.Hash() != b.Hash()) Fail();
  if (NUVUnicodeString::Compare(NUVUnicodeString(), a) > 0) Fail();  // the empty text is least

  // Texts of any UTF-16 units, lone surrogates included: the text order is
  // the model's order of code keys.
  const NUVUnicodeString ua = UnitsOf(left), ub = UnitsOf(right);
  const int units = NUVUnicodeString::Compare(ua, ub);
  const std::vector<std::uint64_t> ka = CodeKeys(ua), kb = CodeKeys(ub);
  if (Sign(units) != (ka < kb ? -1 : (kb < ka ? 1 : 0))) Fail();
  if (Sign(NUVUnicodeString::CompareInline(ua, ub)) != Sign(units)) Fail();
  if ((units == 0) != (ua == ub)) Fail();
  return 0;
}
