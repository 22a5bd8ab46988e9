// Tests of the browser's scripts: how a text splits into commands, and which
// commands and arguments the runner accepts before anything runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "NUVCaseName.h"
#include "NUVLinksErrorText.h"
#include "NUVLinksScript.h"
#include "NUVLinksScriptRunner.h"

namespace {

// "name arg|arg @position" for each command, to compare at a glance.
std::vector<std::string> Describe(const std::vector<NUVLinksCommand>& iCommands) {
  // Arguments are parted by a bar so that blanks inside one do not look like a new argument; an
  // empty last argument shows as a trailing bar. The place is taken from an error made with an
  // empty message, so it is the same place that a real error of the command would tell.
  std::vector<std::string> described;
  for (const NUVLinksCommand& command : iCommands) {
    std::string text = command.Name;
    for (std::size_t i = 0; i < command.Arguments.size(); ++i) {
      text += (i == 0 ? " " : "|") + command.Arguments[i];
    }
    described.push_back(text + " @" + command.ErrorAt("").Place());
  }
  return described;
}

// EXPECT is used because GoogleTest's ASSERT macros return without a value and cannot stand in a
// function that returns one. If the parse fails, the description of whatever is in commands is
// still compared by the caller.
std::vector<std::string> ParseFile(const std::string& iText) {
  std::vector<NUVLinksCommand> commands;
  EXPECT_EQ(NUVLinksScript::Parse(iText, "s.txt", NUVLinksScript::Numbering::ByLine, commands),
            std::nullopt);
  return Describe(commands);
}

TEST(ScriptParse, OneCommandALineOrSeparatedBySemicolons) {
  EXPECT_EQ(ParseFile("show\nsort 2; select 3\n\n  details  \n"),
            (std::vector<std::string>{"show @s.txt:1", "sort 2 @s.txt:2", "select 3 @s.txt:2",
                                      "details @s.txt:4"}));
}

// Inside quotes a doubled quote stands for one quote. The closing pair "" on the second line is an
// argument of its own, empty but kept, which shows as the bar at the end of the expected text.
TEST(ScriptParse, QuotesKeepBlanksSemicolonsAndHashes) {
  EXPECT_EQ(ParseFile("filter 1 \"Valve, intake; #2\"\nfilter 2 \"Cover \"\"Mk II\"\"\" \"\""),
            (std::vector<std::string>{"filter 1|Valve, intake; #2 @s.txt:1",
                                      "filter 2|Cover \"Mk II\"| @s.txt:2"}));
}

// The hash in Pad#3 is inside a word and belongs to it; the one after a blank starts a comment
// that runs to the end of the line. Comment lines give no command but are counted.
TEST(ScriptParse, HashStartsACommentOnlyAtAWord) {
  EXPECT_EQ(ParseFile("# a tour\nfilter 5 Pad#3 # the third pad\n  # indented comment\nshow"),
            (std::vector<std::string>{"filter 5|Pad#3 @s.txt:2", "show @s.txt:4"}));
}

// Semicolons and line ends both move the number on, so show is command 3 although it is on the
// second line of the text.
TEST(ScriptParse, CommandTextIsNumberedByCommand) {
  std::vector<NUVLinksCommand> commands;
  ASSERT_EQ(NUVLinksScript::Parse("filter 4 Broken; sort 2\nshow", "-c",
                                  NUVLinksScript::Numbering::ByCommand, commands),
            std::nullopt);
  EXPECT_EQ(Describe(commands), (std::vector<std::string>{"filter 4|Broken @command 1",
                                                          "sort 2 @command 2", "show @command 3"}));
}

TEST(ScriptParse, QuoteOverLinesTakesThePositionOfItsStart) {
  EXPECT_EQ(ParseFile("echo \"a\nb\"\nshow"),
            (std::vector<std::string>{"echo a\nb @s.txt:1", "show @s.txt:3"}));
}

// A script saved by another editor: its line endings and a byte-order mark
// give the commands and lines of the same script with LF endings.
struct EndingCase {
  const char* name;
  std::string text;
  friend void PrintTo(const EndingCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class ScriptEndings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(ScriptEndings, GiveTheCommandsAndLinesOfLfEndings) {
  EXPECT_EQ(ParseFile(GetParam().text),
            (std::vector<std::string>{"show @s.txt:1", "sort 2 @s.txt:2", "echo a|b @s.txt:4",
                                      "select 3 @s.txt:6"}));
}

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptEndings,
    ::testing::Values(
        EndingCase{"Lf", "show\nsort 2 # two\n\necho a \"b\"\n\nselect 3\n"},
        EndingCase{"CrLf", "show\r\nsort 2 # two\r\n\r\necho a \"b\"\r\n\r\nselect 3\r\n"},
        EndingCase{"LoneCr", "show\rsort 2 # two\r\recho a \"b\"\r\rselect 3\r"},
        EndingCase{"Mixed", "show\rsort 2 # two\r\n\necho a \"b\"\r\n\rselect 3"},
        EndingCase{"ByteOrderMark", "\xEF\xBB\xBFshow\nsort 2 # two\n\necho a \"b\"\n\nselect 3"},
        EndingCase{"ByteOrderMarkAndCr", "\xEF\xBB\xBFshow\rsort 2\r\recho a b\r\rselect 3"}),
    NUVCaseName());

// The CR is kept in the argument as it is, not turned into LF, and still moves the line number on.
TEST(ScriptParse, LoneCrInAQuoteCountsAsALine) {
  EXPECT_EQ(ParseFile("echo \"a\rb\"\rshow"),
            (std::vector<std::string>{"echo a\rb @s.txt:1", "show @s.txt:3"}));
}

// The mark is dropped only as the first bytes of the text. Later it makes a different command
// name, which the parser keeps because it does not check names.
TEST(ScriptParse, ByteOrderMarkAfterTheStartIsPartOfAWord) {
  EXPECT_EQ(ParseFile("show\n\xEF\xBB\xBFshow"),
            (std::vector<std::string>{"show @s.txt:1", "\xEF\xBB\xBFshow @s.txt:2"}));
}

TEST(ScriptParse, UnterminatedQuoteIsRefusedWholeWithItsLine) {
  std::vector<NUVLinksCommand> commands;
  EXPECT_EQ(NUVLinksScript::Parse("show\nfilter 1 \"Engine\nshow\n", "s.txt",
                                  NUVLinksScript::Numbering::ByLine, commands),
            (NUVLinksError{"s.txt", 2, 0, 0, "unterminated quote"}));
  EXPECT_TRUE(commands.empty()) << "no command of a bad script is kept";
}

// A script that is not UTF-8, or holds a word longer than a text may be (the
// limit set to 8 UTF-16 units here), is refused whole at the place of the
// fault, as a links file is.
struct RefusedCase {
  const char* name;
  std::string text;
  NUVLinksScript::Numbering numbering;
  std::string error;  // as printed
  friend void PrintTo(const RefusedCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class ScriptRefused : public ::testing::TestWithParam<RefusedCase> {};

// The list starts with one command, so the final count shows that a refused parse neither adds to
// what the caller had nor clears it. The error is checked twice: as printed text, and field by
// field against the fields read back from that text, so that a place merely written into the
// message would fail.
TEST_P(ScriptRefused, AtThePlaceOfTheFault) {
  const RefusedCase& c = GetParam();
  std::vector<NUVLinksCommand> commands{NUVLinksCommand{"show", {}, "", 0, 0}};
  const std::optional<NUVLinksError> error = NUVLinksScript::Parse(
      c.text, c.numbering == NUVLinksScript::Numbering::ByLine ? "s.txt" : "-c", c.numbering,
      commands, 8);
  ASSERT_NE(error, std::nullopt);
  EXPECT_EQ(error->ToString(), c.error);
  EXPECT_EQ(*error,
            ErrorOfText(c.numbering == NUVLinksScript::Numbering::ByLine ? "s.txt" : "", c.error))
      << "the place in the error's fields";
  EXPECT_EQ(commands.size(), 1u) << "no command of a bad script is kept";
}

constexpr auto kByLine = NUVLinksScript::Numbering::ByLine;
constexpr auto kByCommand = NUVLinksScript::Numbering::ByCommand;

// Offsets count bytes from 0 over the whole text; columns count characters from 1 within the line.
// In ColumnCountsCharacters the bad byte follows 11 bytes but only 9 characters, hence offset 11
// and column 10. Bytes are checked in comments and quotes as well. A semicolon already moves on to
// the next command, so a fault right after it belongs to command 2. An overlong word is told where
// it starts, for a quoted one at its opening quote. Some literals are split because a hex escape
// would otherwise take the letters after it as digits.
INSTANTIATE_TEST_SUITE_P(
    Script, ScriptRefused,
    ::testing::Values(
        RefusedCase{"Latin1ByteInAValue",
                    "show\nfilter 1 Pi\xE8"
                    "ce\n",
                    kByLine,
                    "s.txt:2:12: not UTF-8: byte 0xE8 at offset 16 does not begin a valid UTF-8 "
                    "sequence (scripts are UTF-8)"},
        RefusedCase{"ColumnCountsCharacters", "echo \xC3\xA9t\xC3\xA9 \xFF", kByLine,
                    "s.txt:1:10: not UTF-8: byte 0xFF at offset 11 does not begin a valid UTF-8 "
                    "sequence (scripts are UTF-8)"},
        RefusedCase{"InAQuoteOverTwoLines", "echo \"a\nb\xED\xA0\x80\"", kByLine,
                    "s.txt:2:2: not UTF-8: byte 0xED at offset 9 begins an encoded surrogate "
                    "(U+D800..U+DFFF), not a valid UTF-8 sequence (scripts are UTF-8)"},
        RefusedCase{"InAComment", "show # \xC0\xAF\n", kByLine,
                    "s.txt:1:8: not UTF-8: byte 0xC0 at offset 7 begins an overlong encoding, "
                    "not a valid UTF-8 sequence (scripts are UTF-8)"},
        RefusedCase{"AfterALoneCr", "show\r\xF4\x90\x80\x80", kByLine,
                    "s.txt:2:1: not UTF-8: byte 0xF4 at offset 5 begins a value above U+10FFFF, "
                    "not a valid UTF-8 sequence (scripts are UTF-8)"},
        RefusedCase{"InTheSecondCommand", "show; filter 1 \x80", kByCommand,
                    "command 2: not UTF-8: byte 0x80 at offset 15 does not begin a valid UTF-8 "
                    "sequence (scripts are UTF-8)"},
        RefusedCase{"BetweenCommands", "show; \xFF", kByCommand,
                    "command 2: not UTF-8: byte 0xFF at offset 6 does not begin a valid UTF-8 "
                    "sequence (scripts are UTF-8)"},
        RefusedCase{"WordLongerThanAText", "show\n  filter 1 abcdefghi", kByLine,
                    "s.txt:2:12: the word is 9 UTF-16 units long, longer than a text may be (8)"},
        RefusedCase{"QuotedWordLongerThanAText",
                    "echo \"\xF0\x9F\x98\x80\xF0\x9F\x98\x80 "
                    "abcd\"",
                    kByLine,
                    "s.txt:1:6: the word is 9 UTF-16 units long, longer than a text may be (8)"},
        RefusedCase{"NameLongerThanAText", "show; abcdefghi", kByCommand,
                    "command 2: the word is 9 UTF-16 units long, longer than a text may be (8)"}),
    NUVCaseName());

// The limit counts UTF-16 units, not bytes or characters. The first word is four accented letters
// of one unit each plus four ASCII letters, 8 units in 12 bytes. The second is three characters of
// two units each plus two letters, 8 units in 14 bytes.
TEST(ScriptParse, WordsAsLongAsATextMayBeAreKept) {
  std::vector<NUVLinksCommand> commands;
  // 8 UTF-16 units each, in more bytes than that.
  ASSERT_EQ(NUVLinksScript::Parse("echo \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                  "abcd "
                                  "\"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                                  "ab\"",
                                  "s.txt", NUVLinksScript::Numbering::ByLine, commands, 8),
            std::nullopt);
  EXPECT_EQ(Describe(commands),
            (std::vector<std::string>{"echo \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                      "abcd|\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                                      "ab @s.txt:1"}));
}

// Parse accepts "sort 9", since it knows no commands or ranges; Check refuses it later. For that
// to name a place, each command has to carry its file and line with it.
TEST(ScriptCheck, ErrorOfAScriptFileIsAtTheLineOfTheCommand) {
  std::vector<NUVLinksCommand> commands;
  ASSERT_EQ(NUVLinksScript::Parse("show\n# a comment\n  echo \"two\nlines\"; sort 9\n", "tour.txt",
                                  NUVLinksScript::Numbering::ByLine, commands),
            std::nullopt);
  const std::optional<NUVLinksError> error = NUVLinksScriptRunner::Check(commands);
  ASSERT_NE(error, std::nullopt);
  EXPECT_EQ(error->File, "tour.txt");
  EXPECT_EQ(error->Line, 4) << "where the command starts, after a quote over two lines";
  EXPECT_EQ(error->Column, 0);
  EXPECT_EQ(error->Command, 0) << "a file's commands are told by their lines";
}

struct CheckCase {
  const char* name;
  const char* text;
  const char* error;  // "" when the commands are accepted
  // The script itself is printed rather than the name, so that a failure shows what was run
  // through the check.
  friend void PrintTo(const CheckCase& iCase, std::ostream* oOut) {
    *oOut << '"' << iCase.text << '"';
  }
};

class ScriptCheck : public ::testing::TestWithParam<CheckCase> {};

// The parse has to succeed first, so that a refusal can come only from Check. An accepted script
// gives no error, which is compared as the empty text.
TEST_P(ScriptCheck, AcceptsOrNamesTheBadCommand) {
  std::vector<NUVLinksCommand> commands;
  ASSERT_EQ(
      NUVLinksScript::Parse(GetParam().text, "-c", NUVLinksScript::Numbering::ByCommand, commands),
      std::nullopt);
  const std::optional<NUVLinksError> error = NUVLinksScriptRunner::Check(commands);
  EXPECT_EQ(error ? error->ToString() : std::string(), GetParam().error);
  // The command's number is in the error's fields; a -c text has no file.
  if (error) {
    EXPECT_EQ(*error, ErrorOfText("", GetParam().error));
  }
}

// The accepted script covers the loose forms: a filter value of several words without quotes, a
// filter without a value, and 0 for a window's count or a width. Each refusal names the command by
// number, and except for an unknown name it ends with the usage. Values are quoted as a script
// would write them: the argument "2" with its quotes is told with them doubled. The width
// 1234567890 would fit in 32 bits and is refused all the same, so the bound is tighter than the
// integer type.
INSTANTIATE_TEST_SUITE_P(
    Script, ScriptCheck,
    ::testing::Values(
        CheckCase{"AllCommandsWellFormed",
                  "filter 4 Out of date; filter 4; sort 5; select 12; select none; show; "
                  "show list; show combo 5; window 3 10; window 1 0; width 0; details; echo; "
                  "echo a b; help",
                  ""},
        CheckCase{"UnknownCommand", "show; sortt 2",
                  "command 2: unknown command \"sortt\"; the commands: filter, sort, select, show, "
                  "window, width, details, echo, help"},
        CheckCase{"MissingArgument", "sort",
                  "command 1: sort: 0 arguments given; usage: sort COLUMN"},
        CheckCase{"ExtraArgument", "sort 1 2",
                  "command 1: sort: 2 arguments given; usage: sort COLUMN"},
        CheckCase{"ColumnOutOfRange", "sort 6",
                  "command 1: sort: \"6\" is not a column number (1 to 5); usage: sort COLUMN"},
        CheckCase{"ColumnNotANumber", "filter x Broken",
                  "command 1: filter: \"x\" is not a column number (1 to 5); "
                  "usage: filter COLUMN [VALUE]"},
        CheckCase{"ColumnZero", "filter 0",
                  "command 1: filter: \"0\" is not a column number (1 to 5); usage: "
                  "filter COLUMN [VALUE]"},
        CheckCase{"RowZero", "select 0",
                  "command 1: select: \"0\" is not a row number (from 1) or \"none\"; "
                  "usage: select ROW|none"},
        CheckCase{"NegativeRow", "select -1",
                  "command 1: select: \"-1\" is not a row number (from 1) or "
                  "\"none\"; usage: select ROW|none"},
        CheckCase{"ShowWhatIsNotAList", "show all",
                  "command 1: show: \"all\" is neither \"list\" nor \"combo COLUMN\"; usage: "
                  "show [list | combo COLUMN]"},
        CheckCase{"ShowComboWithoutAColumn", "show combo",
                  "command 1: show: \"combo\" is neither \"list\" nor \"combo COLUMN\"; usage: "
                  "show [list | combo COLUMN]"},
        CheckCase{"ShowComboOfNoColumn", "show combo 6",
                  "command 1: show: \"6\" is not a column number (1 to 5); usage: "
                  "show [list | combo COLUMN]"},
        CheckCase{"ShowListOfAColumn", "show list 2",
                  "command 1: show: \"list 2\" is neither \"list\" nor \"combo COLUMN\"; usage: "
                  "show [list | combo COLUMN]"},
        CheckCase{"QuoteInAValueIsDoubled", "sort \"\"\"2\"\"\"",
                  "command 1: sort: \"\"\"2\"\"\" is not a column number (1 to 5); usage: "
                  "sort COLUMN"},
        CheckCase{"WindowFromRowZero", "window 0 5",
                  "command 1: window: \"0\" is not a row number (from 1); usage: "
                  "window FIRST COUNT"},
        CheckCase{"WindowCountNotANumber", "window 1 many",
                  "command 1: window: \"many\" is not a count of rows (0: all); "
                  "usage: window FIRST COUNT"},
        CheckCase{"WidthTooLong", "width 1234567890",
                  "command 1: width: \"1234567890\" is not a number of "
                  "characters (0: no cut); usage: width N"},
        CheckCase{"DetailsWithAnArgument", "details now",
                  "command 1: details: 1 argument given; usage: details"}),
    NUVCaseName());

TEST(ScriptHelp, FitsEightyColumnsAndTellsHowToQuoteAQuote) {
  const std::string help = NUVLinksScriptRunner::Help();
  std::size_t start = 0;
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    const std::string line = help.substr(start, end - start);
    // Width is measured in code points, not bytes: UTF-8 continuation bytes have the top bits 10
    // and are skipped, so an accented letter counts once.
    const auto points = std::count_if(line.begin(), line.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    EXPECT_LE(points, 80) << line;
    start = end + 1;
  }
  EXPECT_NE(help.find("a quote inside quotes is doubled"), std::string::npos) << help;
  // The example in the help has to follow the same doubling rule that the parser applies.
  EXPECT_NE(help.find("\"Cover \"\"Mk II\"\".part\""), std::string::npos) << help;
}

TEST(ScriptHelp, ListsEveryCommand) {
  const std::string help = NUVLinksScriptRunner::Help();
  // The line end and the two blanks before the name require an entry of its own; a mention of the
  // command inside another one's text would not do. The names are the nine that the message for an
  // unknown command lists, so a new command belongs in both places.
  for (const char* name :
       {"filter", "sort", "select", "show", "window", "width", "details", "echo", "help"}) {
    EXPECT_NE(help.find(std::string("\n  ") + name), std::string::npos) << name;
  }
}

}  // namespace
