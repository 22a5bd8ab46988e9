// The script tokenizer: lines, ';', blanks, quotes and comments.
#include "NUVLinksScript.h"

#include "NUVLinksNotUtf8.h"
#include "NUVUtf8.h"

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

// The column (from 1, in code points) of iAt on the line that starts at
// iLineStart of iText (well-formed UTF-8 up to iAt).
int ColumnOf(std::string_view iText, std::size_t iLineStart, std::size_t iAt) {
  int column = 1;
  for (std::size_t i = iLineStart; i < iAt; ++i) {
    if (!NUVUtf8::IsContinuation(static_cast<unsigned char>(iText[i]))) ++column;
  }
  return column;
}

}  // namespace

std::optional<NUVLinksError> NUVLinksScript::Parse(std::string_view iText, const std::string& iName,
                                                   Numbering iNumbering,
                                                   std::vector<NUVLinksCommand>& ioCommands,
                                                   std::size_t iMaxTextUnits) {
  // The text is read up to its first byte that is not UTF-8, where it is
  // refused: so the place of that byte is known as the commands before it
  // were read.
  const std::string_view whole = iText;
  const std::size_t invalid =
      NUVUtf8::FirstIllFormed(reinterpret_cast<const unsigned char*>(whole.data()), whole.size());
  iText = whole.substr(0, invalid);
  std::vector<NUVLinksCommand> commands;
  int line = 1;
  std::size_t lineStart = 0;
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
  // The error iMessage at iAt of iText, on line iLine that starts at
  // iLineStart: of the command being read (the next one, if none is).
  auto errorAt = [&](std::size_t iAt, int iLine, std::size_t iLineStart, std::string iMessage) {
    NUVLinksCommand at;
    placed(at, iLine);
    NUVLinksError error = at.ErrorAt(std::move(iMessage));
    if (iNumbering == Numbering::ByLine) error.Column = ColumnOf(iText, iLineStart, iAt);
    return error;
  };
  auto notUTF8 = [&]() {
    return errorAt(invalid, line, lineStart,
                   "not UTF-8: " + NUVLinksNotUTF8Reason(whole, invalid) + " (scripts are UTF-8)");
  };
  // A word that starts at iAt, on line iLine that starts at iLineStart, and
  // is longer than a text may be.
  auto tooLong = [&](const std::string& iWord, std::size_t iAt, int iLine,
                     std::size_t iLineStart) -> std::optional<NUVLinksError> {
    if (iWord.size() <= iMaxTextUnits) return std::nullopt;
    const std::size_t units = NUVUnicodeString::UTF16Length(iWord.data(), iWord.size());
    if (units <= iMaxTextUnits) return std::nullopt;
    return errorAt(iAt, iLine, iLineStart,
                   "the word is " + std::to_string(units) +
                       " UTF-16 units long, longer than a text may be (" +
                       std::to_string(iMaxTextUnits) + ")");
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
      lineStart = i;
    } else if (c == ';') {
      finish();
      ++i;
    } else if (IsBlank(c)) {
      ++i;
    } else if (c == '#') {
      while (i < iText.size() && !EndsLine(iText, i)) ++i;
    } else if (c == '"') {
      const int startLine = line;
      const std::size_t start = i;
      const std::size_t startLineStart = lineStart;
      std::string word;
      ++i;
      for (;;) {
        if (i == iText.size()) {
          if (invalid < whole.size()) return notUTF8();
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
        const bool ends = EndsLine(iText, i);
        word.push_back(iText[i++]);
        if (ends) {
          ++line;
          lineStart = i;
        }
      }
      if (auto error = tooLong(word, start, startLine, startLineStart)) return error;
      addWord(std::move(word), startLine);
    } else {
      const std::size_t start = i;
      std::string word;
      while (i < iText.size() && !IsBlank(iText[i]) && iText[i] != '\n' && iText[i] != ';' &&
             iText[i] != '"') {
        word.push_back(iText[i++]);
      }
      if (auto error = tooLong(word, start, line, lineStart)) return error;
      addWord(std::move(word), line);
    }
  }
  if (invalid < whole.size()) return notUTF8();
  finish();
  ioCommands.insert(ioCommands.end(), std::make_move_iterator(commands.begin()),
                    std::make_move_iterator(commands.end()));
  return std::nullopt;
}
