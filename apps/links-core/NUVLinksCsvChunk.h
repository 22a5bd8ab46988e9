// NUVLinksCsvChunk: the rows of one stretch of a links file as plain data:
// views of their cell texts and where the stretch ends. It holds no object of
// the model, so that stretches may be parsed on worker threads; the reader
// makes the texts of the table from it on its own thread.
//
// NUVLinksCsvParser is the RFC 4180 parser behind it: it reads the header
// row, then rows from any place where a row starts, up to a limit.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "NUVLinksTable.h"

struct NUVLinksCsvChunk {
  static constexpr int kColumnCount = NUVLinksTable::kColumnCount;

  // The distinct texts of each column, by first use; entry 0 is the empty
  // text. A view lies in the file's bytes or in Rewritten.
  std::array<std::vector<std::string_view>, kColumnCount> Texts;
  // kColumnCount entries a row: the index of each cell's text in Texts.
  std::vector<std::uint32_t> Cells;
  // Texts that differ from their bytes in the file (doubled quotes, control
  // characters); a deque, so that the views of its strings stay valid.
  std::deque<std::string> Rewritten;

  // Where parsing stopped: after the last row read (or at the error), with
  // the number of that line (from 1) and where it starts.
  const char* End = nullptr;
  int EndLine = 1;
  const char* EndLineStart = nullptr;
  bool Failed = false;
  std::string Error;  // "name:line[:column]: ..." when Failed

  std::size_t RowCount() const noexcept { return Cells.size() / kColumnCount; }
};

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
  // and empty lines first): one row of the kColumnCount known titles (see
  // NUVLinksTable::IsKnownTitle) in the chunk.
  bool ReadHeader();
  // Rows, empty lines skipped one by one, until the place reached is at or
  // past iLimit (or the end). Gives up, false without an error, when iStop
  // becomes true (checked now and then).
  bool ReadRows(const char* iLimit, const std::atomic<bool>* iStop = nullptr);

 private:
  struct Field;

  bool Fail(std::string iMessage);
  void Finish();
  std::string Where(const char* iAt, int iLine, const char* iLineStart) const;
  std::string Where(const char* iAt) const { return Where(iAt, _Line, _LineStart); }
  void NewLine(const char* iNewline);
  bool SkipEmptyLine();
  bool ReadRecord(int& oCount);
  bool ReadPlain(Field& oField);
  bool ReadQuoted(Field& oField);
  std::uint32_t TextOf(const Field& iField, int iColumn);
  void AppendCleaned(std::string_view iBytes);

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
  std::string _Scratch;
  std::array<std::uint32_t, NUVLinksCsvChunk::kColumnCount> _Row{};
};
