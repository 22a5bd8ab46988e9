// NUVLinksCsvChunk: the rows of one stretch of a links file: the distinct
// bytes of each column's cells, the cells as their numbers, and where the
// stretch ends; then the texts of the table that the stretch is the first to
// hold.
//
// A chunk is handed between the reader's threads whole, under the workers'
// lock, and only one thread touches it at a time:
// 1. a worker parses the stretch into plain data (Texts, Cells), then hands
//    it to the reader's thread;
// 2. the reader's thread numbers its texts among those of the table and of
//    the chunks before (Numbers, FirstNew), without a text being made,
//    gives it its rows in the table when there is room (Into), and hands it
//    back;
// 3. a worker makes the texts new to the table (MakeTexts: Made, Widest) and
//    renumbers the cells, into the table's rows if it was given them, then
//    hands it to the reader's thread for good, which moves the rest into the
//    table.
//
// NUVLinksCsvParser is the RFC 4180 parser behind it: it reads the header
// row, then rows from any place where a row starts, up to a limit.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "NUVLinksError.h"
#include "NUVLinksTable.h"
#include "NUVLinksTextIndex.h"
#include "NUVUnicodeString.h"

struct NUVLinksCsvChunk {
  static constexpr int kColumnCount = NUVLinksTable::kColumnCount;
  using TextId = NUVLinksTable::TextId;

  // A cell's bytes in the file (inside its quotes, if any), whether its
  // text differs from them (doubled quotes, control characters), and the
  // hash of the bytes (NUVLinksBytesHash).
  struct Raw {
    std::string_view Bytes;
    bool Rewrite = false;
    std::uint32_t Hash = 0;
  };
  // The distinct cell bytes of each column, by first use; entry 0 is the
  // empty text.
  std::array<std::vector<Raw>, kColumnCount> Texts;
  // kColumnCount entries a row: the index of each cell's bytes in Texts;
  // after MakeTexts, the number of its text in the table.
  std::vector<TextId> Cells;
  // Step 2: the number in the table of each entry of Texts (0 for the empty
  // text). The texts of the numbers from FirstNew on are new to the table,
  // numbered in the order of their entries, column by column.
  std::array<std::vector<TextId>, kColumnCount> Numbers;
  TextId FirstNew = 0;
  // Step 2, when the table has room for them: the chunk's rows in the table
  // (NUVLinksTable::AppendUnsetRows), whose cells step 3 sets there rather
  // than in Cells; null otherwise.
  TextId* Into = nullptr;
  // Step 3: the new texts, from FirstNew on, and the widest of each column
  // among them in display columns.
  std::vector<NUVUnicodeString> Made;
  std::array<int, kColumnCount> Widest{};
  // Step 3: the highest number of a cell of the chunk.
  TextId Highest = 0;
  // Set when the read was cancelled before a step was done: the chunk holds
  // nothing that the table may take.
  bool Skipped = false;

  // The longest cell text, in UTF-16 units (a text's length is an int): a
  // longer cell is refused at its place.
  std::size_t MaxTextUnits = NUVUnicodeString::kMaxLength;

  // Where parsing stopped: after the last row read (or at the error), with
  // the number of that line (from 1) and where it starts.
  const char* End = nullptr;
  int EndLine = 1;
  const char* EndLineStart = nullptr;
  // Why the parse failed (the file, the line and column, the message); none
  // while it has not.
  std::optional<NUVLinksError> Error;

  std::size_t RowCount() const noexcept { return Cells.size() / kColumnCount; }
  // Step 3: makes Made and Widest from Texts and Numbers, and renumbers
  // Cells, into Into when it is set; then lets Texts and Numbers go (and
  // Cells, once in Into). False, with nothing made, when iCancel (may be
  // null) becomes true meanwhile.
  bool MakeTexts(const std::atomic<bool>* iCancel = nullptr);
};

// The text of a cell's bytes (checked to be UTF-8): a doubled quote stands
// for one when iRaw.Rewrite is set, line breaks and tabs become spaces and
// the other control characters U+FFFD. Made without a copy of the bytes in
// between, so that it takes no more than the text itself.
NUVUnicodeString NUVLinksCellText(const NUVLinksCsvChunk::Raw& iRaw);
// The length of that text in UTF-16 units.
std::size_t NUVLinksCellUnits(const NUVLinksCsvChunk::Raw& iRaw);
// The same text as UTF-8.
std::string NUVLinksCellUTF8(const NUVLinksCsvChunk::Raw& iRaw);

// The offset of the first byte of iBytes that does not begin a well-formed
// UTF-8 sequence (overlong forms, surrogates and values above U+10FFFF
// included), or kNoInvalidByte.
constexpr std::size_t kNoInvalidByte = static_cast<std::size_t>(-1);
std::size_t NUVLinksFirstInvalidUTF8(std::string_view iBytes);

class NUVLinksCsvParser {
 public:
  // Parses iBytes (checked to be UTF-8, borrowed) from iAt, which is on line
  // iLine starting at iLineStart, into oChunk. iName stands for the file in
  // the messages.
  NUVLinksCsvParser(std::string_view iBytes, const std::string& iName, const char* iAt, int iLine,
                    const char* iLineStart, NUVLinksCsvChunk& oChunk);

  // The header row at the start of the file (its optional byte-order mark
  // and empty lines first): kColumnCount fields, the known titles (see
  // NUVLinksTable::IsKnownTitle). Nothing is made of its fields' texts but
  // what the check needs, however long they are: a file that is not a links
  // file is refused at its first row. iBytes need not be UTF-8 here: the
  // caller checks the bytes up to the chunk's End before it trusts the
  // outcome.
  bool ReadHeader();
  // Rows, empty lines skipped one by one, until the place reached is at or
  // past iLimit (or the end). Gives up, false without an error, when iStop
  // or iCancel becomes true (checked now and then).
  bool ReadRows(const char* iLimit, const std::atomic<bool>* iStop = nullptr,
                const std::atomic<bool>* iCancel = nullptr);

 private:
  struct Field;

  bool Fail(NUVLinksError iError);
  // The error iMessage of the file at its line iLine (no column).
  NUVLinksError OnLine(int iLine, std::string iMessage) const;
  void Finish();
  NUVLinksError Where(const char* iAt, int iLine, const char* iLineStart,
                      std::string iMessage) const;
  NUVLinksError Where(const char* iAt, std::string iMessage) const {
    return Where(iAt, _Line, _LineStart, std::move(iMessage));
  }
  void NewLine(const char* iNewline);
  bool SkipEmptyLine();
  bool ReadRecord(int& oCount);
  bool ReadPlain(Field& oField);
  bool ReadQuoted(Field& oField);
  std::uint32_t TextOf(const Field& iField, int iColumn);
  bool IsLineBreak(const char* iAt) const noexcept;
  const char* SkipLineBreak(const char* iAt);

  std::string_view _Bytes;
  const std::string& _Name;
  const char* _At;
  const char* _End;
  const char* _LineStart;
  int _Line;
  NUVLinksCsvChunk& _Chunk;
  std::array<NUVLinksTextIndex, NUVLinksCsvChunk::kColumnCount> _Seen;
  std::array<bool, NUVLinksCsvChunk::kColumnCount> _Sharing;
  std::array<std::size_t, NUVLinksCsvChunk::kColumnCount> _Asked{};
  std::array<std::uint32_t, NUVLinksCsvChunk::kColumnCount> _Row{};
  // While the header is read: its fields as they stand.
  bool _ReadingHeader = false;
  std::array<NUVLinksCsvChunk::Raw, NUVLinksCsvChunk::kColumnCount> _HeaderFields;
};
