// NUVReliabilityLine: a line of this folder's tests, with fixed texts for
// columns 1, 2, ... made from any bytes (invalid UTF-8 included).
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "NUVFecMultiListLine.h"
#include "NUVUnicodeString.h"

class NUVReliabilityLine : public NUVFecMultiListLine {
 public:
  explicit NUVReliabilityLine(std::initializer_list<std::string_view> iTexts) {
    for (std::string_view text : iTexts) _Texts.emplace_back(text);
  }
  HRESULT GetLineObject(NUVBaseUnknown** oObject) override {
    if (!oObject) return E_POINTER;
    *oObject = nullptr;
    return S_OK;
  }
  NUVUnicodeString GetColumnText(int iColumn) override {
    if (iColumn < 1 || iColumn > static_cast<int>(_Texts.size())) return NUVUnicodeString();
    return _Texts[static_cast<std::size_t>(iColumn - 1)];
  }

 private:
  std::vector<NUVUnicodeString> _Texts;
};
