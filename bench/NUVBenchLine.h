// NUVBenchLine: a line of the benchmarks' lists, holding the five texts of
// one link; GetColumnText gives a shared copy of the stored text.
#pragma once

#include <array>
#include <cstdint>

#include "NUVFecMultiListLine.h"
#include "NUVUnicodeString.h"

class NUVBenchLine : public NUVFecMultiListLine {
 public:
  static constexpr int kColumnCount = 5;
  typedef std::array<NUVUnicodeString, kColumnCount> Texts;

  explicit NUVBenchLine(Texts iTexts) : _Texts(std::move(iTexts)) {}
  ~NUVBenchLine() override;

  // The line concerns no object of a model.
  HRESULT GetLineObject(NUVBaseUnknown** oObject) override;
  // Texts asked of every line so far: the cases read it before and after a
  // sort to count its comparisons (two texts each).
  static inline std::uint64_t sTextsAsked = 0;
  // Columns 1 to 5; the empty text elsewhere. A copy of the stored text:
  // one more count on its buffer, no allocation.
  NUVUnicodeString GetColumnText(int iColumn) override {
    ++sTextsAsked;
    if (iColumn < 1 || iColumn > kColumnCount) return NUVUnicodeString();
    return _Texts[static_cast<std::size_t>(iColumn - 1)];
  }

 private:
  Texts _Texts;
};
