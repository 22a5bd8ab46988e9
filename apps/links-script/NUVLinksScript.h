// NUVLinksScript: splits the text of a browser script into commands.
//
// One command a line, or several separated by ';'. A command is a name and
// arguments separated by blanks; "..." makes one argument of a text with
// blanks, ';' or '#' in it ("" inside stands for a quote). A '#' that starts
// a word begins a comment, up to the end of the line. A line ends at LF,
// CR LF or a CR alone, as in a links file; a UTF-8 byte-order mark at the
// start of the text is passed over.
//
// A script is UTF-8, as a links file is: bytes that are not are refused at
// their place, and so is a word longer than a text may be (its UTF-16
// length is an int).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NUVLinksCommand.h"
#include "NUVLinksError.h"
#include "NUVUnicodeString.h"

class NUVLinksScript {
 public:
  // How the commands' positions are told in messages.
  enum class Numbering {
    ByLine,     // "NAME:LINE", for a script file named NAME
    ByCommand,  // "command N" (N from 1), for the text of -c (iName is not told)
  };

  // Appends the commands of iText to ioCommands. The error of a quote left
  // open, at the place where it opens; of the first byte that is not UTF-8
  // (the line and the column, by ByLine), or of a word of more than
  // iMaxTextUnits UTF-16 units, where it starts (tests set a lower limit);
  // ioCommands is then left as it was.
  [[nodiscard]] static std::optional<NUVLinksError> Parse(
      std::string_view iText, const std::string& iName, Numbering iNumbering,
      std::vector<NUVLinksCommand>& ioCommands,
      std::size_t iMaxTextUnits = NUVUnicodeString::kMaxLength);
};
