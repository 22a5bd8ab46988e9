// Tests of the links-file reader: RFC 4180 fields, the header, shared texts,
// and every kind of bad input with its message.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "NUVCaseName.h"
#include "NUVLinksCsvReader.h"
#include "NUVLinksTable.h"

namespace {

constexpr const char* kHeader = "Pointing document,Pointed document,Link type,Status,Element\n";

// The rows of a table as UTF-8 texts.
std::vector<std::vector<std::string>> RowsOf(const NUVLinksTable& iTable) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r <= iTable.GetRowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
      row.push_back(iTable.GetCell(r, c).ConvertToUTF8());
    }
    rows.push_back(row);
  }
  return rows;
}

struct GoodCase {
  const char* name;
  std::string bytes;
  std::vector<std::vector<std::string>> rows;
  friend void PrintTo(const GoodCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class GoodInput : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodInput, ReadsTheRowsAsWritten) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_TRUE(reader.ReadText(GetParam().bytes, "t.csv", table)) << reader.GetError();
  EXPECT_EQ(RowsOf(table), GetParam().rows);
  EXPECT_EQ(table.GetTitle(4).ConvertToUTF8(), "Status");
}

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
        GoodCase{"NonAsciiText",
                 std::string(kHeader) + "Pompe à huile,Ζεύγος,,OK,Ø80\n",
                 {{"Pompe à huile", "Ζεύγος", "", "OK", "Ø80"}}}),
    NUVCaseName());

struct BadCase {
  const char* name;
  std::string bytes;
  std::string message;
  friend void PrintTo(const BadCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, IsRefusedWithItsPlace) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_FALSE(reader.ReadText(GetParam().bytes, "t.csv", table));
  EXPECT_EQ(reader.GetError(), GetParam().message);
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
                "t.csv:2:1: not UTF-8: byte 0xC0 at offset 60 does not begin a valid UTF-8 "
                "sequence (links files are UTF-8)"},
        BadCase{"Surrogate", kFive + "\xED\xA0\x80\n",
                "t.csv:2:1: not UTF-8: byte 0xED at offset 60 does not begin a valid UTF-8 "
                "sequence (links files are UTF-8)"},
        BadCase{"CutSequenceAtTheEnd", kFive + "ab\xE2\x82",
                "t.csv:2:3: not UTF-8: byte 0xE2 at offset 62 does not begin a valid UTF-8 "
                "sequence (links files are UTF-8)"}),
    NUVCaseName());

TEST(CsvReader, RepeatedTextsShareOneBuffer) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_TRUE(reader.ReadText(
      std::string(kHeader) + "Doc,B,,OK,E1\nDoc,C,,OK,E2\n\"Doc\",D,,OK,E3\n", "t.csv", table));
  EXPECT_EQ(table.GetCell(1, 1).Data(), table.GetCell(2, 1).Data());
  EXPECT_EQ(table.GetCell(1, 1).Data(), table.GetCell(3, 1).Data()) << "quoted or not";
  EXPECT_EQ(table.GetCell(1, 4).Data(), table.GetCell(3, 4).Data());
}

TEST(CsvReader, ColumnOfThousandsOfRepeatedValuesSharesThem) {
  // A pointed document per link, 5,000 of them in turn, the first 5,000
  // links all different: the texts are shared once they repeat, while a
  // column of distinct elements is not looked up for ever.
  constexpr int kDocuments = 5000;
  std::string text = kHeader;
  for (int i = 0; i < 3 * kDocuments; ++i) {
    text += "Doc,Part " + std::to_string(i % kDocuments) + ",,OK,E" + std::to_string(i) + "\n";
  }
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_TRUE(reader.ReadText(text, "t.csv", table));
  for (int row : {1, 4097, kDocuments}) {
    EXPECT_EQ(table.GetCell(row, 2).Data(), table.GetCell(row + kDocuments, 2).Data()) << row;
    EXPECT_EQ(table.GetCell(row, 2).Data(), table.GetCell(row + 2 * kDocuments, 2).Data()) << row;
  }
}

TEST(CsvReader, ColumnsAreAsWideAsTheirWidestText) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_TRUE(reader.ReadText(std::string(kHeader) + "Élément à désignation très longue,B,,OK,x\n",
                              "t.csv", table));
  EXPECT_EQ(table.GetWidth(1), 33) << "code points, not bytes";
  EXPECT_EQ(table.GetWidth(3), 9) << "the title counts";
}

TEST(CsvReader, WidthsAreDisplayColumns) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  // Each cell is wider than its column's title, so that the cell sets the width.
  const std::string accented = "e\u0301cran e\u0301cran e\u0301cran e\u0301cran";
  std::string tools;
  for (int i = 0; i < 8; ++i) tools += "\U0001F527";
  ASSERT_TRUE(reader.ReadText(
      std::string(kHeader) + "設計図設計図設計図設計図.part," + accented + ",,OK," + tools + "\n",
      "t.csv", table))
      << reader.GetError();
  EXPECT_EQ(table.GetWidth(1), 29) << "a wide character takes two columns";
  EXPECT_EQ(table.GetWidth(2), 23) << "a combining mark none";
  EXPECT_EQ(table.GetWidth(5), 16);
}

// Blank lines are skipped, and the room made for the rows in advance is a
// guess that never asks for more memory than the file itself has bytes.
TEST(CsvReader, BlankLinesDoNotAmplifyTheRoomMadeForRows) {
  const std::string bytes = std::string(kHeader) + std::string(1 << 20, '\n') + "A,B,T,OK,E\n";
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_TRUE(reader.ReadText(bytes, "blank.csv", table)) << reader.GetError();
  EXPECT_EQ(table.GetRowCount(), 1);
  const std::size_t reserved =
      table.GetRowCapacity() * NUVLinksTable::kColumnCount * sizeof(NUVUnicodeString);
  EXPECT_LE(reserved, bytes.size()) << table.GetRowCapacity() << " rows";
}

TEST(CsvReader, RoomForTheRowsOfAnOrdinaryFileIsMadeAtOnce) {
  std::string bytes = kHeader;
  for (int r = 0; r < 1000; ++r) {
    bytes += "Engine.product,Cylinder head.part,Assembly,OK,Valve seat." + std::to_string(r) + "\n";
  }
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_TRUE(reader.ReadText(bytes, "links.csv", table)) << reader.GetError();
  EXPECT_EQ(table.GetRowCount(), 1000);
  EXPECT_LE(table.GetRowCapacity(), 1001u) << "one row a line, no more";
}

class CsvFile : public ::testing::Test {
 protected:
  void SetUp() override {
    _Folder = std::filesystem::temp_directory_path() /
              ("nuv-csv-" + std::to_string(std::random_device()()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_Folder);
  }
  void TearDown() override { std::filesystem::remove_all(_Folder); }

  std::string Write(const char* iName, const std::string& iBytes) {
    const std::string path = (_Folder / iName).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(iBytes.data(), 1, iBytes.size(), file);
    std::fclose(file);
    return path;
  }

  std::filesystem::path _Folder;
};

TEST_F(CsvFile, ReadsAFileWhole) {
  const std::string path = Write("links.csv", std::string(kHeader) + "A,B,T,OK,E\nC,D,,Broken,\n");
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  ASSERT_TRUE(reader.ReadFile(path, table)) << reader.GetError();
  EXPECT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.GetCell(2, 4).ConvertToUTF8(), "Broken");
}

TEST_F(CsvFile, MissingFileIsNamed) {
  const std::string path = (_Folder / "absent.csv").string();
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_FALSE(reader.ReadFile(path, table));
  EXPECT_EQ(reader.GetError(), path + ": cannot open the file: No such file or directory");
}

TEST_F(CsvFile, FolderIsNotAFile) {
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_FALSE(reader.ReadFile(_Folder.string(), table));
  EXPECT_EQ(reader.GetError(), _Folder.string() + ": cannot read the file: it is a directory");
}

// What stands in place of a links file and is not one: refused with its
// name, never read (a device does not end, a FIFO may never be written).
constexpr const char* kNotRegular =
    ": cannot read the file: it is not a regular file (a device, a FIFO or a socket)";

TEST_F(CsvFile, FifoIsRefusedWithoutWaitingForAWriter) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no FIFOs in its file system";
#else
  const std::string path = (_Folder / "links.csv").string();
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_FALSE(reader.ReadFile(path, table));
  EXPECT_EQ(reader.GetError(), path + kNotRegular);
#endif
}

TEST_F(CsvFile, DeviceIsRefused) {
#if defined(_WIN32)
  const std::string device = "NUL";
#else
  const std::string device = "/dev/zero";
#endif
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_FALSE(reader.ReadFile(device, table));
  EXPECT_EQ(reader.GetError(), device + kNotRegular);
}

TEST_F(CsvFile, FileLargerThanTheLimitIsRefusedAndOneAtTheLimitRead) {
  const std::string text = std::string(kHeader) + "A,B,T,OK,E\n";
  const std::string path = Write("links.csv", text);
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  reader.SetMaxFileBytes(text.size());
  EXPECT_TRUE(reader.ReadFile(path, table)) << reader.GetError();
  reader.SetMaxFileBytes(text.size() - 1);
  EXPECT_FALSE(reader.ReadFile(path, table));
  EXPECT_EQ(reader.GetError(), path + ": cannot read the file: it is larger than " +
                                   std::to_string(text.size() - 1) + " bytes");
  EXPECT_EQ(table.GetRowCount(), 0);
}

TEST_F(CsvFile, TheLimitIsOneGiB) {
  EXPECT_EQ(NUVLinksCsvReader::kMaxFileBytes, std::uint64_t{1} << 30);
#if defined(_WIN32)
  GTEST_SKIP() << "a file past the limit would be written whole: no sparse files under Wine";
#else
  // A sparse file one byte past the limit: refused before a byte is read.
  const std::string path = Write("huge.csv", "");
  std::filesystem::resize_file(path, NUVLinksCsvReader::kMaxFileBytes + 1);
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_FALSE(reader.ReadFile(path, table));
  EXPECT_EQ(reader.GetError(), path + ": cannot read the file: it is larger than 1024 MiB");
#endif
}

TEST_F(CsvFile, ErrorNamesTheFileAsGiven) {
  const std::string path = Write("bad.csv", kFive + "a,b\n");
  NUVLinksTable table;
  NUVLinksCsvReader reader;
  EXPECT_FALSE(reader.ReadFile(path, table));
  EXPECT_EQ(reader.GetError(), path + ":2: the row has 2 fields, the header has 5");
}

}  // namespace
