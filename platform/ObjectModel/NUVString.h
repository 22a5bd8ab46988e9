// NUVString: the platform's narrow text, for identifiers and component names.
#pragma once

#include <string>
#include <string_view>

// Holds a std::string and compares its bytes as they stand, so case counts and "Z" sorts before
// "a".
class NUVString {
 public:
  NUVString() = default;
  // A null pointer becomes the empty text, so IsNull answers 1 for null and "" alike.
  NUVString(const char* iText) : _Text(iText ? iText : "") {}
  NUVString(std::string iText) : _Text(std::move(iText)) {}

  // The pointer is borrowed: it ends when this text is assigned to or destroyed.
  const char* CastToCharPtr() const noexcept { return _Text.c_str(); }
  // Counts bytes: a two-byte UTF-8 letter adds 2.
  int GetLengthInChar() const noexcept { return static_cast<int>(_Text.size()); }
  int IsNull() const noexcept { return _Text.empty() ? 1 : 0; }
  const std::string& Std() const noexcept { return _Text; }

  friend bool operator==(const NUVString& iA, const NUVString& iB) { return iA._Text == iB._Text; }
  friend bool operator!=(const NUVString& iA, const NUVString& iB) { return iA._Text != iB._Text; }
  friend bool operator<(const NUVString& iA, const NUVString& iB) { return iA._Text < iB._Text; }
  friend bool operator>(const NUVString& iA, const NUVString& iB) { return iA._Text > iB._Text; }

 private:
  std::string _Text;
};
