// An error's place and message as one line of text.
#include "NUVLinksError.h"

#include <utility>

// Builds errors and prints them: ToString puts Place before the message, and Place gives the
// fullest position that the set fields allow.
NUVLinksError NUVLinksError::Of(std::string iMessage) {
  return NUVLinksError{{}, 0, 0, 0, std::move(iMessage)};
}

std::string NUVLinksError::Place() const {
  // A command number wins over a file.
  if (Command > 0) return "command " + std::to_string(Command);
  std::string place = File;
  // A line counts only with a file, and a column only with a line.
  if (File.empty() || Line <= 0) return place;
  place += ":" + std::to_string(Line);
  if (Column > 0) place += ":" + std::to_string(Column);
  return place;
}

std::string NUVLinksError::ToString() const {
  const std::string place = Place();
  return place.empty() ? Message : place + ": " + Message;
}
