// NUVLinksCommand: one command of a browser script, as written: its name, its
// arguments, and where it stands, for the messages.
#pragma once

#include <string>
#include <vector>

struct NUVLinksCommand {
  std::string Name;
  std::vector<std::string> Arguments;
  // "tour.txt:5" for a script file, "command 3" for the text of -c.
  std::string Position;
};
