// Display widths from the generated Unicode table, and cutting a text at a
// column without reading past it.
#include "NUVDisplayWidth.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

#include "NUVDisplayWidthTable.inc"

constexpr char32_t kReplacement = 0xFFFD;
constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026, one column
constexpr char32_t kZeroWidthJoiner = 0x200D;

template <std::size_t N>
bool In(const Range (&iTable)[N], char32_t iCode) {
  const Range* end = iTable + N;
  const Range* found = std::upper_bound(
      iTable, end, iCode, [](char32_t iValue, const Range& iR) { return iValue < iR.first; });
  return found != iTable && iCode <= found[-1].last;
}

bool IsRegionalIndicator(char32_t iCode) {
  return iCode >= 0x1F1E6 && iCode <= 0x1F1FF;
}

// Code points of UTF-16 code units, a lone surrogate as U+FFFD.
class CodePoints {
 public:
  CodePoints(const char16_t* iUnits, std::size_t iCount) : _At(iUnits), _End(iUnits + iCount) {}
  bool Done() const { return _At == _End; }
  char32_t Next() {
    const char32_t unit = *_At++;
    if (unit >= 0xD800 && unit <= 0xDBFF && _At != _End && *_At >= 0xDC00 && *_At <= 0xDFFF) {
      return 0x10000 + ((unit - 0xD800) << 10) + (*_At++ - 0xDC00u);
    }
    return unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit;
  }

 private:
  const char16_t* _At;
  const char16_t* _End;
};

}  // namespace

int NUVDisplayWidth::IsControl(char32_t iCode) noexcept {
  if (iCode < 0x20 || (iCode >= 0x7F && iCode <= 0x9F)) return 1;
  return iCode == 0x061C || iCode == 0x200E || iCode == 0x200F ||
                 (iCode >= 0x202A && iCode <= 0x202E) || (iCode >= 0x2066 && iCode <= 0x2069)
             ? 1
             : 0;
}

int NUVDisplayWidth::OfCodePoint(char32_t iCode) noexcept {
  if (iCode < 0x300) return 1;  // Latin, and the controls (drawn as U+FFFD)
  if (IsControl(iCode)) return 1;
  if (In(kZeroWidth, iCode)) return 0;
  return In(kWide, iCode) ? 2 : 1;
}

int NUVDisplayWidth::Of(const NUVUnicodeString& iText) noexcept {
  int width = 0;
  CodePoints codes(iText.Data(), static_cast<std::size_t>(iText.GetLengthInChar()));
  while (!codes.Done()) width += OfCodePoint(codes.Next());
  return width;
}

int NUVDisplayWidth::OfUTF8(std::string_view iUTF8) {
  return Of(NUVUnicodeString(iUTF8));
}

NUVDisplayWidth::Fitted NUVDisplayWidth::Fit(const NUVUnicodeString& iText, int iColumns) {
  Fitted fitted;
  const int limit = iColumns > 0 ? iColumns : INT32_MAX;
  // The end (in bytes of fitted.Text) and the width of the last whole
  // character that fits in limit - 1 columns, where a cut would fall.
  std::size_t cutEnd = 0;
  int cutWidth = 0;
  char32_t previous = 0;
  bool flagOpen = false;  // previous is the first regional indicator of a flag
  CodePoints codes(iText.Data(), static_cast<std::size_t>(iText.GetLengthInChar()));
  while (!codes.Done()) {
    const char32_t code = codes.Next();
    const int width = OfCodePoint(code);
    bool joins = false;  // code belongs to the character before it
    if (!fitted.Text.empty()) {
      joins = width == 0 || previous == kZeroWidthJoiner || (flagOpen && IsRegionalIndicator(code));
    }
    flagOpen = IsRegionalIndicator(code) && !(flagOpen && joins);
    if (!joins && fitted.Width <= limit - 1) {
      cutEnd = fitted.Text.size();
      cutWidth = fitted.Width;
    }
    if (fitted.Width + width > limit) {
      fitted.Text.resize(cutEnd);
      fitted.Text += kEllipsis;
      fitted.Width = cutWidth + 1;
      fitted.Cut = 1;
      return fitted;
    }
    NUVUnicodeString::AppendUTF8(fitted.Text, IsControl(code) ? kReplacement : code);
    fitted.Width += width;
    previous = code;
  }
  return fitted;
}

NUVDisplayWidth::Fitted NUVDisplayWidth::FitUTF8(std::string_view iUTF8, int iColumns) {
  return Fit(NUVUnicodeString(iUTF8), iColumns);
}
