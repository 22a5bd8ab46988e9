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
  return 0;
}
