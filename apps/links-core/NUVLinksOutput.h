// NUVLinksOutput: every line that the browser writes on its standard output
// and standard error passes through here. Texts that come from files (cells,
// file names, catalog entries) may hold escapes: each control character but
// the line breaks and tabs of the text itself, and each stray byte, is
// written as U+FFFD, so that no file can act on the terminal. A failed write
// is kept, with the system's reason, so that the program can say it and end
// with a failure rather than lose output in silence.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class NUVLinksOutput {
 public:
  // iStream is borrowed.
  explicit NUVLinksOutput(std::FILE* iStream) : _Stream(iStream) {}

  // Writes iText (line breaks and tabs kept, the other controls replaced).
  // False once a write failed.
  bool Write(std::string_view iText);
  // Writes iText as one line: every control character of it replaced, then
  // a line break.
  bool Line(std::string_view iText);
  // Flushes the stream; false once a write failed.
  bool Flush();

  bool Failed() const noexcept { return _Error != 0; }
  // The system's reason for the first failed write ("No space left on
  // device").
  std::string GetError() const;

 private:
  bool Put(const std::string& iBytes);

  std::FILE* _Stream;  // borrowed
  int _Error = 0;
};
