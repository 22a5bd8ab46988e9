// NUVLinksTerminal: what the browser asks of the system about its standard
// streams: whether they are terminals, how to write them byte for byte, and
// the character set that the terminal interface writes in.
#pragma once

#include <cstdio>

class NUVLinksTerminal {
 public:
  // Non-zero when iStream (borrowed) is a terminal.
  static int IsTerminal(std::FILE* iStream);
  // Makes iStream write its bytes as they are (no CRLF translation where the
  // system has one), so that output is the same on every system.
  static void SetBinary(std::FILE* iStream);
  // Sets the character type (LC_CTYPE) from the user's settings; when they
  // name a locale that cannot be set, or one whose characters are not UTF-8,
  // sets "C.UTF-8" instead, since the browser's texts are UTF-8 and a curses
  // library in a single-byte locale writes their bytes as escapes. Nothing
  // else of the locale changes (the catalogs pick their language from the
  // settings themselves). Non-zero when the character type is UTF-8 after it.
  static int UseUtf8Characters();
};
