// Tests of the links-file reader: RFC 4180 fields, the header, shared texts,
// and every kind of bad input with its message.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "NUVCaseName.h"
#include "NUVFileChanges.h"
#include "NUVLinksCsvReader.h"
#include "NUVLinksErrorText.h"
#include "NUVLinksProgress.h"
#include "NUVLinksTable.h"

namespace {

constexpr const char* kHeader = "Pointing document,Pointed document,Link type,Status,Element\n";

// The rows of a table as UTF-8 texts.
std::vector<std::vector<std::string>> RowsOf(const NUVLinksTable& iTable) {
  std::vector<std::vector<std::string>> rows;
  // Rows and columns of the table count from 1, with the last one included, while the vectors
  // built here count from 0.
  for (int r = 1; r <= iTable.GetRowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
      row.push_back(iTable.GetCell(r, c).ConvertToUTF8());
    }
    rows.push_back(row);
  }
  return rows;
}

// One input that must be read: the bytes of the whole file, header included, and the cells
// expected from it, five to a row.
struct GoodCase {
  const char* name;
  std::string bytes;
  std::vector<std::vector<std::string>> rows;
  // GoogleTest finds this function through the type of its argument and prints the case by its
  // name; otherwise a failure would show a dump of the whole structure.
  friend void PrintTo(const GoodCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class GoodInput : public ::testing::TestWithParam<GoodCase> {};

// Compares the table as a whole, so a missing or extra row fails as well as a wrong cell. The
// title is checked in its standard spelling for each case, also for the one whose header says
// "status" after a tab: the table does not take the file's spelling.
TEST_P(GoodInput, ReadsTheRowsAsWritten) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_EQ(reader.ReadText(GetParam().bytes, "t.csv", table), std::nullopt);
  EXPECT_EQ(RowsOf(table), GetParam().rows);
  EXPECT_EQ(table.GetTitle(4).ConvertToUTF8(), "Status");
}

// Some cases turn on a detail of their bytes. In CrLfAndNoFinalBreak the last row ends with a
// comma, which still makes an empty fifth field. In QuotedCommaQuoteAndEmpty the final four quotes
// are one field holding one quote: the outer two enclose it, the inner two are a doubled quote.
// Literals are split after some hex escapes, as in "\x9B" followed by "E", because the escape
// would otherwise take the E as one more hex digit.
INSTANTIATE_TEST_SUITE_P(
    Csv, GoodInput,
    ::testing::Values(
        GoodCase{"Plain", std::string(kHeader) + "A,B,T,OK,E\n", {{"A", "B", "T", "OK", "E"}}},
        GoodCase{"CrLfAndNoFinalBreak",
                 "Pointing document,Pointed document,Link type,Status,Element\r\nA,B,,OK,E\r\nC,"
                 "D,,Broken,",
                 {{"A", "B", "", "OK", "E"}, {"C", "D", "", "Broken", ""}}},
        GoodCase{"ByteOrderMark",
                 "\xEF\xBB\xBF" + std::string(kHeader) + "A,B,T,OK,E\n",
                 {{"A", "B", "T", "OK", "E"}}},
        GoodCase{"QuotedCommaQuoteAndEmpty",
                 std::string(kHeader) + "\"A, left\",\"Cover \"\"Mk II\"\"\",\"\",OK,\"\"\"\"\n",
                 {{"A, left", "Cover \"Mk II\"", "", "OK", "\""}}},
        GoodCase{"LineBreakInQuotesBecomesASpace",
                 std::string(kHeader) + "\"two\nlines\",B,,OK,E\n",
                 {{"two lines", "B", "", "OK", "E"}}},
        GoodCase{"ControlCharactersAreReplaced",
                 std::string(kHeader) + "A\x1b[2J,B\tC,,OK,\xC2\x9B"
                                        "E\n",
                 {{"A\xEF\xBF\xBD[2J", "B C", "", "OK",
                   "\xEF\xBF\xBD"
                   "E"}}},
        // Bidirectional controls could make a document name read as another.
        GoodCase{"BidiControlsAreReplaced",
                 std::string(kHeader) +
                     "\u202Eexe.txt,\u2066B\u2069,\u200EC\u200F,OK,\"\u061CE\u202A\u202D\"\n",
                 {{"\uFFFD"
                   "exe.txt",
                   "\uFFFDB\uFFFD", "\uFFFDC\uFFFD", "OK", "\uFFFDE\uFFFD\uFFFD"}}},
        GoodCase{"OtherFormatCharactersStay",
                 std::string(kHeader) + "a\u200Bb,\u2014B\u2019,\u00E9,OK,\u202FE\n",
                 {{"a\u200Bb", "\u2014B\u2019", "\u00E9", "OK", "\u202FE"}}},
        GoodCase{"EmptyLinesAreSkipped",
                 "\n" + std::string(kHeader) + "\nA,B,,OK,E\n\r\n\n",
                 {{"A", "B", "", "OK", "E"}}},
        GoodCase{"HeaderOnly", kHeader, {}},
        GoodCase{"TitlesInAnyCaseWithBlanks",
                 " pointing DOCUMENT ,\"Pointed document\",LINK TYPE,\tstatus,element\nA,B,,OK,E\n",
                 {{"A", "B", "", "OK", "E"}}},
        // Old Mac files and some spreadsheet exports end their lines with a
        // CR alone; a CR inside quotes stays a line break of the text.
        GoodCase{"LoneCrLineEndings",
                 "Pointing document,Pointed document,Link type,Status,Element\rA,B,T,OK,E\r\rC,D,,"
                 "Broken,F\r",
                 {{"A", "B", "T", "OK", "E"}, {"C", "D", "", "Broken", "F"}}},
        GoodCase{"LastLineEndsWithALoneCr",
                 std::string(kHeader) + "A,B,T,OK,e\r",
                 {{"A", "B", "T", "OK", "e"}}},
        GoodCase{"QuotedFieldThenALoneCr",
                 std::string(kHeader) + "A,B,T,OK,\"e\"\r",
                 {{"A", "B", "T", "OK", "e"}}},
        GoodCase{
            "MixedLineEndings",
            "Pointing document,Pointed document,Link type,Status,Element\r\nA,B,,OK,E\rC,\"x"
            "\ry\",,OK,F\nG,H,,OK,I",
            {{"A", "B", "", "OK", "E"}, {"C", "x y", "", "OK", "F"}, {"G", "H", "", "OK", "I"}}},
        GoodCase{"NonAsciiText",
                 std::string(kHeader) + "Pompe à huile,Ζεύγος,,OK,Ø80\n",
                 {{"Pompe à huile", "Ζεύγος", "", "OK", "Ø80"}}}),
    NUVCaseName());

// One input that must be refused, with the full message. The message starts with the file's name,
// then the line, then the column, and leaves out those the error does not have: "t.csv:",
// "t.csv:2:" or "t.csv:2:5:".
struct BadCase {
  const char* name;
  std::string bytes;
  std::string message;
  friend void PrintTo(const BadCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class BadInput : public ::testing::TestWithParam<BadCase> {};

// Checks the error twice: as text, and field by field against the error that ErrorOfText makes
// from that text, so a place that is only printed but not stored would fail. The table must stay
// empty even when good rows came before the bad one, as in RowWithFourFields.
TEST_P(BadInput, IsRefusedWithItsPlace) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  const std::optional<NUVLinksError> error = reader.ReadText(GetParam().bytes, "t.csv", table);
  ASSERT_NE(error, std::nullopt);
  EXPECT_EQ(error->ToString(), GetParam().message);
  EXPECT_EQ(*error, ErrorOfText("t.csv", GetParam().message)) << "the place in the error's fields";
  EXPECT_EQ(table.GetRowCount(), 0) << "nothing of a bad file is kept";
}

// Five fields: the header row, or a row of a link.
const std::string kFive = kHeader;

INSTANTIATE_TEST_SUITE_P(
    Csv, BadInput,
    ::testing::Values(
        BadCase{"Empty", "",
                "t.csv: empty file: a links file starts with the header row Pointing document, "
                "Pointed document, Link type, Status, Element"},
        BadCase{"OnlyEmptyLines", "\n\r\n\n",
                "t.csv: empty file: a links file starts with the header row Pointing document, "
                "Pointed document, Link type, Status, Element"},
        BadCase{"FirstRowIsALink", "Engine.product,Bolt.part,,OK,Bolt.1\n" + kFive,
                "t.csv:1: the first row is not the header row: its field 1 is "
                "\"Engine.product\", not \"Pointing document\"; a links file starts with the "
                "titles Pointing document, Pointed document, Link type, Status, Element, in that "
                "order (case and surrounding blanks aside)"},
        BadCase{"TitlesInAnotherOrder",
                "Pointing document,Pointed document,Status,Link type,Element\n" + kFive,
                "t.csv:1: the first row is not the header row: its field 3 is \"Status\", not "
                "\"Link type\"; a links file starts with the titles Pointing document, Pointed "
                "document, Link type, Status, Element, in that order (case and surrounding "
                "blanks aside)"},
        BadCase{"TitleWithAnotherWord",
                "\n\nPointing document,Pointed document,Link type,State,Element\n" + kFive,
                "t.csv:3: the first row is not the header row: its field 4 is \"State\", not "
                "\"Status\"; a links file starts with the titles Pointing document, Pointed "
                "document, Link type, Status, Element, in that order (case and surrounding "
                "blanks aside)"},
        BadCase{"EmptyTitle", "Pointing document,,Link type,Status,Element\n" + kFive,
                "t.csv:1: the first row is not the header row: its field 2 is \"\", not "
                "\"Pointed document\"; a links file starts with the titles Pointing document, "
                "Pointed document, Link type, Status, Element, in that order (case and "
                "surrounding blanks aside)"},
        BadCase{"HeaderWithThreeFields", "a,b,c\n" + kFive,
                "t.csv:1: the header row has 3 fields; a links file has 5 columns: pointing "
                "document, pointed document, link type, status, element"},
        BadCase{"RowWithFourFields", kFive + kFive + "a,b,c,d\n",
                "t.csv:3: the row has 4 fields, the header has 5"},
        BadCase{"RowWithSixFields", kFive + "a,b,c,d,e,\n",
                "t.csv:2: the row has 6 fields, the header has 5"},
        BadCase{"RowWithOneField", kFive + "just text\n",
                "t.csv:2: the row has 1 field, the header has 5"},
        BadCase{"ShortRowAfterAQuotedLineBreak", kFive + "\"x\ny\",b,c\n",
                "t.csv:2: the row has 3 fields, the header has 5"},
        BadCase{"UnterminatedQuote", kFive + "a,b,\"c,d,e\nf,g,h,i,j\n",
                "t.csv:2:5: unterminated quote: the field in quotes that starts here has no "
                "closing quote"},
        BadCase{"TextAfterClosingQuote", kFive + "a,\"b\"x,c,d,e\n",
                "t.csv:2:6: unexpected text after the closing quote of a field (a comma or the "
                "end of the row must follow it)"},
        BadCase{"QuoteInPlainField", kFive + "a,b\"c,c,d,e\n",
                "t.csv:2:4: quote inside a field without quotes (put the whole field in quotes "
                "and double the quote)"},
        BadCase{"Latin1Byte",
                kFive + "Pi\xE8"
                        "ce,b,c,d,e\n",
                "t.csv:2:3: not UTF-8: byte 0xE8 at offset 62 does not begin a valid UTF-8 "
                "sequence (links files are UTF-8)"},
        BadCase{"ColumnCountsCharactersNotBytes", kFive + "\xC3\xA9t\xC3\xA9,\xFF\n",
                "t.csv:2:5: not UTF-8: byte 0xFF at offset 66 does not begin a valid UTF-8 "
                "sequence (links files are UTF-8)"},
        BadCase{"OverlongForm", kFive + "\xC0\x80\n",
                "t.csv:2:1: not UTF-8: byte 0xC0 at offset 60 begins an overlong encoding, not "
                "a valid UTF-8 sequence (links files are UTF-8)"},
        BadCase{"OverlongFormOfThreeBytes", kFive + "a,\xE0\x9F\xBF\n",
                "t.csv:2:3: not UTF-8: byte 0xE0 at offset 62 begins an overlong encoding, not "
                "a valid UTF-8 sequence (links files are UTF-8)"},
        BadCase{"OverlongFormOfFourBytes", kFive + "\xF0\x8F\xBF\xBF\n",
                "t.csv:2:1: not UTF-8: byte 0xF0 at offset 60 begins an overlong encoding, not "
                "a valid UTF-8 sequence (links files are UTF-8)"},
        BadCase{"Surrogate", kFive + "\xED\xA0\x80\n",
                "t.csv:2:1: not UTF-8: byte 0xED at offset 60 begins an encoded surrogate "
                "(U+D800..U+DFFF), not a valid UTF-8 sequence (links files are UTF-8)"},
        BadCase{"LowSurrogate", kFive + "\xC3\xA9\xED\xBF\xBF\n",
                "t.csv:2:2: not UTF-8: byte 0xED at offset 62 begins an encoded surrogate "
                "(U+D800..U+DFFF), not a valid UTF-8 sequence (links files are UTF-8)"},
        BadCase{"AboveTheLastCodePoint", kFive + "\xF4\x90\x80\x80\n",
                "t.csv:2:1: not UTF-8: byte 0xF4 at offset 60 begins a value above U+10FFFF, "
                "not a valid UTF-8 sequence (links files are UTF-8)"},
        BadCase{"LeadOfAValueFarAboveTheLastCodePoint", kFive + "\xF5\x80\x80\x80\n",
                "t.csv:2:1: not UTF-8: byte 0xF5 at offset 60 begins a value above U+10FFFF, "
                "not a valid UTF-8 sequence (links files are UTF-8)"},
        // A lead cut short, or a byte that leads nothing, is only not valid.
        BadCase{"LeadOfASurrogateCutShort", kFive + "\xED\n",
                "t.csv:2:1: not UTF-8: byte 0xED at offset 60 does not begin a valid UTF-8 "
                "sequence (links files are UTF-8)"},
        BadCase{"StrayContinuation", kFive + "\x80\x80\n",
                "t.csv:2:1: not UTF-8: byte 0x80 at offset 60 does not begin a valid UTF-8 "
                "sequence (links files are UTF-8)"},
        BadCase{"LoneCrsCountAsLines",
                "Pointing document,Pointed document,Link type,Status,"
                "Element\r\ra,b,c,d,e\ra,b\"c,d,e\r",
                "t.csv:4:4: quote inside a field without quotes (put the whole field in quotes "
                "and double the quote)"},
        BadCase{"LoneCrInQuotesCountsAsALine", kFive + "\"x\ry\",b,c\r",
                "t.csv:2: the row has 3 fields, the header has 5"},
        BadCase{"Utf16LittleEndianWithItsMark", std::string("\xFF\xFEP\0o\0i\0", 8) + "n\0t\0",
                "t.csv: the file looks like UTF-16 (it starts with the UTF-16 byte-order mark FF "
                "FE): links files are UTF-8; save it as UTF-8"},
        BadCase{"Utf16BigEndianWithItsMark", std::string("\xFE\xFF\0P\0o", 6),
                "t.csv: the file looks like UTF-16 (it starts with the UTF-16 byte-order mark FE "
                "FF): links files are UTF-8; save it as UTF-8"},
        BadCase{"Utf16WithoutAMark", std::string("P\0o\0i\0n\0t\0i\0n\0g\0 \0d\0", 20),
                "t.csv: the file looks like UTF-16 (every other byte of its start is NUL): links "
                "files are UTF-8; save it as UTF-8"},
        BadCase{"TabSeparatedHeader",
                "Pointing document\tPointed document\tLink type\tStatus\tElement\n",
                "t.csv:1: the header row has 1 field; a links file has 5 columns: pointing "
                "document, pointed document, link type, status, element (their titles are "
                "separated by commas, not by tabs)"},
        // A byte-order mark not at byte 0 looks like nothing at all.
        BadCase{"ByteOrderMarkAfterABlankLine", "\n\xEF\xBB\xBF" + kFive,
                "t.csv:2: the first row is not the header row: its field 1 is "
                "\"\xEF\xBB\xBFPointing document\" (it holds the invisible character U+FEFF (a "
                "byte-order mark)), not \"Pointing document\"; a links file starts with the titles "
                "Pointing document, Pointed document, Link type, Status, Element, in that order "
                "(case and surrounding blanks aside)"},
        BadCase{"DoubledByteOrderMark", "\xEF\xBB\xBF\xEF\xBB\xBF" + kFive,
                "t.csv:1: the first row is not the header row: its field 1 is "
                "\"\xEF\xBB\xBFPointing document\" (it holds the invisible character U+FEFF (a "
                "byte-order mark)), not \"Pointing document\"; a links file starts with the titles "
                "Pointing document, Pointed document, Link type, Status, Element, in that order "
                "(case and surrounding blanks aside)"},
        // A field is quoted in a message by its first 40 characters at most.
        BadCase{"HugeFirstFieldIsQuotedShort", std::string(100000, 'x') + ",b,c,d,e\n" + kFive,
                "t.csv:1: the first row is not the header row: its field 1 is \"" +
                    std::string(40, 'x') +
                    "…\", not \"Pointing document\"; a links file starts with the titles "
                    "Pointing document, Pointed document, Link type, Status, Element, in that "
                    "order (case and surrounding blanks aside)"},
        BadCase{"ControlsOfAFieldAreShownAsReplacements", "\x1b]0;x\x07,b,c,d,e\n",
                "t.csv:1: the first row is not the header row: its field 1 is "
                "\"\uFFFD]0;x\uFFFD\", not \"Pointing document\"; a links file starts with the "
                "titles Pointing document, Pointed document, Link type, Status, Element, in that "
                "order (case and surrounding blanks aside)"},
        BadCase{"NotUtf8InTheHeaderWinsOverItsFieldCount", "a\xFF\n",
                "t.csv:1:2: not UTF-8: byte 0xFF at offset 1 does not begin a valid UTF-8 "
                "sequence (links files are UTF-8)"},
        BadCase{"CutSequenceAtTheEnd", kFive + "ab\xE2\x82",
                "t.csv:2:3: not UTF-8: byte 0xE2 at offset 62 does not begin a valid UTF-8 "
                "sequence (links files are UTF-8)"}),
    NUVCaseName());

// A cell's text may be at most so many UTF-16 units long (an int's range;
// 8 here): a longer one is refused at the place where the field starts, on
// one thread or on several with small stretches, whatever its bytes.
TEST(CsvReader, CellLongerThanATextMayBeIsRefusedAtItsPlace) {
  // The rows stand apart from the header so that the loop below can put the same cell either right
  // after the header or behind 40 other rows.
  struct Case {
    const char* name;
    std::string rows;   // after the header
    std::string error;  // "" when read
  };
  // One character outside the basic plane: four bytes in UTF-8 and a surrogate pair in UTF-16, so
  // neither a count of bytes nor one of characters gives the right length.
  const std::string smile = "\xF0\x9F\x98\x80";  // two units
  // The length is that of the text as stored, not as written. Eight quotes inside a quoted field
  // count as four, so a, four quotes and bcd make 8 and pass. The quoted break counts as one unit:
  // 1+1+7 = 9 is refused. Four pairs and a z are 4*2+1 = 9. The column is where the field starts,
  // its opening quote included: after "a,b,c,d," that is 9.
  const std::vector<Case> cases{
      {"EightUnitsInSixteenBytes",
       "a,\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9,c,d,e\n", ""},
      {"EightUnitsOfFourPairs", "a,b,c,d," + smile + smile + smile + smile + "\n", ""},
      {"DoubledQuotesCountOnce", "a,\"a\"\"\"\"\"\"\"\"bcd\",c,d,e\n", ""},
      {"NineUnits", "a,abcdefghi,c,d,e\n",
       "t.csv:2:3: the field is 9 UTF-16 units long, longer than a text may be (8)"},
      {"NineUnitsOfPairs", "a,b,c,d," + smile + smile + smile + smile + "z\n",
       "t.csv:2:9: the field is 9 UTF-16 units long, longer than a text may be (8)"},
      {"QuotedOverALine", "a,b,c,d,e\na,\"x\nabcdefg\",c,d,e\n",
       "t.csv:3:3: the field is 9 UTF-16 units long, longer than a text may be (8)"},
      {"ControlsCountAsTheirReplacements", "\x01\x02\x03\x04\x05\x06\x07\x08\x0B,b,c,d,e\n",
       "t.csv:2:1: the field is 9 UTF-16 units long, longer than a text may be (8)"},
  };
  for (const Case& c : cases) {
    // One thread and three must agree on the result and on the exact message, so the outcome may
    // not depend on how the text is divided.
    for (const unsigned threads : {1u, 3u}) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(threads) + " threads");
      // Rows before and after it, so that small stretches put it in a
      // worker's chunk.
      std::string rows;
      // Each filler row is 10 bytes long, 400 in all, which is many times the stretch of 16 bytes
      // set below.
      for (int k = 0; k < 40; ++k) rows += "p,q,r,s,t\n";
      const std::string bytes = kHeader + c.rows + rows;
      const std::string late = kHeader + rows + c.rows;
      NUVLinksTable table;
      NUVLinksCsvReader reader;
      // The limit holds for the cells of links, not for the titles: "Pointing document" has 17
      // units, and yet the cases with 8 units are read.
      reader.SetMaxTextUnits(8);
      reader.SetThreadCount(threads);
      reader.SetStretchBytes(threads == 1 ? 0 : 16);
      const std::optional<NUVLinksError> error = reader.ReadText(bytes, "t.csv", table);
      EXPECT_EQ(error ? error->ToString() : std::string(), c.error);
      // The same reader and table are used again right after a possible error, so nothing of the
      // first read may leak into the second.
      const std::optional<NUVLinksError> lateError = reader.ReadText(late, "t.csv", table);
      EXPECT_EQ(lateError.has_value(), !c.error.empty()) << "the same cell after 40 rows";
      if (lateError && error) {
        EXPECT_EQ(lateError->Column, error->Column);
      }
    }
  }
}

// Compares the addresses of the texts, not their characters: equal cells of a column must point to
// one buffer. This keeps the memory of a large file down, and a reader that made a copy for each
// cell would still pass every test of the contents.
TEST(CsvReader, RepeatedTextsShareOneBuffer) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_EQ(reader.ReadText(std::string(kHeader) + "Doc,B,,OK,E1\nDoc,C,,OK,E2\n\"Doc\",D,,OK,E3\n",
                            "t.csv", table),
            std::nullopt);
  EXPECT_EQ(table.GetCell(1, 1).Data(), table.GetCell(2, 1).Data());
  // Row 3 writes Doc in quotes; it is the text after unquoting that is shared.
  EXPECT_EQ(table.GetCell(1, 1).Data(), table.GetCell(3, 1).Data()) << "quoted or not";
  EXPECT_EQ(table.GetCell(1, 4).Data(), table.GetCell(3, 4).Data());
}

TEST(CsvReader, ColumnOfThousandsOfRepeatedValuesSharesThem) {
  // A pointed document per link, 5,000 of them in turn, the first 5,000
  // links all different: the texts are shared once they repeat, while a
  // column of distinct elements is not looked up for ever.
  constexpr int kDocuments = 5000;
  std::string text = kHeader;
  // Makes 15,000 rows. Part 0 to Part 4999 come round three times, while each element, E0 to
  // E14999, occurs once.
  for (int i = 0; i < 3 * kDocuments; ++i) {
    text += "Doc,Part " + std::to_string(i % kDocuments) + ",,OK,E" + std::to_string(i) + "\n";
  }
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_EQ(reader.ReadText(text, "t.csv", table), std::nullopt);
  // Row r holds part (r - 1) % 5000, so row 1 has the same text as rows 5001 and 10001. The last
  // row of the first round is tried too, as its text repeats no sooner than the others.
  for (int row : {1, 4097, kDocuments}) {
    EXPECT_EQ(table.GetCell(row, 2).Data(), table.GetCell(row + kDocuments, 2).Data()) << row;
    EXPECT_EQ(table.GetCell(row, 2).Data(), table.GetCell(row + 2 * kDocuments, 2).Data()) << row;
  }
}

// A column's width is the larger of its title and its widest cell. The first cell has 33 code
// points but 38 bytes in UTF-8, five of its letters being accented, so counting bytes would give a
// column that is too wide.
TEST(CsvReader, ColumnsAreAsWideAsTheirWidestText) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_EQ(reader.ReadText(std::string(kHeader) + "Élément à désignation très longue,B,,OK,x\n",
                            "t.csv", table),
            std::nullopt);
  EXPECT_EQ(table.GetWidth(1), 33) << "code points, not bytes";
  // Column 3 has no text in its cells, which leaves the nine characters of "Link type".
  EXPECT_EQ(table.GetWidth(3), 9) << "the title counts";
}

// Widths count the places a text takes on the screen, which differ from its code points both ways:
// East Asian characters and emoji take two, combining marks none.
TEST(CsvReader, WidthsAreDisplayColumns) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  // Each cell is wider than its column's title, so that the cell sets the width.
  const std::string accented = "e\u0301cran e\u0301cran e\u0301cran e\u0301cran";
  std::string tools;
  // Eight emoji of two places each give the 16 expected for column 5, against 7 for its title.
  for (int i = 0; i < 8; ++i) tools += "\U0001F527";
  ASSERT_EQ(reader.ReadText(std::string(kHeader) + "設計図設計図設計図設計図.part," + accented +
                                ",,OK," + tools + "\n",
                            "t.csv", table),
            std::nullopt);
  // Twelve wide characters take 24 places and ".part" takes 5, together 29.
  EXPECT_EQ(table.GetWidth(1), 29) << "a wide character takes two columns";
  // Four words of five letters and three blanks make 23. Counting each combining accent as a place
  // of its own would give 27.
  EXPECT_EQ(table.GetWidth(2), 23) << "a combining mark none";
  EXPECT_EQ(table.GetWidth(5), 16);
}

// Blank lines are skipped, and the room made for the rows in advance is a
// guess that never asks for more memory than the file itself has bytes.
TEST(CsvReader, BlankLinesDoNotAmplifyTheRoomMadeForRows) {
  // The middle is 1,048,576 line breaks, so a guess of one row for each line would make room for
  // over a million rows where the file has one.
  const std::string bytes = std::string(kHeader) + std::string(1 << 20, '\n') + "A,B,T,OK,E\n";
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_EQ(reader.ReadText(bytes, "blank.csv", table), std::nullopt);
  EXPECT_EQ(table.GetRowCount(), 1);
  // The room is turned into bytes to be compared with the file's size: the capacity in rows times
  // the size of one row in the table.
  const std::size_t reserved = table.GetRowCapacity() * NUVLinksTable::kRowBytes;
  EXPECT_LE(reserved, bytes.size()) << table.GetRowCapacity() << " rows";
}

// The counterpart of the blank-line test: where the lines do hold rows, the bound may not be
// replaced by a generous guess. The file has 1,000 rows and the header, so one row for each line
// allows 1,001. A vector left to grow by doubling would typically end above that, at 1,024.
TEST(CsvReader, RoomForTheRowsOfAnOrdinaryFileIsMadeAtOnce) {
  std::string bytes = kHeader;
  for (int r = 0; r < 1000; ++r) {
    bytes += "Engine.product,Cylinder head.part,Assembly,OK,Valve seat." + std::to_string(r) + "\n";
  }
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_EQ(reader.ReadText(bytes, "links.csv", table), std::nullopt);
  EXPECT_EQ(table.GetRowCount(), 1000);
  EXPECT_LE(table.GetRowCapacity(), 1001u) << "one row a line, no more";
}

// Gives each test a folder of its own for real files. The random number keeps test programs that
// run side by side apart, and the test's name tells whose folder it is if one is left behind.
// TearDown removes the folder with all that the test put in it, including a FIFO.
class CsvFile : public ::testing::Test {
 protected:
  void SetUp() override {
    _Folder = std::filesystem::temp_directory_path() /
              ("nuv-csv-" + std::to_string(std::random_device()()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_Folder);
  }
  void TearDown() override { std::filesystem::remove_all(_Folder); }

  // Writes a file into the test's folder and returns its path. An existing file of that name is
  // replaced, which the tests that write the same name in a loop rely on. The mode is binary
  // because text mode on Windows would turn each line break into two bytes and spoil the sizes and
  // line endings under test.
  std::string Write(const char* iName, const std::string& iBytes) {
    const std::string path = (_Folder / iName).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(iBytes.data(), 1, iBytes.size(), file);
    std::fclose(file);
    return path;
  }

  std::filesystem::path _Folder;
};

// The last row ends in a comma, so its element is empty; the row still has five fields and counts.
TEST_F(CsvFile, ReadsAFileWhole) {
  const std::string path = Write("links.csv", std::string(kHeader) + "A,B,T,OK,E\nC,D,,Broken,\n");
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_EQ(reader.ReadFile(path, table), std::nullopt);
  EXPECT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.GetCell(2, 4).ConvertToUTF8(), "Broken");
}

// The end of the message is the system's own text for a missing file, so the reader must pass the
// reason on rather than give one of its own.
TEST_F(CsvFile, MissingFileIsNamed) {
  const std::string path = (_Folder / "absent.csv").string();
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_EQ(reader.ReadFile(path, table),
            ErrorOfText(path, path + ": cannot open the file: No such file or directory"));
}

// A folder counts as a file that cannot be read, not as one that cannot be opened, although fopen
// on Windows does refuse it: NUVRegularFile::Open asks for a directory first and so has a reason
// to give.
TEST_F(CsvFile, FolderIsNotAFile) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_EQ(reader.ReadFile(_Folder.string(), table),
            ErrorOfText(_Folder.string(),
                        _Folder.string() + ": cannot read the file: it is a directory"));
}

// What stands in place of a links file and is not one: refused with its
// name, never read (a device does not end, a FIFO may never be written).
constexpr const char* kNotRegular =
    ": cannot read the file: it is not a regular file (a device, a FIFO or a socket)";

// On POSIX systems a plain open of a FIFO for reading waits until some program opens it for
// writing. Nothing does so here, so a reader that opened it that way would hang the test rather
// than fail it.
TEST_F(CsvFile, FifoIsRefusedWithoutWaitingForAWriter) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no FIFOs in its file system";
#else
  const std::string path = (_Folder / "links.csv").string();
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_EQ(reader.ReadFile(path, table), ErrorOfText(path, path + kNotRegular));
#endif
}

// Both devices can be opened like files, so the refusal has to come from the status of what was
// opened. /dev/zero would go on giving bytes without end; NUL gives none and would otherwise pass
// for an empty file.
TEST_F(CsvFile, DeviceIsRefused) {
#if defined(_WIN32)
  const std::string device = "NUL";
#else
  const std::string device = "/dev/zero";
#endif
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_EQ(reader.ReadFile(device, table), ErrorOfText(device, device + kNotRegular));
}

TEST_F(CsvFile, FileLargerThanTheLimitIsRefusedAndOneAtTheLimitRead) {
  const std::string text = std::string(kHeader) + "A,B,T,OK,E\n";
  const std::string path = Write("links.csv", text);
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  // The limit is inclusive. The text is 60 + 11 = 71 bytes long: with a limit of 71 it is read,
  // with 70 it is refused as "larger than 70 bytes".
  reader.SetMaxFileBytes(text.size());
  EXPECT_EQ(reader.ReadFile(path, table), std::nullopt);
  reader.SetMaxFileBytes(text.size() - 1);
  EXPECT_EQ(reader.ReadFile(path, table),
            ErrorOfText(path, path + ": cannot read the file: it is larger than " +
                                  std::to_string(text.size() - 1) + " bytes"));
  // The table held one row from the first read, so this also shows that a refused file empties a
  // table that was in use.
  EXPECT_EQ(table.GetRowCount(), 0);
}

TEST_F(CsvFile, TheLimitIsOneGiB) {
  // 2 to the power 30 is 1,073,741,824 bytes, the same as the 1024 MiB in the message below.
  EXPECT_EQ(NUVLinksCsvReader::kMaxFileBytes, std::uint64_t{1} << 30);
#if defined(_WIN32)
  GTEST_SKIP() << "a file past the limit would be written whole: no sparse files under Wine";
#else
  // A sparse file one byte past the limit: refused before a byte is read.
  const std::string path = Write("huge.csv", "");
  // Extends the empty file without writing its contents; file systems with sparse files set aside
  // no room for the gap, so the test stays quick and takes next to no disk space.
  std::filesystem::resize_file(path, NUVLinksCsvReader::kMaxFileBytes + 1);
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_EQ(reader.ReadFile(path, table),
            ErrorOfText(path, path + ": cannot read the file: it is larger than 1024 MiB"));
#endif
}

// A file that another program writes while it is read: cut short, grown,
// or rewritten to the same size. Its rows would be rows it never held.
TEST_F(CsvFile, FileThatChangesWhileItIsReadIsRefused) {
  // Two hundred rows give each kind of change a file with contents to cut, extend or rewrite.
  std::string text = kHeader;
  for (int r = 0; r < 200; ++r)
    text += "Engine.product,Bolt.part,,OK,Element " + std::to_string(r) + "\n";
  for (const NUVFileChange& change : NUVFileChanges()) {
    // The file is written afresh in each round, because the change before it has left it altered.
    const std::string path = Write("links.csv", text);
    NUVLinksTable table;
    NUVLinksCsvReader reader;
    bool changed = false;
    // The change is made from inside the read, through the reader's own hook, so the test does not
    // depend on the timing of a second thread. The flag stays false if the hook is not called or
    // the change fails, and the ASSERT below then tells this apart from a change the reader
    // missed.
    reader.SetWhileReading([&] { changed = change.change(path); });
    const std::optional<NUVLinksError> error = reader.ReadFile(path, table);
    ASSERT_TRUE(changed) << change.name << ": the test could not change the file";
    EXPECT_EQ(error, ErrorOfText(path, path + ": the file changed while it was read"))
        << change.name;
    EXPECT_EQ(table.GetRowCount(), 0);
  }
}

TEST_F(CsvFile, ErrorNamesTheFileAsGiven) {
  const std::string path = Write("bad.csv", kFive + "a,b\n");
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_EQ(reader.ReadFile(path, table),
            ErrorOfText(path, path + ":2: the row has 2 fields, the header has 5"));
}

// Cancelled from another thread's view (here the progress listener, which
// hears each chunk taken): the read stops, fails and keeps nothing.
TEST(CsvReader, CancelStopsTheReadAndKeepsNothing) {
  // The rows come to about 469,000 bytes, over a hundred stretches of 4096 bytes, so plenty is
  // left to read when the cancel comes after the second chunk.
  std::string bytes = kHeader;
  for (int r = 0; r < 20000; ++r) bytes += "Doc,B,,OK,Element " + std::to_string(r) + "\n";
  // Atomic because the listener sets it while the reader's threads look at it. It is declared
  // before the reader, which keeps only its address, and so outlives it.
  std::atomic<bool> cancel{false};
  NUVLinksProgress progress(std::string(), nullptr);
  int chunksTaken = 0;
  progress.SetListener([&](const char* iStep, std::size_t, std::size_t) {
    // The step is compared first, so calls for other steps do not count as chunks. The cancel is
    // set at exactly the second chunk, and the counter goes on counting after it, which is what
    // lets the last check notice a third.
    if (std::string(iStep) == "reading" && ++chunksTaken == 2) cancel = true;
  });
  NUVLinksCsvReader reader(&progress);
  reader.SetStretchBytes(4096);
  reader.SetThreadCount(3);
  reader.SetCancelFlag(&cancel);
  NUVLinksTable table;
  EXPECT_EQ(reader.ReadText(bytes, "t.csv", table),
            ErrorOfText("t.csv", "t.csv: reading was cancelled"));
  EXPECT_EQ(table.GetRowCount(), 0);
  EXPECT_EQ(chunksTaken, 2) << "no chunk is taken after the cancel";
}

// A cancel that comes at any moment ends the read: here before it begins,
// and with the workers stopped at the first chunk they look at.
TEST(CsvReader, CancelBeforeTheRowsEndsTheReadAtOnce) {
  std::string bytes = kHeader;
  for (int r = 0; r < 5000; ++r) bytes += "Doc,B,,OK,Element " + std::to_string(r) + "\n";
  std::atomic<bool> cancel{false};
  NUVLinksProgress progress(std::string(), nullptr);
  // This step comes before the rows are taken, so the flag is already set when the reading of the
  // rows would begin. The listener belongs to the progress object, which both rounds of the loop
  // share.
  progress.SetListener([&](const char* iStep, std::size_t, std::size_t) {
    if (std::string(iStep) == "checking the text") cancel = true;
  });
  // One thread and four take the cancel on different paths, and both must end with the same error
  // and an empty table.
  for (unsigned threads : {1u, 4u}) {
    // The round before has left the flag set; without the reset, the second round would start out
    // cancelled and not test the step.
    cancel = false;
    NUVLinksCsvReader reader(&progress);
    reader.SetStretchBytes(1024);
    reader.SetThreadCount(threads);
    reader.SetCancelFlag(&cancel);
    NUVLinksTable table;
    EXPECT_EQ(reader.ReadText(bytes, "t.csv", table),
              ErrorOfText("t.csv", "t.csv: reading was cancelled"));
    EXPECT_EQ(table.GetRowCount(), 0);
  }
}

#if defined(__linux__)
// The reader's threads are those the process may run on (taskset, cgroups),
// not every processor of the machine.
TEST(CsvReader, ThreadsFollowTheCpuAffinity) {
  // Holds the affinity found at the start, which is put back below, since the tests that follow
  // run on the same thread and would otherwise stay on one processor.
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  // Looks for a processor that is allowed now. Processor 0 may be outside the mask, for instance
  // in a container, and asking for it could fail. The search ends because a running thread has at
  // least one processor in its mask.
  int first = 0;
  while (!CPU_ISSET(first, &saved)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  // The value is only stored here and checked after the old mask is back, so that a wrong count
  // cannot leave the process tied to one processor.
  const unsigned onOne = NUVLinksCsvReader::AvailableThreads();
  ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
  EXPECT_EQ(onOne, 1u);
  // The count is capped at eight: a mask of 4 processors gives 4 threads, one of 16 gives 8.
  EXPECT_EQ(NUVLinksCsvReader::AvailableThreads(),
            std::min(8u, static_cast<unsigned>(CPU_COUNT(&saved))));
}
#endif

}  // namespace
