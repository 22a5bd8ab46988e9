// NUVLinksCsvChunk: the rows of one stretch of a links file: views of their
// cell texts, the texts made from them and where the stretch ends. A worker
// thread parses a stretch and makes its texts; the chunk is handed over whole
// to the reader's thread once the worker is done with it, and no other thread
// touches it meanwhile.
//
// NUVLinksCsvParser is the RFC 4180 parser behind it: it reads the header
// row, then rows from any place where a row starts, up to a limit.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "NUVLinksError.h"
#include "NUVLinksTable.h"

struct NUVLinksCsvChunk {
  static constexpr int kColumnCount = NUVLinksTable::kColumnCount;

  // A cell's bytes in the file (inside its quotes, if any), and whether its
  // text differs from them (doubled quotes, control characters).
  struct Raw {
    std::string_view Bytes;
    bool Rewrite = false;
  };
  // The distinct cell bytes of each column, by first use; entry 0 is the
  // empty text.
  std::array<std::vector<Raw>, kColumnCount> Texts;
  // kColumnCount entries a row: the index of each cell's text in Texts.
  std::vector<std::uint32_t> Cells;
  // Made by MakeTexts: the text of each entry of Texts, and the widest of
  // each column in display columns.
  std::array<std::vector<NUVUnicodeString>, kColumnCount> Made;
  std::array<int, kColumnCount> Widest{};
  // How many cells of the chunk have each text of Made.
  std::array<std::vector<std::uint32_t>, kColumnCount> Uses;

  // Where parsing stopped: after the last row read (or at the error), with
  // the number of that line (from 1) and where it starts.
  const char* End = nullptr;
  int EndLine = 1;
  const char* EndLineStart = nullptr;
  bool Failed = false;
  NUVLinksError Error;  // the file, its line (and column) and why, when Failed

  std::size_t RowCount() const noexcept { return Cells.size() / kColumnCount; }
  // Makes Made, Widest and Uses from Texts and Cells.
  void MakeTexts();
  // Lets the plain data go (the texts made stay).
  void DropPlainData() noexcept;
};

// The text of a cell's bytes (checked to be UTF-8): a doubled quote stands
// for one when iRaw.Rewrite is set, line breaks and tabs become spaces and
// the other control characters U+FFFD. Made without a copy of the bytes in
// between, so that it takes no more than the text itself.
NUVUnicodeString NUVLinksCellText(const NUVLinksCsvChunk::Raw& iRaw);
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
  std::array<std::unordered_map<std::string_view, std::uint32_t>, NUVLinksCsvChunk::kColumnCount>
      _Seen;
  std::array<bool, NUVLinksCsvChunk::kColumnCount> _Sharing;
  std::array<std::size_t, NUVLinksCsvChunk::kColumnCount> _Asked{};
  std::array<std::uint32_t, NUVLinksCsvChunk::kColumnCount> _Row{};
  // While the header is read: its fields as they stand.
  bool _ReadingHeader = false;
  std::array<NUVLinksCsvChunk::Raw, NUVLinksCsvChunk::kColumnCount> _HeaderFields;
};
