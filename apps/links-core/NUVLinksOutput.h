// NUVLinksOutput: every line that the browser writes on its standard output
// and standard error passes through here. Texts that come from files (cells,
// file names, catalog entries) may hold escapes: each control character but
// the line breaks and tabs of the text itself, and each stray byte, is
// written as U+FFFD, so that no file can act on the terminal. A failed write
// is kept, with the system's reason, so that the program can say it and end
// with a failure rather than lose output in silence (Flush tells it).
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "NUVLinksError.h"

class NUVLinksOutput {
 public:
  // iStream is borrowed.
  explicit NUVLinksOutput(std::FILE* iStream) : _Stream(iStream) {}

  // Writes iText (line breaks and tabs kept, the other controls replaced);
  // nothing once a write failed.
  void Write(std::string_view iText);
  // Writes iText as one line: every control character of it replaced, then
  // a line break.
  void Line(std::string_view iText);
  // Flushes the stream. The first failed write, if any ("cannot write the
  // output: No space left on device", without a place).
  std::optional<NUVLinksError> Flush();

  // A write failed: what follows is lost.
  bool Failed() const noexcept { return _Error != 0; }

 private:
  void Put(const std::string& iBytes);

  std::FILE* _Stream;  // borrowed
  int _Error = 0;
};
