// Tests of the browser's command line: the size that --max-size takes, and
// standard input as a script.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "NUVLinksErrorText.h"
#include "NUVLinksOptions.h"

namespace {

// Zero can stand for a refusal because a size of zero is itself refused, as the cases "0" and "0G"
// require.
struct SizeCase {
  const char* text;
  std::uint64_t bytes;  // 0: refused
};

TEST(LinksOptions, MaxSizeTakesBytesOrBinaryUnitsUpToOneTiB) {
  constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
  // The limit itself is accepted, with a unit or without: 1T is 1024 GiB, or 1099511627776 bytes.
  // One byte more is refused. The number of 23 digits does not fit in 64 bits, so it must be
  // refused rather than wrapped to a smaller size that would pass.
  const SizeCase cases[] = {
      {"100", 100},
      {"2K", 2048},
      {"4096M", 4 * kGiB},
      {"2G", 2 * kGiB},
      {"1T", 1024 * kGiB},
      {"1099511627776", 1024 * kGiB},
      {"0", 0},
      {"0G", 0},
      {"1025G", 0},
      {"1099511627777", 0},
      {"99999999999999999999999", 0},
      {"", 0},
      {"G", 0},
      {"2X", 0},
      {"1.5G", 0},
      {"-1", 0},
      {"2GB", 0},
      {"2g", 0},
      {" 2G", 0},
  };
  for (const SizeCase& c : cases) {
    // The 7 is a marker that no case yields: a refused text must leave the caller's value as it
    // was.
    std::uint64_t bytes = 7;
    const std::optional<NUVLinksError> error = NUVLinksOptions::ParseSize(c.text, bytes);
    const bool parsed = !error;
    EXPECT_EQ(parsed, c.bytes != 0) << c.text << ": " << testing::PrintToString(error);
    EXPECT_EQ(bytes, parsed ? c.bytes : 7) << c.text;
    if (error) {
      EXPECT_EQ(*error, NUVLinksError::Of(error->Message)) << c.text << ": a size has no place";
      EXPECT_NE(error->Message.find(std::string("\"") + c.text + "\""), std::string::npos)
          << "the message quotes the text: " << error->Message;
    }
  }
}

TEST(LinksOptions, MaxSizeIsKeptForTheReaderAndNeedsItsValue) {
  // The later calls use parts of this array. Starting at given + 2 puts "2G" in the program name's
  // place, which leaves only the file; a count of 2 ends the line right after --max-size, so its
  // value is missing.
  const char* given[] = {"nuv-links-browser", "--max-size", "2G", "links.csv"};
  NUVLinksOptions options;
  ASSERT_EQ(options.Parse(4, given), std::nullopt);
  EXPECT_EQ(options.GetMaxFileBytes(), std::uint64_t{2} << 30);
  EXPECT_EQ(options.GetLinksFile(), "links.csv");

  NUVLinksOptions without;
  ASSERT_EQ(without.Parse(2, given + 2), std::nullopt);
  EXPECT_EQ(without.GetMaxFileBytes(), 0u) << "not given: the reader's own limit";

  NUVLinksOptions missing;
  EXPECT_EQ(missing.Parse(2, given), NUVLinksError::Of("--max-size needs a size"));
}

TEST(LinksOptions, StandardInputIsAScriptOnceAndAFileOfThatNameAsOften) {
  const char* twice[] = {"nuv-links-browser", "--script", "-", "-c", "show", "--script", "-"};
  NUVLinksOptions options;
  EXPECT_EQ(
      options.Parse(7, twice),
      NUVLinksError::Of("--script - is given twice: standard input is read once, to its end"));

  // Only --script gives "-" the meaning of standard input. After -c it is the text of a command,
  // and "./-" is a path, so neither counts as a second reading. GetScripts holds the -c text along
  // with the two scripts, hence 3.
  const char* once[] = {"nuv-links-browser", "--script", "-", "-c", "-", "--script", "./-"};
  NUVLinksOptions other;
  ASSERT_EQ(other.Parse(7, once), std::nullopt) << "-c - is a command, ./- a file";
  ASSERT_EQ(other.GetScripts().size(), 3u);
}

}  // namespace
