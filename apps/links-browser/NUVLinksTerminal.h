// NUVLinksTerminal: what the browser asks of the system about its standard
// streams: whether they are terminals, and how to write them byte for byte.
#pragma once

#include <cstdio>

class NUVLinksTerminal {
 public:
  // Non-zero when iStream (borrowed) is a terminal.
  static int IsTerminal(std::FILE* iStream);
  // Makes iStream write its bytes as they are (no CRLF translation where the
  // system has one), so that output is the same on every system.
  static void SetBinary(std::FILE* iStream);
};
