// The script commands: their checks, and what each does to the dialog.
#include "NUVLinksScriptRunner.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "NUVDialogTextRenderer.h"
#include "NUVDisplayWidth.h"
#include "NUVFecCombo.h"
#include "NUVFecMultiList.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksDetails.h"
#include "NUVLinksOutput.h"
#include "NUVLinksQuote.h"
#include "NUVUtf8.h"

namespace {

// What a command accepts: its name, how many arguments, and how it is used.
struct CommandForm {
  const char* name;
  int minArguments;
  int maxArguments;  // -1: any number
  const char* usage;
  const char* what;
};

const CommandForm kCommands[] = {
    {"filter", 1, -1, "filter COLUMN [VALUE]",
     "pick VALUE in the combo of COLUMN (1 to 5); without VALUE, the \"All\" entry"},
    {"sort", 1, 1, "sort COLUMN", "click the header of COLUMN: sorts by it, again to reverse"},
    {"select", 1, 1, "select ROW|none",
     "select shown row ROW (from 1) and highlight its element in the editor"},
    {"show", 0, 2, "show [list | combo COLUMN]",
     "print the dialog (each combo's picked entry and its number of choices, then "
     "the list), only the list, or every entry of the combo of COLUMN"},
    {"window", 2, 2, "window FIRST COUNT",
     "let show print rows FIRST (from 1) on, at most COUNT of them (0: all)"},
    {"width", 1, 1, "width N", "let show cut texts wider than N columns (0: none)"},
    {"details", 0, 0, "details", "print the details pane of the selected link"},
    {"echo", 0, -1, "echo [TEXT]", "print TEXT"},
    {"help", 0, 0, "help", "print this list"},
};

const CommandForm* FindForm(const std::string& iName) {
  for (const CommandForm& form : kCommands) {
    if (iName == form.name) return &form;
  }
  return nullptr;
}

// iText as a script would give it: in quotes, each quote inside doubled;
// cut after a few dozen characters, its controls replaced.
std::string Quoted(const std::string& iText) {
  return NUVLinksQuoted(iText);
}

// iText in lines that end before column iWidth, cut at blanks (a longer
// word stands alone on its line); the first line starts at column iFirstColumn, the
// others with iIndent; each ends with '\n'. Columns are display columns: a
// wide character takes two, a combining mark or a zero-width one none (an
// ill-formed byte, drawn as U+FFFD, one).
std::string Wrapped(const std::string& iText, int iWidth, const std::string& iIndent,
                    int iFirstColumn = 0) {
  std::string out;
  std::string rest = iText;
  std::string indent;
  for (int column = iFirstColumn;; column = NUVDisplayWidth::OfUTF8(iIndent)) {
    const int room = iWidth - column;
    std::size_t cut = std::string::npos;
    int used = 0;
    std::size_t i = 0;
    while (i < rest.size()) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(rest.data()) + i;
      const NUVUtf8Sequence sequence = NUVUtf8::Decode(bytes, rest.size() - i);
      const int width = sequence.WellFormed ? NUVDisplayWidth::OfCodePoint(sequence.Code) : 1;
      if (used + width > room && width > 0) break;
      used += width;
      if (rest[i] == ' ' && i > 0) cut = i;
      i += sequence.Length;
    }
    if (i == rest.size()) break;
    // A word longer than the room stands alone on its line, and the lines
    // after it are wrapped again.
    if (cut == std::string::npos) cut = rest.find(' ', 1);
    if (cut == std::string::npos) break;
    out += indent + rest.substr(0, cut) + "\n";
    rest.erase(0, cut + 1);
    indent = iIndent;
  }
  return out + indent + rest + "\n";
}

constexpr int kPrintWidth = 80;

// A number of at most nine digits, nothing else.
bool ParseNumber(const std::string& iText, int& oValue) {
  if (iText.empty() || iText.size() > 9) return false;
  int value = 0;
  for (char c : iText) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  oValue = value;
  return true;
}

std::optional<NUVLinksError> ParseColumn(const std::string& iText, int& oColumn) {
  if (ParseNumber(iText, oColumn) && oColumn >= 1 &&
      oColumn <= NUVLinksBrowserDialog::kColumnCount) {
    return std::nullopt;
  }
  return NUVLinksError::Of(Quoted(iText) + " is not a column number (1 to " +
                           std::to_string(NUVLinksBrowserDialog::kColumnCount) + ")");
}

// The arguments from iFirst on, joined by single spaces.
std::string Joined(const std::vector<std::string>& iWords, std::size_t iFirst) {
  std::string text;
  for (std::size_t i = iFirst; i < iWords.size(); ++i) {
    if (i > iFirst) text += ' ';
    text += iWords[i];
  }
  return text;
}

std::string Plural(int iCount, const char* iWord) {
  return std::to_string(iCount) + " " + iWord + (iCount == 1 ? "" : "s");
}

// The arguments of one command, apart from what only the dialog can tell;
// the error has no place.
std::optional<NUVLinksError> CheckArguments(const NUVLinksCommand& iCommand) {
  const std::string& name = iCommand.Name;
  const std::vector<std::string>& arguments = iCommand.Arguments;
  int value = 0;
  if (name == "filter" || name == "sort") return ParseColumn(arguments[0], value);
  if (name == "select") {
    if (arguments[0] == "none" || (ParseNumber(arguments[0], value) && value >= 1)) {
      return std::nullopt;
    }
    return NUVLinksError::Of(Quoted(arguments[0]) + " is not a row number (from 1) or \"none\"");
  }
  if (name == "show") {
    if (arguments.empty() || (arguments[0] == "list" && arguments.size() == 1)) {
      return std::nullopt;
    }
    if (arguments[0] == "combo" && arguments.size() == 2) return ParseColumn(arguments[1], value);
    return NUVLinksError::Of(Quoted(Joined(arguments, 0)) +
                             " is neither \"list\" nor \"combo COLUMN\"");
  }
  if (name == "window") {
    if (!ParseNumber(arguments[0], value) || value < 1) {
      return NUVLinksError::Of(Quoted(arguments[0]) + " is not a row number (from 1)");
    }
    if (!ParseNumber(arguments[1], value)) {
      return NUVLinksError::Of(Quoted(arguments[1]) + " is not a count of rows (0: all)");
    }
    return std::nullopt;
  }
  if (name == "width" && !ParseNumber(arguments[0], value)) {
    return NUVLinksError::Of(Quoted(arguments[0]) + " is not a number of characters (0: no cut)");
  }
  return std::nullopt;
}

}  // namespace

const char* NUVLinksScriptRunner::Help() {
  static const std::string text = [] {
    std::string help =
        "Commands, one a line or separated by ';'. A value with blanks, ';' or '#'\n"
        "goes in quotes, and a quote inside quotes is doubled:\n"
        "  filter 2 \"Cover \"\"Mk II\"\".part\"\n"
        "Messages quote values in that same form, so that they can be typed back.\n";
    constexpr std::size_t kUsageWidth = 28;
    for (const CommandForm& form : kCommands) {
      std::string usage = form.usage;
      if (usage.size() + 4 > kUsageWidth) {
        help += "  " + usage + "\n" + std::string(kUsageWidth, ' ');
      } else {
        help += "  " + usage + std::string(kUsageWidth - 2 - usage.size(), ' ');
      }
      help += Wrapped(form.what, kPrintWidth, std::string(kUsageWidth, ' '),
                      static_cast<int>(kUsageWidth));
    }
    return help;
  }();
  return text.c_str();
}

std::optional<NUVLinksError> NUVLinksScriptRunner::Check(
    const std::vector<NUVLinksCommand>& iCommands) {
  for (const NUVLinksCommand& command : iCommands) {
    const CommandForm* form = FindForm(command.Name);
    if (!form) {
      std::string message = "unknown command " + Quoted(command.Name) + "; the commands:";
      for (const CommandForm& known : kCommands) {
        message += std::string(&known == &kCommands[0] ? " " : ", ") + known.name;
      }
      return command.ErrorAt(std::move(message));
    }
    const int count = static_cast<int>(command.Arguments.size());
    std::string problem;
    if (count < form->minArguments || (form->maxArguments >= 0 && count > form->maxArguments)) {
      problem = Plural(count, "argument") + " given; usage: " + form->usage;
    } else if (auto error = CheckArguments(command)) {
      problem = error->Message + "; usage: " + std::string(form->usage);
    }
    if (!problem.empty()) return command.ErrorAt(command.Name + ": " + problem);
  }
  return std::nullopt;
}

std::optional<NUVLinksError> NUVLinksScriptRunner::Run(
    const std::vector<NUVLinksCommand>& iCommands) {
  for (const NUVLinksCommand& command : iCommands) {
    if (auto error = RunOne(command)) {
      _Out.Flush();
      return command.ErrorAt(command.Name + ": " + error->Message);
    }
    // Output that cannot be written ends the script; the caller says why.
    if (_Out.Failed()) return std::nullopt;
  }
  _Out.Flush();
  return std::nullopt;
}

std::optional<NUVLinksError> NUVLinksScriptRunner::RunOne(const NUVLinksCommand& iCommand) {
  const std::string& name = iCommand.Name;
  const std::vector<std::string>& arguments = iCommand.Arguments;
  if (name == "filter") return Filter(iCommand);
  if (name == "sort") return Sort(iCommand);
  if (name == "select") return Select(iCommand);
  if (name == "show") {
    Show(iCommand);
  } else if (name == "window") {
    ParseNumber(arguments[0], _FirstRow);
    _FirstRow -= 1;
    ParseNumber(arguments[1], _MaxRows);
  } else if (name == "width") {
    ParseNumber(arguments[0], _MaxCellWidth);
  } else if (name == "details") {
    for (const std::string& line : NUVLinksDetails::Describe(_Dialog))
      Print(Wrapped(line, kPrintWidth, "    "));
  } else if (name == "echo") {
    Print(Joined(arguments, 0) + "\n");
  } else if (name == "help") {
    Print(Help());
  }
  return std::nullopt;
}

std::optional<NUVLinksError> NUVLinksScriptRunner::Filter(const NUVLinksCommand& iCommand) {
  int column = 0;
  ParseColumn(iCommand.Arguments[0], column);  // Check has accepted it
  const std::string value = Joined(iCommand.Arguments, 1);
  const int row = _Dialog.FindChoice(column, NUVUnicodeString(std::string_view(value)));
  if (row < 0) {
    const NUVListValNUVUnicodeString& choices = _Dialog.GetChoices(column);
    std::string message = "column " + std::to_string(column) + " (" +
                          _Dialog.GetTitleOf(column).ConvertToUTF8() + ") offers no " +
                          Quoted(value);
    constexpr int kListed = 8;
    int listed = 0;
    for (int i = 1; i <= choices.Size(); ++i) {
      if (choices[i].IsNull()) continue;
      if (listed == kListed) {
        message += ", and " + std::to_string(choices.Size() - i + 1) + " more";
        break;
      }
      message += (listed++ == 0 ? "; it offers: " : ", ") + Quoted(choices[i].ConvertToUTF8());
    }
    if (listed == 0) message += "; it offers no value at all";
    return NUVLinksError::Of(std::move(message));
  }
  _Dialog.PickFilterRow(column, row);
  return std::nullopt;
}

std::optional<NUVLinksError> NUVLinksScriptRunner::Sort(const NUVLinksCommand& iCommand) {
  int column = 0;
  ParseColumn(iCommand.Arguments[0], column);  // Check has accepted it
  if (!_Dialog.IsColumnShown(column)) {
    return NUVLinksError::Of("column " + std::to_string(column) + " (" +
                             _Dialog.GetTitleOf(column).ConvertToUTF8() +
                             ") is hidden: no link has a value in it");
  }
  _Dialog.ActivateHeader(column);
  return std::nullopt;
}

std::optional<NUVLinksError> NUVLinksScriptRunner::Select(const NUVLinksCommand& iCommand) {
  const std::string& argument = iCommand.Arguments[0];
  if (argument == "none") {
    _Dialog.SelectRow(-1);
    return std::nullopt;
  }
  int row = 0;
  ParseNumber(argument, row);
  const int shown = _Dialog.GetShownCount();
  if (row > shown) {
    return NUVLinksError::Of("row " + argument + " is not shown; the list shows " +
                             Plural(shown, "row"));
  }
  _Dialog.SelectRow(row - 1);
  return std::nullopt;
}

void NUVLinksScriptRunner::Show(const NUVLinksCommand& iCommand) {
  NUVDialogTextRenderer renderer;
  renderer.SetRowWindow(_FirstRow, _MaxRows).SetMaxCellWidth(_MaxCellWidth);
  // A long list goes out as it is drawn.
  renderer.SetSink([this](std::string_view iPiece) { Print(iPiece); });
  const std::vector<std::string>& arguments = iCommand.Arguments;
  if (arguments.empty()) {
    // The dialog as a person sees it closed: its title, each combo showing
    // its picked entry, then the list.
    std::string text = NUVLinksEscaped(_Dialog.GetTitle().ConvertToUTF8()) + "\n";
    for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) text += DescribeCombo(c);
    Print(text);
    Print(renderer.Render(_Dialog.GetList()));
  } else if (arguments[0] == "list") {
    Print(renderer.Render(_Dialog.GetList()));
  } else {
    int column = 0;
    ParseNumber(arguments[1], column);
    Print(renderer.Render(_Dialog.GetCombo(column)));
  }
}

std::string NUVLinksScriptRunner::DescribeCombo(int iColumn) const {
  // The closed combo: its pick and how many choices it would offer, which
  // does not make them (a column of a million distinct values).
  const NUVUnicodeString picked = _Dialog.GetPickedText(iColumn);
  // A catalog's entry may hold line breaks and escapes: one line each.
  std::string text = "  " + NUVLinksEscaped(_Dialog.GetTitleOf(iColumn).ConvertToUTF8()) + ": ";
  if (!picked.IsNull()) text += NUVLinksEscaped(picked.ConvertToUTF8()) + " ";
  text += "(" + Plural(_Dialog.GetChoiceCount(iColumn), "choice");
  if (!_Dialog.IsColumnShown(iColumn)) text += "; the column is hidden: no link has a value in it";
  return text + ")\n";
}

void NUVLinksScriptRunner::Print(std::string_view iText) {
  _Out.Write(iText);
}
