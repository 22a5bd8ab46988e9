// NUVLinksCsvReader: reads a links file, CSV as RFC 4180 describes it, into a
// NUVLinksTable. The file is read in one go, checked to be UTF-8 and parsed
// in stretches on several threads into plain data; then every distinct cell
// text of a column becomes one NUVUnicodeString of the table, however many
// cells repeat it, made on those threads too.
//
// The format: a header row with the five column titles, then one row per
// link with five fields. Fields are separated by commas and rows by CRLF, LF
// or a CR alone; a field in double quotes may hold commas, quotes (doubled)
// and line breaks. Empty lines are skipped; a UTF-8 byte-order mark is allowed. A
// control character in a field (a line break, a tab, an escape) would act on
// the terminal that shows it: line breaks and tabs become spaces, the others
// U+FFFD, and so do the bidirectional controls (U+061C, U+200E, U+200F,
// U+202A..U+202E, U+2066..U+2069), which could make a name read as another.
//
// Only a regular file is read, of at most kMaxFileBytes bytes (1 GiB): a
// device, a FIFO or a larger file is refused with its name, and so is a file
// that changes while it is read.
//
// Memory: the header row is checked before anything is made of the rest, so
// that a file that is not a links file costs its own size. A links file
// costs at most 5 times its size at the peak (the file, and its texts in
// UTF-16; a text of control characters is made without an UTF-8 copy in
// between), plus the table's cells, 20 bytes a row, and a text of its own
// (about 32 bytes, and 8 more for its place in the table) for each distinct
// cell.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "NUVLinksError.h"
#include "NUVUnicodeString.h"

class NUVLinksProgress;
class NUVLinksTable;

class NUVLinksCsvReader {
 public:
  // iProgress is borrowed and may be null; it hears how far reading is.
  explicit NUVLinksCsvReader(NUVLinksProgress* iProgress = nullptr) : _Progress(iProgress) {}

  // The largest links file that ReadFile reads.
  static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 30;
  // Another limit (the programs' --max-size, tests).
  void SetMaxFileBytes(std::uint64_t iBytes) noexcept { _MaxFileBytes = iBytes; }
  // A cell's text is at most NUVUnicodeString::kMaxLength UTF-16 units long
  // (a text's length is an int): a longer cell, possible in a file above
  // 2 GiB, is refused at its place. Tests set a lower limit.
  void SetMaxTextUnits(std::size_t iUnits) noexcept { _MaxTextUnits = iUnits; }
  // The file is checked and parsed in stretches of about iBytes bytes (cut
  // after a line break; 0: StretchBytesFor), on up to iThreads threads (0:
  // AvailableThreads()). The rows and the errors are the same for any
  // choice; tests choose small stretches.
  void SetStretchBytes(std::size_t iBytes) noexcept { _StretchBytes = iBytes; }
  // The reader's own stretches for iBytes bytes of rows on iThreads threads:
  // four a thread, of 1 to 4 MiB, but for the last iThreads MiB, read in
  // stretches of 1 MiB. The caller's thread numbers the texts of
  // each stretch in turn, and a column's texts that every stretch repeats
  // (the pointed documents) are numbered once a stretch: longer stretches
  // number them fewer times, while four a thread keep the threads busy to
  // the end.
  static std::size_t StretchBytesFor(std::size_t iBytes, unsigned iThreads);
  void SetThreadCount(unsigned iThreads) noexcept { _Threads = iThreads; }
  // The processors that this process may run on (its CPU affinity), at most 8.
  static unsigned AvailableThreads();
  // iCancel (borrowed, may be null) stops a read when it becomes true, from
  // any thread: the workers stop at their next rows, the read fails with
  // "NAME: reading was cancelled", and its memory is given back.
  void SetCancelFlag(const std::atomic<bool>* iCancel) noexcept { _Cancel = iCancel; }
  // For tests: called by ReadFile once the file's size is taken, before its
  // bytes are read.
  void SetWhileReading(std::function<void()> iCall) { _WhileReading = std::move(iCall); }

  // Reads the file iPath into oTable, which it replaces. On bad input, the
  // error: the file, the line and column where known, and why (its
  // ToString: "links.csv:7: ..."); oTable is then left empty.
  [[nodiscard]] std::optional<NUVLinksError> ReadFile(const std::string& iPath,
                                                      NUVLinksTable& oTable);
  // The same for bytes already in memory; iName stands for the file in the
  // errors.
  [[nodiscard]] std::optional<NUVLinksError> ReadText(std::string_view iBytes,
                                                      const std::string& iName,
                                                      NUVLinksTable& oTable);

 private:
  NUVLinksProgress* _Progress;  // borrowed, may be null
  std::uint64_t _MaxFileBytes = kMaxFileBytes;
  std::size_t _MaxTextUnits = NUVUnicodeString::kMaxLength;
  std::size_t _StretchBytes = 0;
  unsigned _Threads = 0;
  const std::atomic<bool>* _Cancel = nullptr;  // borrowed
  std::function<void()> _WhileReading;
};
