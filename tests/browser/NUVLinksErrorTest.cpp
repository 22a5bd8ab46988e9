// Tests of the links programs' error: its place and message as the programs
// print them, and the output's failed write as one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "NUVCaseName.h"
#include "NUVLinksError.h"
#include "NUVLinksErrorText.h"
#include "NUVLinksOutput.h"

namespace {

// A place is written in the order file, line, column, command, then the message; zero or an empty
// file means that part is not set. PrintTo gives only the case's name, so a failing case is
// reported by that and not by its bytes.
struct TextCase {
  const char* name;
  NUVLinksError error;
  const char* text;
  friend void PrintTo(const TextCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class ErrorText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ErrorText, TellsThePartsOfThePlaceThatAreSet) {
  EXPECT_EQ(GetParam().error.ToString(), GetParam().text);
}

// A part is told only when the one it depends on is set: the column needs a line and the line
// needs a file. So {"links.csv", 0, 4, 0, "x"} prints "links.csv: x", and {"", 3, 2, 0, "x"}
// prints just "x". The last case holds ToString to copying the message, even when it reads like a
// place.
INSTANTIATE_TEST_SUITE_P(
    Links, ErrorText,
    ::testing::Values(
        TextCase{"FileLineAndColumn",
                 {"links.csv", 7, 3, 0, "unterminated quote"},
                 "links.csv:7:3: unterminated quote"},
        TextCase{"FileAndLine",
                 {"links.csv", 7, 0, 0, "the row has 4 fields"},
                 "links.csv:7: the row has 4 fields"},
        TextCase{"FileAlone", {"links.csv", 0, 0, 0, "empty file"}, "links.csv: empty file"},
        TextCase{"ColumnWithoutALineIsNotTold", {"links.csv", 0, 4, 0, "x"}, "links.csv: x"},
        TextCase{"LineWithoutAFileIsNotTold", {"", 3, 2, 0, "x"}, "x"},
        TextCase{"CommandOfACommandText",
                 {"", 0, 0, 2, "sort: 0 arguments given"},
                 "command 2: sort: 0 arguments given"},
        TextCase{"NoPlace", {"", 0, 0, 0, "--max-size needs a size"}, "--max-size needs a size"},
        TextCase{
            "MessageThatLooksLikeAPlaceStaysAsItIs", {"", 0, 0, 0, "a.csv:1: b"}, "a.csv:1: b"}),
    NUVCaseName());

TEST(LinksError, OfHasNoPlace) {
  EXPECT_EQ(NUVLinksError::Of("m"), (NUVLinksError{"", 0, 0, 0, "m"}));
}

// A stream that writes: nothing to tell. One that takes no byte (opened for
// reading only): the write fails, what follows is dropped, and Flush tells
// the failure, each time it is asked, without a place.
TEST(LinksOutput, FailedWriteIsToldByFlush) {
  // tmpfile opens for update, so the bytes written can be read back through the same stream.
  std::FILE* good = std::tmpfile();
  ASSERT_NE(good, nullptr);
  NUVLinksOutput fine(good);
  // Only the escape byte is replaced, by the three bytes of U+FFFD; the "[2J" after it is plain
  // text and stays. Line adds the newline.
  fine.Line("a\x1b[2Jb");
  EXPECT_EQ(fine.Flush(), std::nullopt);
  EXPECT_FALSE(fine.Failed());
  // A stream open for update must be repositioned between writing and reading.
  std::rewind(good);
  char written[32] = {};
  const std::size_t got = std::fread(written, 1, sizeof written, good);
  EXPECT_EQ(std::string(written, got), "a\xEF\xBF\xBD[2Jb\n") << "the escape written as U+FFFD";
  std::fclose(good);

  // The random number keeps test processes that run at the same time from sharing a file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("nuv-output-" + std::to_string(std::random_device()()) + ".txt");
  // Mode "rb" opens only a file that exists, so an empty one is made first.
  std::FILE* created = std::fopen(path.string().c_str(), "wb");
  ASSERT_NE(created, nullptr);
  std::fclose(created);
  std::FILE* readOnly = std::fopen(path.string().c_str(), "rb");
  ASSERT_NE(readOnly, nullptr);
  NUVLinksOutput lost(readOnly);
  lost.Write("first");
  lost.Line("second");
  const std::optional<NUVLinksError> error = lost.Flush();
  EXPECT_TRUE(lost.Failed());
  ASSERT_NE(error, std::nullopt);
  EXPECT_TRUE(error->Message.starts_with("cannot write the output: ")) << error->Message;
  EXPECT_GT(error->Message.size(), std::string("cannot write the output: ").size())
      << "the system's reason follows";
  // Comparing with Of checks in one step that the file is empty and that line, column and command
  // are all zero.
  EXPECT_EQ(*error, NUVLinksError::Of(error->Message)) << "an output stream has no place";
  EXPECT_EQ(lost.Flush(), error) << "the first failure, again";
  std::fclose(readOnly);
  std::filesystem::remove(path);
}

}  // namespace
