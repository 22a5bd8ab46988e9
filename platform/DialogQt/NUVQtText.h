// Texts between the platform and Qt: both hold UTF-16, so a text is copied
// code unit for code unit, with no UTF-8 step in between.
#pragma once

#include <QString>

#include "NUVUnicodeString.h"

inline QString NUVQtToQString(const NUVUnicodeString& iText) {
  return QString::fromUtf16(iText.Data(), iText.GetLengthInChar());
}

inline NUVUnicodeString NUVQtFromQString(const QString& iText) {
  return NUVUnicodeString::FromUTF16(reinterpret_cast<const char16_t*>(iText.utf16()),
                                     static_cast<std::size_t>(iText.size()));
}
