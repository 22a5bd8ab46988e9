// NUVFecTestLine: a line for the list and reliability tests, with fixed texts
// per column (any bytes, invalid UTF-8 included), a count of the texts asked
// for, and an optional action run at each request. Its call counts use the
// standard allocator, never the model's, so the allocation sweeps do not see
// them.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "NUVFecMultiListLine.h"
#include "NUVUnicodeString.h"

class NUVFecTestLine : public NUVFecMultiListLine {
 public:
  // Texts of columns 1, 2, ...; "" is the empty text. Columns beyond them
  // have no value.
  explicit NUVFecTestLine(std::initializer_list<const char*> iTexts) {
    for (const char* text : iTexts) _Texts.emplace_back(text);
  }

  HRESULT GetLineObject(NUVBaseUnknown** oObject) override {
    if (!oObject) return E_POINTER;
    *oObject = nullptr;
    return S_OK;
  }

  NUVUnicodeString GetColumnText(int iColumn) override {
    ++_Calls[iColumn];
    if (_OnText) _OnText(iColumn);
    if (iColumn < 1 || iColumn > static_cast<int>(_Texts.size())) return NUVUnicodeString();
    return _Texts[static_cast<std::size_t>(iColumn - 1)];
  }

  void SetText(int iColumn, const char* iText) {
    if (static_cast<int>(_Texts.size()) < iColumn) _Texts.resize(static_cast<std::size_t>(iColumn));
    _Texts[static_cast<std::size_t>(iColumn - 1)] = iText;
  }

  // Run at each GetColumnText, before the text is given.
  void SetOnText(std::function<void(int)> iAction) { _OnText = std::move(iAction); }

  // Texts asked for in iColumn since the last ResetCalls.
  long Calls(int iColumn) const {
    const auto found = _Calls.find(iColumn);
    return found == _Calls.end() ? 0 : found->second;
  }
  // Texts asked for in any column.
  long AllCalls() const {
    long total = 0;
    for (const auto& entry : _Calls) total += entry.second;
    return total;
  }
  // Texts asked for in columns below 1.
  long CallsBelowColumnOne() const {
    long total = 0;
    for (const auto& entry : _Calls) {
      if (entry.first < 1) total += entry.second;
    }
    return total;
  }
  void ResetCalls() { _Calls.clear(); }

 private:
  std::vector<NUVUnicodeString> _Texts;
  std::map<int, long> _Calls;
  std::function<void(int)> _OnText;
};
