// The links programs' errors in tests: as GoogleTest prints them, and the
// fields that an error's text, as the programs print it, stands for.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "NUVLinksError.h"

inline void PrintTo(const NUVLinksError& iError, std::ostream* oOut) {
  *oOut << "{File \"" << iError.File << "\", Line " << iError.Line << ", Column " << iError.Column
        << ", Command " << iError.Command << ", \"" << iError.Message << "\"}";
}

// The error that iText stands for: "FILE:LINE:COLUMN: MESSAGE",
// "FILE:LINE: MESSAGE", "FILE: MESSAGE" for the file iFile, "command N:
// MESSAGE", or a message without a place.
inline NUVLinksError ErrorOfText(const std::string& iFile, std::string_view iText) {
  const auto isDigit = [&](std::size_t iAt) {
    return iAt < iText.size() && iText[iAt] >= '0' && iText[iAt] <= '9';
  };
  const auto number = [&] {
    int value = 0;
    for (; isDigit(0); iText.remove_prefix(1)) value = value * 10 + (iText[0] - '0');
    return value;
  };
  NUVLinksError error;
  if (iText.starts_with("command ") && isDigit(8)) {
    iText.remove_prefix(8);
    error.Command = number();
  } else if (!iFile.empty() && iText.starts_with(iFile + ":")) {
    error.File = iFile;
    iText.remove_prefix(iFile.size());
    for (int* part : {&error.Line, &error.Column}) {
      if (!iText.starts_with(":") || !isDigit(1)) break;
      iText.remove_prefix(1);
      *part = number();
    }
  }
  if ((error.Command > 0 || !error.File.empty()) && iText.starts_with(": ")) iText.remove_prefix(2);
  error.Message = std::string(iText);
  return error;
}
