// Tests of the links-file reader's stretches: cut anywhere, parsed on any
// number of threads, a file gives the rows, the widths and the first error
// (its place included) of one parse from the start.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "NUVCaseName.h"
#include "NUVLinksCsvReader.h"
#include "NUVLinksErrorText.h"
#include "NUVLinksTable.h"

namespace {

constexpr const char* kHeader = "Pointing document,Pointed document,Link type,Status,Element\n";

// What a read gives: the error (none: success), the titles and rows, the
// widths.
struct Outcome {
  std::optional<NUVLinksError> error;
  std::vector<std::string> cells;  // titles, then the rows' cells
  std::vector<int> widths;

  bool operator==(const Outcome&) const = default;
};

Outcome Read(const std::string& iBytes, std::size_t iStretchBytes, unsigned iThreads) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  reader.SetStretchBytes(iStretchBytes);
  reader.SetThreadCount(iThreads);
  Outcome outcome;
  outcome.error = reader.ReadText(iBytes, "t.csv", table);
  for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
    outcome.cells.push_back(table.GetTitle(c).ConvertToUTF8());
    outcome.widths.push_back(table.GetWidth(c));
  }
  for (int r = 1; r <= table.GetRowCount(); ++r) {
    for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
      outcome.cells.push_back(table.GetCell(r, c).ConvertToUTF8());
    }
  }
  return outcome;
}

// One parse from the start: a single stretch, on the caller's thread.
Outcome ReadInOneGo(const std::string& iBytes) {
  return Read(iBytes, iBytes.size() + 1, 1);
}

struct StretchCase {
  const char* name;
  std::string bytes;
  std::string error;  // empty: the file is good
  friend void PrintTo(const StretchCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class Stretches : public ::testing::TestWithParam<StretchCase> {};

TEST_P(Stretches, EveryCutGivesWhatOneParseGives) {
  const StretchCase& test = GetParam();
  const Outcome expected = ReadInOneGo(test.bytes);
  ASSERT_EQ(expected.error.has_value(), !test.error.empty())
      << testing::PrintToString(expected.error);
  if (expected.error) {
    EXPECT_EQ(*expected.error, ErrorOfText("t.csv", test.error));
  }
  for (std::size_t stretch = 1; stretch <= test.bytes.size(); ++stretch) {
    for (unsigned threads : {1u, 3u}) {
      EXPECT_EQ(Read(test.bytes, stretch, threads), expected)
          << "stretches of " << stretch << " bytes on " << threads << " threads";
    }
  }
}

const std::string kRow = "a,b,c,d,e\n";

INSTANTIATE_TEST_SUITE_P(
    Csv, Stretches,
    ::testing::Values(
        StretchCase{"PlainRows", std::string(kHeader) + kRow + "f,g,,OK,\n" + kRow, ""},
        StretchCase{"QuotedLineBreaksAcrossCuts",
                    std::string(kHeader) + "\"one\ntwo\nthree\",b,,OK,e\n" + kRow +
                        "\"x\",\"\n\n\",\"\"\"\n\"\"\",d,\"\n,\n\"\n" + kRow,
                    ""},
        StretchCase{"QuotesAndBreaksLookingLikeRows",
                    std::string(kHeader) + "\"a\n\"\"b,c,d,e\n\"\"\",b,c,d,e\n" + kRow, ""},
        StretchCase{"EmptyLinesCrLfAndNoFinalBreak",
                    std::string(kHeader) + "\n\r\n" + "a,b,c,d,e\r\n\r\n\n\"q\r\nr\",b,c,d,e", ""},
        // A cut never falls between a CR and its LF: the pair is one break.
        StretchCase{"LoneCrsAndCrLfsAcrossCuts",
                    std::string(kHeader) + "a,b,c,d,e\r\r\na,b,c,d,e\r\"x\r\ny\ry\",b,c,d,e\r\r" +
                        kRow + "a,b,c,d,e\r",
                    ""},
        StretchCase{"BadRowAfterLoneCrs",
                    std::string(kHeader) + "a,b,c,d,e\r\"p\rq\",b,c,d,e\r\ra,b\r" + kRow,
                    "t.csv:6: the row has 2 fields, the header has 5"},
        StretchCase{"WideTextsAndControls",
                    std::string(kHeader) + "Pompe à huile,\"Ζεύ\nγος\",\x1b,OK,Ø80\n" + kRow, ""},
        StretchCase{"FirstBadRowAfterAQuotedBreak",
                    std::string(kHeader) + "\"x\ny\",b,c,d,e\n" + kRow + "a,b,c\n" + "a,b\n",
                    "t.csv:5: the row has 3 fields, the header has 5"},
        StretchCase{"StrayQuoteThenAQuotedBreak",
                    std::string(kHeader) + kRow + "a,b\"c,d,e\n" + "\"p\nq\",b,c,d,e\n" + "a,b,c\n",
                    "t.csv:3:4: quote inside a field without quotes (put the whole field in "
                    "quotes and double the quote)"},
        StretchCase{
            "TextAfterAClosingQuoteLater",
            std::string(kHeader) + kRow + "\"p\nq\",b,c,d,e\n" + "a,\"b\"x,c,d,e\n" + "a\"b\n",
            "t.csv:5:6: unexpected text after the closing quote of a field (a comma or "
            "the end of the row must follow it)"},
        StretchCase{"UnterminatedQuoteRunsToTheEnd",
                    std::string(kHeader) + kRow + "a,b,\"c,d,e\n" + kRow + kRow,
                    "t.csv:3:5: unterminated quote: the field in quotes that starts here has no "
                    "closing quote"},
        StretchCase{"NotUtf8WinsOverAnEarlierBadRow",
                    std::string(kHeader) + "a,b\n" + kRow + "Pi\xE8" + "ce,b,c,d,e\n",
                    "t.csv:4:3: not UTF-8: byte 0xE8 at offset 76 does not begin a valid UTF-8 "
                    "sequence (links files are UTF-8)"},
        StretchCase{"BadHeader", "a,b,c\n" + kRow + "\"x\ny\",b\n",
                    "t.csv:1: the header row has 3 fields; a links file has 5 columns: pointing "
                    "document, pointed document, link type, status, element"}),
    NUVCaseName());

// A field of random bytes among those that matter to the parser.
std::string RandomField(std::mt19937& ioRandom) {
  static const char* const kPieces[] = {"a", "b", ",", "\n", "\r\n", "\"\"", "é", "\r"};
  const bool quoted = ioRandom() % 2 == 0;
  std::string text;
  for (unsigned n = ioRandom() % 6; n > 0; --n) {
    std::string piece = kPieces[ioRandom() % 8];
    if (!quoted &&
        (piece == "," || piece == "\n" || piece == "\r\n" || piece == "\r" || piece == "\"\"")) {
      piece = "x";
    }
    text += piece;
  }
  return quoted ? "\"" + text + "\"" : text;
}

TEST(CsvStretches, RandomFilesGiveTheRowsOfOneParse) {
  std::mt19937 random(7);
  for (int file = 0; file < 20; ++file) {
    std::vector<std::string> rows;
    for (int row = 0; row < 40; ++row) {
      std::string text;
      for (int c = 0; c < 5; ++c) text += (c ? "," : "") + RandomField(random);
      static const char* const kBreaks[] = {"\n", "\r\n", "\r", "\n"};
      text += kBreaks[random() % 4];
      if (random() % 8 == 0) text += "\n";
      rows.push_back(text);
    }
    // Every other file with a bad row in its second half.
    if (file % 2 == 1) rows.insert(rows.begin() + 20 + random() % 20, "a,b\"c,d,e\n");
    std::string bytes = kHeader;
    for (const std::string& row : rows) bytes += row;
    const Outcome expected = ReadInOneGo(bytes);
    EXPECT_EQ(expected.error.has_value(), file % 2 == 1) << testing::PrintToString(expected.error);
    for (std::size_t stretch : {1u, 2u, 7u, 16u, 61u, 200u, 1000u}) {
      EXPECT_EQ(Read(bytes, stretch, 4), expected)
          << "file " << file << ", stretches of " << stretch;
    }
  }
}

// Stretches of some kilobytes, each counted for its line breaks and quotes
// in long runs: the rows and the place of a late error are those of one
// parse, with quoted line breaks (LF, CR LF, a CR alone) and quotes
// throughout, cuts at and around the runs' lengths.
TEST(CsvStretches, LongStretchesGiveThePlacesOfOneParse) {
  std::string bytes = kHeader;
  static const char* const kBreaks[] = {"\n", "\r\n", "\r", "\n\n"};
  for (int i = 0; i < 3000; ++i) {
    bytes += "Doc " + std::to_string(i % 13) + ",\"Part" + kBreaks[i % 4] + std::to_string(i) +
             "\",\"say \"\"hi\"\"\",OK,E" + std::to_string(i) + kBreaks[(i / 4) % 4];
  }
  for (const std::string& ending : {std::string(), std::string("a,b\"c,d,e\n")}) {
    const std::string file = bytes + ending + "x,y,z,OK,last\n";
    const Outcome expected = ReadInOneGo(file);
    ASSERT_EQ(expected.error.has_value(), !ending.empty())
        << testing::PrintToString(expected.error);
    for (std::size_t stretch : {2039u, 2040u, 2041u, 4096u, 65536u}) {
      for (unsigned threads : {1u, 3u}) {
        EXPECT_EQ(Read(file, stretch, threads), expected)
            << "stretches of " << stretch << " bytes on " << threads << " threads";
      }
    }
  }
}

// However the file is cut and on however many threads, the cells of a
// column that repeat the same bytes share one text, across the stretches
// too, and each cell has its own row's text: here a column of 7 values, one
// of 5,000 in turn (more than a stretch looks up before it stops, so that a
// stretch holds repeats of texts it did not look up), a column of 4 values
// and one of a text per row.
TEST(CsvStretches, RepeatedTextsAreSharedAcrossStretchesOnAnyThreads) {
  constexpr int kRows = 12000;
  constexpr int kParts = 5000;
  std::vector<std::vector<std::string>> rows;
  std::string bytes = kHeader;
  static const char* const kStatuses[] = {"OK", "Broken", "Out of date", "Unknown"};
  for (int i = 0; i < kRows; ++i) {
    rows.push_back({"Doc " + std::to_string(i % 7), "Part " + std::to_string(i * 7 % kParts),
                    i % 3 == 0 ? "" : "Instance", kStatuses[i % 4], "E" + std::to_string(i)});
    const std::vector<std::string>& row = rows.back();
    bytes += row[0] + "," + row[1] + "," + row[2] + "," + row[3] + "," + row[4] + "\n";
  }
  struct Cut {
    std::size_t stretchBytes;
    unsigned threads;
  };
  for (const Cut cut : {Cut{1 << 20, 1}, Cut{200 << 10, 3}, Cut{16 << 10, 2}, Cut{4096, 4}}) {
    SCOPED_TRACE("stretches of " + std::to_string(cut.stretchBytes) + " bytes on " +
                 std::to_string(cut.threads) + " threads");
    NUVLinksTable table;
    NUVLinksCsvReader reader;
    reader.SetStretchBytes(cut.stretchBytes);
    reader.SetThreadCount(cut.threads);
    ASSERT_EQ(reader.ReadText(bytes, "t.csv", table), std::nullopt);
    ASSERT_EQ(table.GetRowCount(), kRows);
    // The first buffer of each repeated text, by column and bytes.
    std::vector<std::map<std::string, const char16_t*>> first(NUVLinksTable::kColumnCount);
    int wrong = 0;
    int unshared = 0;
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
        const NUVUnicodeString& text = table.GetCell(r, c);
        const std::string& expected = rows[static_cast<std::size_t>(r - 1)][c - 1];
        if (text.ConvertToUTF8() != expected) ++wrong;
        if (c == NUVLinksTable::Element || expected.empty()) continue;
        const char16_t*& buffer = first[static_cast<std::size_t>(c - 1)][expected];
        if (!buffer) buffer = text.Data();
        if (buffer != text.Data()) ++unshared;
      }
    }
    EXPECT_EQ(wrong, 0) << "cells whose text is not their row's";
    EXPECT_EQ(unshared, 0) << "repeated cells with a text of their own";
    EXPECT_EQ(table.GetTextCount(), 1u + 7 + kParts + 1 + 4 + kRows) << "each text made once";
  }
}

// The reader's own stretches (of a MiB and more, the last ones of 1 MiB)
// on 1 and 3 threads give the rows of one parse, quoted line breaks and CR
// LFs across their cuts included; and so do stretches that leave the table
// too little room for its rows (rows of 10 bytes: it makes room for one row
// each 20 bytes at first).
TEST(CsvStretches, TheReadersOwnStretchesGiveTheRowsOfOneParse) {
  std::string bytes = kHeader;
  for (int i = 0; bytes.size() < (std::size_t{5} << 20) + 12345; ++i) {
    bytes += "Doc " + std::to_string(i % 13) + ",\"Part\n" + std::to_string(i % 5000) + "\",," +
             (i % 4 == 0 ? "OK" : "Broken") + ",E" + std::to_string(i) +
             (i % 3 == 0 ? "\r\n" : "\n");
  }
  std::string small = kHeader;
  while (small.size() < (std::size_t{2} << 20)) small += kRow;
  for (const std::string* file : {&bytes, &small}) {
    const Outcome expected = ReadInOneGo(*file);
    ASSERT_EQ(expected.error, std::nullopt);
    for (unsigned threads : {1u, 3u}) {
      EXPECT_EQ(Read(*file, 0, threads), expected) << threads << " threads";
    }
  }
}

}  // namespace
