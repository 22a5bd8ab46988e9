// NUVLinksError: why something that a links program was asked to do cannot be
// done, and where: the file (a links file, a script), the line and the
// column, or the command of a -c text. Every class of the programs that
// fails for a reason returns one, as std::optional<NUVLinksError> (none:
// done); the calls into the platform and the module keep their HRESULT.
#pragma once

#include <string>

struct NUVLinksError {
  std::string File;  // empty: no file (the command line, an output stream)
  int Line = 0;      // from 1; 0: none
  int Column = 0;    // from 1, in characters (code points) of the line; 0: none
  int Command = 0;   // from 1: the command of a -c text, which has no file; 0: none
  std::string Message;

  // The error iMessage, without a place.
  static NUVLinksError Of(std::string iMessage);

  // "links.csv:7:3", "links.csv:7", "links.csv", "command 2" or "": the
  // parts that are set.
  std::string Place() const;
  // The place and the message as the programs print them:
  // "links.csv:7: the row has 4 fields, the header has 5", or the message
  // alone without a place.
  std::string ToString() const;

  friend bool operator==(const NUVLinksError&, const NUVLinksError&) = default;
};
