// The script tokenizer: lines, ';', blanks, quotes and comments.
#include "NUVLinksScript.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// A line ends at LF, and at a CR alone (an old Mac file's, some exports');
// the CR of a CR LF is a blank, and its LF ends the line. So a script ends
// its lines as a links file does.
bool EndsLine(std::string_view iText, std::size_t iAt) {
  const char c = iText[iAt];
  return c == '\n' || (c == '\r' && (iAt + 1 == iText.size() || iText[iAt + 1] != '\n'));
}

// The byte-order mark that some editors put at the start of a UTF-8 file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::optional<NUVLinksError> NUVLinksScript::Parse(std::string_view iText, const std::string& iName,
                                                   Numbering iNumbering,
                                                   std::vector<NUVLinksCommand>& ioCommands) {
  std::vector<NUVLinksCommand> commands;
  int line = 1;
  int number = 0;  // commands of iText so far
  NUVLinksCommand command;
  bool started = false;  // a command is being read (its name may be "" in quotes)
  // The place of a command that starts on iLine.
  auto placed = [&](NUVLinksCommand& ioCommand, int iLine) {
    if (iNumbering == Numbering::ByLine) {
      ioCommand.File = iName;
      ioCommand.Line = iLine;
    } else {
      ioCommand.Number = number + 1;
    }
  };
  auto finish = [&]() {
    if (!started) return;
    ++number;
    commands.push_back(std::move(command));
    command = NUVLinksCommand();
    started = false;
  };
  // iLine: the line where the word starts.
  auto addWord = [&](std::string iWord, int iLine) {
    if (!started) {
      placed(command, iLine);
      command.Name = std::move(iWord);
      started = true;
    } else {
      command.Arguments.push_back(std::move(iWord));
    }
  };

  std::size_t i =
      iText.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
  while (i < iText.size()) {
    const char c = iText[i];
    if (EndsLine(iText, i)) {
      finish();
      ++line;
      ++i;
    } else if (c == ';') {
      finish();
      ++i;
    } else if (IsBlank(c)) {
      ++i;
    } else if (c == '#') {
      while (i < iText.size() && !EndsLine(iText, i)) ++i;
    } else if (c == '"') {
      const int startLine = line;
      std::string word;
      ++i;
      for (;;) {
        if (i == iText.size()) {
          NUVLinksCommand open;
          placed(open, startLine);
          return open.ErrorAt("unterminated quote");
        }
        if (iText[i] == '"') {
          if (i + 1 < iText.size() && iText[i + 1] == '"') {
            word.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (EndsLine(iText, i)) ++line;
        word.push_back(iText[i++]);
      }
      addWord(std::move(word), startLine);
    } else {
      std::string word;
      while (i < iText.size() && !IsBlank(iText[i]) && iText[i] != '\n' && iText[i] != ';' &&
             iText[i] != '"') {
        word.push_back(iText[i++]);
      }
      addWord(std::move(word), line);
    }
  }
  finish();
  ioCommands.insert(ioCommands.end(), std::make_move_iterator(commands.begin()),
                    std::make_move_iterator(commands.end()));
  return std::nullopt;
}
