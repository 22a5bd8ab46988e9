// NUVLinksCommand: one command of a browser script, as written: its name, its
// arguments, and where it stands, for the errors.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "NUVLinksError.h"

struct NUVLinksCommand {
  std::string Name;
  std::vector<std::string> Arguments;
  // Where it stands: the script file and the line where it starts
  // ("tour.txt:5"), or its number in the text of -c, from 1 ("command 3");
  // neither for a command that no script wrote.
  std::string File;
  int Line = 0;
  int Number = 0;

  // The error iMessage at this command's place.
  NUVLinksError ErrorAt(std::string iMessage) const {
    return NUVLinksError{File, Line, 0, Number, std::move(iMessage)};
  }
};
