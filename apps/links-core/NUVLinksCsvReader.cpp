// Reading a links file: the whole file in memory; its header row, checked
// before anything else is made of the file; then, on worker threads, a
// UTF-8 check of its stretches and the parse of their rows into plain data
// (NUVLinksCsvChunk); on the caller's thread, once a worker hands a chunk
// over, the numbers of its texts in the table, one for each distinct text of
// a column across the chunks (no text is made or touched there); then, on
// the workers again, the texts new to the table and the chunk's rows as
// those numbers, set in the rows that the caller's thread gave the chunk in
// the table's room, if it had room; the caller's thread moves the rest
// into the table.
//
// The stretches are cut after line breaks, never between a CR and its LF. One that begins inside a
// field in quotes (an odd number of quotes before it) begins at the next line break outside quotes
// instead. Each stretch is parsed from its start to the first row that starts at or after the next
// stretch's start. A stretch parsed without error ends at a line break outside quotes, which is
// where the next one begins; should it ever end elsewhere, the rows from where it ended are parsed
// in one go. So the rows, and the first error with its place, are those of one parse from the
// start, whatever the cuts.
#include "NUVLinksCsvReader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#endif

#include "NUVFatalError.h"
#include "NUVLinksCsvChunk.h"
#include "NUVLinksNotUtf8.h"
#include "NUVLinksProgress.h"
#include "NUVLinksTable.h"
#include "NUVRegularFile.h"

namespace {

constexpr unsigned kMaxThreads = 8;

bool IsContinuation(unsigned char iByte) {
  return (iByte & 0xC0) == 0x80;
}

// Line (from 1) and column (in code points, from 1) of the byte at iOffset.
struct Place {
  int line;
  int column;
};

Place PlaceOf(std::string_view iBytes, std::size_t iOffset) {
  Place place{1, 1};
  for (std::size_t i = 0; i < iOffset && i < iBytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(iBytes[i]);
    const bool crAlone = byte == '\r' && (i + 1 == iBytes.size() || iBytes[i + 1] != '\n');
    if (byte == '\n' || crAlone) {
      ++place.line;
      place.column = 1;
    } else if (!IsContinuation(byte)) {
      ++place.column;
    }
  }
  return place;
}

// Runs iTask(0) .. iTask(iCount - 1) on up to iThreads threads, the caller's
// among them; each task is given to the first thread free. The first
// exception of a task is thrown again here, once every thread has ended.
template <class Task>
void RunTasks(std::size_t iCount, unsigned iThreads, const Task& iTask) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < iCount;) {
      try {
        iTask(k);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> threads;
  const std::size_t extra = std::min<std::size_t>(iThreads, iCount) - (iCount > 0 ? 1 : 0);
  try {
    for (std::size_t t = 0; t < extra; ++t) threads.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads: those made and this one do the tasks.
  }
  work();
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

// What the first pass tells of a stretch.
struct Stretch {
  const char* begin = nullptr;
  const char* end = nullptr;
  std::size_t invalid = kNoInvalidByte;  // offset in the file
  std::size_t newlines = 0;
  std::size_t quotes = 0;
};

// The numbers of one column's texts in the table, by their bytes, so that a
// text that the cells repeat across the chunks is made and kept once, as
// long as that pays (see the trial in NUVLinksCsvParser::TextOf). Plain
// data: the texts are made on the workers, once numbered.
class Interner {
 public:
  // The number of the text of iRaw's bytes: the one given to the same bytes
  // before, else iNext, kept from now on.
  NUVLinksTable::TextId Number(const NUVLinksCsvChunk::Raw& iRaw, NUVLinksTable::TextId iNext) {
    if (!_Sharing) return iNext;
    ++_Asked;
    const std::uint32_t found = _Numbers.FindOrAdd(iRaw.Bytes, iRaw.Hash, iNext);
    if (found != NUVLinksTextIndex::kNone) return found;
    if (++_Made >= kTrial && _Made * 2 > _Asked) {
      _Sharing = false;
      _Numbers.Clear();
    }
    return iNext;
  }

 private:
  // Long enough for a column of some thousands of values (the pointed
  // documents) whose first rows all differ; a chunk's texts come here
  // distinct, and a column of distinct texts costs 65,536 lookups.
  static constexpr std::size_t kTrial = 65536;

  bool _Sharing = true;
  std::size_t _Asked = 0;
  std::size_t _Made = 0;
  // Keys are views of the file's bytes, which outlive the interner.
  NUVLinksTextIndex _Numbers;
};

// Step 2 of a chunk (see NUVLinksCsvChunk): its texts numbered among those of
// the chunks before, the new ones from ioNext on. False when the numbers run
// out.
bool NumberTexts(NUVLinksCsvChunk& ioChunk,
                 std::array<Interner, NUVLinksTable::kColumnCount>& ioInterners,
                 NUVLinksTable::TextId& ioNext) {
  constexpr NUVLinksTable::TextId kLast = std::numeric_limits<NUVLinksTable::TextId>::max();
  ioChunk.FirstNew = ioNext;
  for (std::size_t k = 0; k < ioInterners.size(); ++k) {
    const std::vector<NUVLinksCsvChunk::Raw>& texts = ioChunk.Texts[k];
    std::vector<NUVLinksTable::TextId>& numbers = ioChunk.Numbers[k];
    numbers.resize(texts.size());
    if (numbers.empty()) continue;
    numbers[0] = 0;
    for (std::size_t i = 1; i < texts.size(); ++i) {
      if (ioNext == kLast) return false;
      numbers[i] = ioInterners[k].Number(texts[i], ioNext);
      if (numbers[i] == ioNext) ++ioNext;
    }
  }
  return true;
}

// The end of step 3: the chunk's new texts and its rows moved into ioTable.
void AppendChunk(NUVLinksCsvChunk& ioChunk, NUVLinksTable& ioTable) {
  if (ioTable.GetTextCount() != ioChunk.FirstNew) {
    NUVFatalError("NUVLinksCsvReader: the chunks' texts came out of order");
  }
  ioTable.AppendTexts(ioChunk.Made);
  if (!ioChunk.Into) {
    ioTable.AppendCells(ioChunk.Cells.data(), ioChunk.RowCount());
  } else if (ioChunk.Highest >= ioTable.GetTextCount()) {
    NUVFatalError("NUVLinksCsvReader: a cell names no text");
  }
  for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
    ioTable.NoteWidth(c, ioChunk.Widest[static_cast<std::size_t>(c - 1)]);
  }
}

// Lets the rows of iTable go when a read ends by an exception: some may not
// be set.
class UnsetRowsGuard {
 public:
  explicit UnsetRowsGuard(NUVLinksTable& iTable)
      : _Table(iTable), _Exceptions(std::uncaught_exceptions()) {}
  ~UnsetRowsGuard() {
    if (std::uncaught_exceptions() > _Exceptions) _Table.ClearRows();
  }
  UnsetRowsGuard(const UnsetRowsGuard&) = delete;
  UnsetRowsGuard& operator=(const UnsetRowsGuard&) = delete;

 private:
  NUVLinksTable& _Table;
  int _Exceptions;
};

// About one row a line, so that the cells are not moved often; but never
// room that would take more memory than the rest of the file has bytes (a
// file of blank lines would otherwise ask for 40 bytes a line). Past the
// guess the table grows as it needs.
std::size_t RowGuess(std::size_t iLines, std::size_t iBytes) {
  return std::min(iLines + 1, iBytes / NUVLinksTable::kRowBytes + 1);
}

// Where the parse of a chunk starts: a row's start, or an empty line's.
struct Start {
  const char* at;
  int line;
  const char* lineStart;
};

// The length of the line break that ends at or after iAt, searched from
// iAt: the place just past it, or iEnd when there is none. A CR followed by
// an LF ends after the LF.
const char* PastLineBreak(const char* iAt, const char* iEnd) {
  for (const char* p = iAt; p < iEnd; ++p) {
    if (*p == '\n') return p + 1;
    if (*p == '\r') return p + 1 < iEnd && p[1] == '\n' ? p + 2 : p + 1;
  }
  return iEnd;
}

// A word whose bytes are 1 where those of iWord and iBytes are equal, 0
// elsewhere.
std::uint64_t BytesEqual(std::uint64_t iWord, std::uint64_t iBytes) noexcept {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t x = iWord ^ iBytes;                           // 0 where equal
  const std::uint64_t high = ~(((x & kLow7) + kLow7) | x | kLow7);  // 0x80 where 0
  return high >> 7;
}

// The bytes iByte of [iBegin, iEnd), and its quotes in oQuotes: eight bytes
// at a time, each count kept in a byte of a word for up to 255 words.
std::size_t CountByteAndQuotes(const char* iBegin, const char* iEnd, char iByte,
                               std::size_t& oQuotes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  const std::uint64_t byte = kOnes * static_cast<unsigned char>(iByte);
  const std::uint64_t quote = kOnes * static_cast<unsigned char>('"');
  std::size_t count = 0;
  std::size_t quotes = 0;
  const char* p = iBegin;
  while (static_cast<std::size_t>(iEnd - p) >= sizeof(std::uint64_t)) {
    std::uint64_t bytes = 0;
    std::uint64_t marks = 0;
    for (int w = 0; w < 255 && static_cast<std::size_t>(iEnd - p) >= sizeof(std::uint64_t);
         ++w, p += sizeof(std::uint64_t)) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      bytes += BytesEqual(word, byte);
      marks += BytesEqual(word, quote);
    }
    // The eight counts added in pairs into four 16-bit lanes, which the
    // product adds into its top lane.
    count += static_cast<std::size_t>(
        ((bytes & 0x00FF00FF00FF00FFULL) + ((bytes >> 8) & 0x00FF00FF00FF00FFULL)) *
            0x0001000100010001ULL >>
        48);
    quotes += static_cast<std::size_t>(
        ((marks & 0x00FF00FF00FF00FFULL) + ((marks >> 8) & 0x00FF00FF00FF00FFULL)) *
            0x0001000100010001ULL >>
        48);
  }
  for (; p < iEnd; ++p) {
    count += *p == iByte ? 1 : 0;
    quotes += *p == '"' ? 1 : 0;
  }
  oQuotes = quotes;
  return count;
}

// The line breaks of [iBegin, iEnd): LFs, and CRs not followed by an LF (a
// stretch never ends between a CR and its LF); and its quotes, in oQuotes.
std::size_t CountLineBreaks(const char* iBegin, const char* iEnd, std::size_t& oQuotes) {
  // The LFs (with the quotes) in one go, then the CRs, which most files have
  // none of or one before each LF.
  std::size_t count = CountByteAndQuotes(iBegin, iEnd, '\n', oQuotes);
  for (const char* p = iBegin;; ++p) {
    p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(iEnd - p)));
    if (!p) return count;
    if (p + 1 == iEnd || p[1] != '\n') ++count;
  }
}

// The chunk starts: the first at the body (after the header; the stretches
// cover the body), then one per stretch that begins after it, moved out of
// a field in quotes to the next line break outside quotes.
std::vector<Start> ChunkStarts(const char* iEnd, const Start& iBody,
                               const std::vector<Stretch>& iStretches) {
  std::vector<Start> starts{iBody};
  std::size_t quotes = 0;  // before the stretch, from the body's start
  std::size_t breaks = 0;
  for (const Stretch& stretch : iStretches) {
    if (stretch.begin > starts.back().at) {
      const char* at = stretch.begin;
      auto line = static_cast<int>(static_cast<std::size_t>(iBody.line) + breaks);
      bool inside = (quotes & 1) != 0;
      if (inside) {
        at = iEnd;
        for (const char* p = stretch.begin; p < iEnd; ++p) {
          if (*p == '"') {
            inside = !inside;
          } else if (*p == '\n' || *p == '\r') {
            if (*p == '\r' && p + 1 < iEnd && p[1] == '\n') ++p;
            ++line;
            if (!inside) {
              at = p + 1;
              break;
            }
          }
        }
      }
      if (at < iEnd && at > starts.back().at) starts.push_back(Start{at, line, at});
    }
    quotes += stretch.quotes;
    breaks += stretch.newlines;
  }
  return starts;
}

// The threads that parse the chunks (step 1, see NUVLinksCsvChunk), in the
// order of their starts, and make the texts of those that the caller's
// thread numbered (step 3), these first: iThreads threads, the caller's
// among them, which does the same work whenever it waits. The caller's
// thread takes each chunk in order after each step. A chunk is handed over
// under _Lock, when its stage changes, and is touched by the thread of its
// stage alone: so is every text that a thread makes, and so are the
// table's rows that the chunk was given, until the caller's thread takes
// the chunk for good. Stops the workers and waits for them on
// destruction, however the caller leaves: what they made is then let go on
// the caller's thread.
class ChunkWorkers {
 public:
  ChunkWorkers(std::string_view iBytes, const std::string& iName, const std::vector<Start>& iStarts,
               unsigned iThreads, const std::atomic<bool>* iCancel, std::size_t iMaxTextUnits)
      : _Bytes(iBytes),
        _Name(iName),
        _Starts(iStarts),
        _Cancel(iCancel),
        _Chunks(iStarts.size()),
        _Stages(iStarts.size(), Waiting),
        _Parsers(iStarts.size(), 0),
        _Failures(iStarts.size()) {
    for (NUVLinksCsvChunk& chunk : _Chunks) chunk.MaxTextUnits = iMaxTextUnits;
    const std::size_t count =
        std::max<std::size_t>(1, std::min<std::size_t>(iThreads, _Starts.size()));
    _Ahead = 2 * count;
    try {
      for (std::size_t t = 1; t < count; ++t) _Threads.emplace_back([this, t] { Work(t); });
    } catch (const std::system_error&) {
      // No more threads: those made and the caller's do the work.
    }
  }
  ~ChunkWorkers() { Stop(); }
  ChunkWorkers(const ChunkWorkers&) = delete;
  ChunkWorkers& operator=(const ChunkWorkers&) = delete;

  // Chunk iIndex once parsed: the caller's until it calls Numbered(iIndex).
  // What its parse threw is thrown again here. The chunks are taken in
  // order, each once. Meanwhile each chunk whose texts are made is given to
  // iAppend (see AppendUpTo).
  template <class AppendChunk>
  NUVLinksCsvChunk& TakeParsed(std::size_t iIndex, const AppendChunk& iAppend) {
    WaitFor(iIndex, Parsed, iAppend);
    return _Chunks[iIndex];
  }
  // Hands chunk iIndex, numbered, back to the threads, which make its texts.
  void Numbered(std::size_t iIndex) {
    const std::lock_guard<std::mutex> lock(_Lock);
    _Stages[iIndex] = ToMake;
    _ToMake.push_back(iIndex);
    _Changed.notify_all();
  }
  // Gives each chunk before iEnd to iAppend, in order, once its texts are
  // made; what making them threw is thrown again here. iAppend(chunk) takes
  // the chunk for good; the chunk is let go after it.
  template <class AppendChunk>
  void AppendUpTo(std::size_t iEnd, const AppendChunk& iAppend) {
    while (_Appended < iEnd) WaitFor(_Appended, Made, iAppend);
  }
  // Lets the workers go: chunks not begun are not parsed, those begun end soon.
  void Stop() {
    {
      const std::lock_guard<std::mutex> lock(_Lock);
      _Stop = true;
      _Changed.notify_all();
    }
    for (std::thread& thread : _Threads) thread.join();
    _Threads.clear();
  }

 private:
  enum Stage : char { Waiting, Parsing, Parsed, ToMake, Making, Made };

  bool Cancelled() const noexcept { return _Cancel && _Cancel->load(std::memory_order_relaxed); }

  // Waits until chunk iIndex reaches iStage; meanwhile gives iAppend each
  // chunk whose texts are made, in order, and does the work there is.
  template <class AppendChunk>
  void WaitFor(std::size_t iIndex, Stage iStage, const AppendChunk& iAppend) {
    std::unique_lock<std::mutex> lock(_Lock);
    for (;;) {
      const bool reached = _Stages[iIndex] >= iStage;
      if (reached && _Failures[iIndex]) std::rethrow_exception(_Failures[iIndex]);
      if (reached && iStage != Made) return;
      if (_Appended < _Chunks.size() && _Stages[_Appended] == Made) {
        const std::size_t next = _Appended;
        if (_Failures[next]) std::rethrow_exception(_Failures[next]);
        lock.unlock();
        iAppend(_Chunks[next]);
        _Chunks[next] = NUVLinksCsvChunk();
        lock.lock();
        _Appended = next + 1;
        _Changed.notify_all();
        if (next == iIndex) return;
        continue;
      }
      if (!RunTask(lock, 0)) _Changed.wait(lock);
    }
  }

  // The work of thread iThread (from 1; 0 is the caller's).
  void Work(std::size_t iThread) {
    std::unique_lock<std::mutex> lock(_Lock);
    while (!_Stop) {
      if (!RunTask(lock, iThread)) _Changed.wait(lock);
    }
  }

  // Under iLock: does one task of thread iThread: the texts of a numbered
  // chunk, one that this thread parsed first (its processor may still hold
  // the chunk's data), before the parse of the next chunk, which goes no
  // further ahead of the caller's thread than two chunks a thread (so that
  // the data of the whole file is never held twice); false when there is
  // none.
  bool RunTask(std::unique_lock<std::mutex>& iLock, std::size_t iThread) {
    if (_Stop) return false;
    std::size_t k = 0;
    Stage done = Parsed;
    auto numbered = std::find_if(_ToMake.begin(), _ToMake.end(),
                                 [&](std::size_t iChunk) { return _Parsers[iChunk] == iThread; });
    if (numbered == _ToMake.end()) numbered = _ToMake.begin();
    if (numbered != _ToMake.end()) {
      k = *numbered;
      _ToMake.erase(numbered);
      _Stages[k] = Making;
      done = Made;
    } else if (_NextParse < _Starts.size() && _NextParse < _Appended + _Ahead) {
      k = _NextParse++;
      _Stages[k] = Parsing;
      _Parsers[k] = iThread;
    } else {
      return false;
    }
    iLock.unlock();
    if (done == Made) {
      MakeTexts(k);
    } else {
      Parse(k);
    }
    iLock.lock();
    _Stages[k] = done;
    _Changed.notify_all();
    return true;
  }

  // Parses chunk iIndex (step 1), or only marks it skipped once the read is
  // cancelled: the caller's thread may wait for it, and stops at it.
  void Parse(std::size_t iIndex) {
    NUVLinksCsvChunk& chunk = _Chunks[iIndex];
    try {
      if (Cancelled()) {
        chunk.Skipped = true;
        return;
      }
      const Start& start = _Starts[iIndex];
      const char* limit =
          iIndex + 1 < _Starts.size() ? _Starts[iIndex + 1].at : _Bytes.data() + _Bytes.size();
      NUVLinksCsvParser parser(_Bytes, _Name, start.at, start.line, start.lineStart, chunk);
      if (!parser.ReadRows(limit, &_Stop, _Cancel) && !chunk.Error) chunk.Skipped = true;
    } catch (...) {
      _Failures[iIndex] = std::current_exception();
    }
  }

  // Makes the texts of chunk iIndex (step 3), unless the read is cancelled.
  void MakeTexts(std::size_t iIndex) {
    NUVLinksCsvChunk& chunk = _Chunks[iIndex];
    try {
      if (!chunk.MakeTexts(_Cancel)) chunk.Skipped = true;
    } catch (...) {
      _Failures[iIndex] = std::current_exception();
    }
  }

  std::string_view _Bytes;
  const std::string& _Name;
  const std::vector<Start>& _Starts;
  const std::atomic<bool>* _Cancel;  // borrowed, may be null
  std::vector<NUVLinksCsvChunk> _Chunks;
  std::vector<Stage> _Stages;                 // under _Lock
  std::vector<std::size_t> _Parsers;          // under _Lock: the thread that parsed each
  std::vector<std::exception_ptr> _Failures;  // set before the stage that follows
  std::deque<std::size_t> _ToMake;            // under _Lock: chunks numbered, in order
  std::size_t _NextParse = 0;                 // under _Lock
  std::size_t _Appended = 0;                  // under _Lock: the chunks before it are the table's
  std::size_t _Ahead = 1;
  std::atomic<bool> _Stop{false};
  std::mutex _Lock;
  std::condition_variable _Changed;
  std::vector<std::thread> _Threads;
};

// "name:line:column: not UTF-8: ..." for the byte at iOffset.
NUVLinksError NotUTF8(std::string_view iBytes, const std::string& iName, std::size_t iOffset) {
  const Place place = PlaceOf(iBytes, iOffset);
  return NUVLinksError{
      iName, place.line, place.column, 0,
      "not UTF-8: " + NUVLinksNotUTF8Reason(iBytes, iOffset) + " (links files are UTF-8)"};
}

// "name: MESSAGE", of the file as a whole.
NUVLinksError OfFile(const std::string& iName, std::string iMessage) {
  return NUVLinksError{iName, 0, 0, 0, std::move(iMessage)};
}

NUVLinksError Cancelled(const std::string& iName) {
  return OfFile(iName, "reading was cancelled");
}

// Why iBytes look like UTF-16 (a byte-order mark of UTF-16, or a NUL in every
// other byte of its start), or empty.
std::string LooksLikeUTF16(std::string_view iBytes) {
  if (iBytes.substr(0, 2) == "\xFF\xFE") return "it starts with the UTF-16 byte-order mark FF FE";
  if (iBytes.substr(0, 2) == "\xFE\xFF") return "it starts with the UTF-16 byte-order mark FE FF";
  const std::size_t pairs = std::min<std::size_t>(iBytes.size(), 64) / 2;
  if (pairs < 4) return std::string();
  std::size_t lowFirst = 0;
  std::size_t highFirst = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    const bool first = iBytes[2 * i] != 0;
    const bool second = iBytes[2 * i + 1] != 0;
    if (first && !second) ++lowFirst;
    if (!first && second) ++highFirst;
  }
  if (lowFirst * 10 >= pairs * 9 || highFirst * 10 >= pairs * 9) {
    return "every other byte of its start is NUL";
  }
  return std::string();
}

// The body's rows of iBytes (checked to be UTF-8) into oTable; the error of
// the first bad row, or the cancel's when iCancel stopped it.
std::optional<NUVLinksError> ReadRows(std::string_view iBytes, const std::string& iName,
                                      const Start& iBody, const std::vector<Stretch>& iStretches,
                                      unsigned iThreads, const std::atomic<bool>* iCancel,
                                      std::size_t iMaxTextUnits, NUVLinksProgress* iProgress,
                                      NUVLinksTable& oTable) {
  constexpr int kColumns = NUVLinksTable::kColumnCount;
  const char* const begin = iBytes.data();
  const char* const end = begin + iBytes.size();
  const auto cancelled = [&] { return iCancel && iCancel->load(); };
  std::array<Interner, kColumns> interners;
  auto next = static_cast<NUVLinksTable::TextId>(oTable.GetTextCount());
  const NUVLinksError tooMany =
      OfFile(iName, "the file has more distinct texts than a table can hold");

  // The header holds the known titles (case and blanks aside).
  for (int c = 1; c <= kColumns; ++c) {
    oTable.SetTitle(c, NUVUnicodeString(NUVLinksTable::KnownTitle(c)));
  }
  std::size_t breaks = 0;
  for (const Stretch& stretch : iStretches) breaks += stretch.newlines;
  oTable.Reserve(RowGuess(breaks, static_cast<std::size_t>(end - iBody.at)));

  // A chunk whose texts are made goes into the table, unless the read was
  // cancelled meanwhile.
  bool stopped = false;
  const auto append = [&](NUVLinksCsvChunk& ioChunk) {
    if (stopped || ioChunk.Skipped || cancelled()) {
      stopped = true;
      return;
    }
    AppendChunk(ioChunk, oTable);
    if (iProgress) {
      iProgress->Report("reading", static_cast<std::size_t>(ioChunk.End - begin), iBytes.size());
    }
  };
  const std::vector<Start> starts = ChunkStarts(end, iBody, iStretches);
  // The chunks' rows go straight into the table's room, set on the workers,
  // until one does not fit: then that chunk and those after it are copied
  // in, once the chunks before are in the table (its rows may move then).
  // Rows left unset by a read that throws go with the table's rows, once
  // the workers have ended.
  bool into = true;
  const UnsetRowsGuard unsetRows(oTable);
  ChunkWorkers workers(iBytes, iName, starts, iThreads, iCancel, iMaxTextUnits);
  for (std::size_t k = 0; k < starts.size(); ++k) {
    NUVLinksCsvChunk& chunk = workers.TakeParsed(k, append);
    if (chunk.Error) return std::move(chunk.Error);
    if (stopped || chunk.Skipped || cancelled()) return Cancelled(iName);
    if (!NumberTexts(chunk, interners, next)) return tooMany;
    if (into && chunk.RowCount() > 0) {
      chunk.Into = oTable.AppendUnsetRows(chunk.RowCount());
      into = chunk.Into != nullptr;
    }
    const char* const chunkEnd = chunk.End;
    const int endLine = chunk.EndLine;
    const char* const endLineStart = chunk.EndLineStart;
    workers.Numbered(k);
    const char* following = k + 1 < starts.size() ? starts[k + 1].at : end;
    if (chunkEnd != following) {
      // The next chunk did not start where this one ends: the rest in one go,
      // once the chunks before are in the table.
      workers.AppendUpTo(k + 1, append);
      workers.Stop();
      if (stopped) return Cancelled(iName);
      NUVLinksCsvChunk rest;
      rest.MaxTextUnits = iMaxTextUnits;
      NUVLinksCsvParser parser(iBytes, iName, chunkEnd, endLine, endLineStart, rest);
      if (!parser.ReadRows(end, nullptr, iCancel)) {
        return rest.Error ? std::move(rest.Error) : Cancelled(iName);
      }
      if (!NumberTexts(rest, interners, next)) return tooMany;
      if (!rest.MakeTexts(iCancel)) return Cancelled(iName);
      append(rest);
      if (stopped) return Cancelled(iName);
      return std::nullopt;
    }
  }
  workers.AppendUpTo(starts.size(), append);
  if (stopped) return Cancelled(iName);
  return std::nullopt;
}

}  // namespace

unsigned NUVLinksCsvReader::AvailableThreads() {
  unsigned count = std::thread::hardware_concurrency();
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const auto allowed = static_cast<unsigned>(CPU_COUNT(&set));
    if (allowed > 0 && (count == 0 || allowed < count)) count = allowed;
  }
#endif
  return std::max(1u, std::min(kMaxThreads, count));
}

std::size_t NUVLinksCsvReader::StretchBytesFor(std::size_t iBytes, unsigned iThreads) {
  constexpr std::size_t kLeast = std::size_t{1} << 20;
  constexpr std::size_t kMost = std::size_t{4} << 20;
  return std::clamp<std::size_t>(iBytes / (std::size_t{4} * std::max(1u, iThreads)), kLeast, kMost);
}

std::optional<NUVLinksError> NUVLinksCsvReader::ReadFile(const std::string& iPath,
                                                         NUVLinksTable& oTable) {
  oTable = NUVLinksTable();
  std::string bytes;
  std::string reason;
  NUVRegularFile::Outcome outcome = NUVRegularFile::Opened;
  std::uint64_t size = 0;
  std::FILE* file = NUVRegularFile::Open(iPath, _MaxFileBytes, outcome, reason, &size);
  if (!file) {
    return OfFile(iPath, (outcome == NUVRegularFile::CannotOpen ? "cannot open the file: "
                                                                : "cannot read the file: ") +
                             reason);
  }
  // Exactly the size taken, then nothing more, and the same size and time
  // of change after: a file that another program writes meanwhile (cut
  // short, grown, rewritten) would give rows that were never in it.
  NUVRegularFile::Stamp before;
  const bool stamped = NUVRegularFile::StampOf(file, before);
  bool failed = false;
  int error = 0;
  bool changed = false;
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (...) {
    std::fclose(file);
    throw;
  }
  if (_WhileReading) _WhileReading();
  const std::size_t got = size ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
  if (std::ferror(file)) {
    failed = true;
    error = errno;
  } else {
    NUVRegularFile::Stamp after;
    changed = got != bytes.size() || std::fgetc(file) != EOF || !stamped ||
              !NUVRegularFile::StampOf(file, after) || !(after == before);
  }
  std::fclose(file);
  if (failed || changed) {
    return OfFile(iPath, failed ? "cannot read the file: " + std::generic_category().message(error)
                                : std::string("the file changed while it was read"));
  }
  return ReadText(bytes, iPath, oTable);
}

std::optional<NUVLinksError> NUVLinksCsvReader::ReadText(std::string_view iBytes,
                                                         const std::string& iName,
                                                         NUVLinksTable& oTable) {
  oTable = NUVLinksTable();
  if (_Progress) _Progress->Step("checking the text");
  const std::string utf16 = LooksLikeUTF16(iBytes);
  if (!utf16.empty()) {
    return OfFile(iName, "the file looks like UTF-16 (" + utf16 +
                             "): links files are UTF-8; save it as UTF-8");
  }
  // The header row first: a file that is not a links file is refused before
  // its rows are even looked at. Its bytes are checked to be UTF-8, up to
  // the place where its parse ended.
  NUVLinksCsvChunk header;
  NUVLinksCsvParser headerParser(iBytes, iName, iBytes.data(), 1, iBytes.data(), header);
  const bool headerRead = headerParser.ReadHeader();
  const auto headerEnd = static_cast<std::size_t>(header.End - iBytes.data());
  std::size_t invalid = NUVLinksFirstInvalidUTF8(iBytes.substr(0, headerEnd));
  if (invalid == kNoInvalidByte && !headerRead && headerEnd < iBytes.size() &&
      NUVLinksFirstInvalidUTF8(iBytes.substr(headerEnd, 4)) == 0) {
    invalid = headerEnd;
  }
  if (invalid != kNoInvalidByte) return NotUTF8(iBytes, iName, invalid);
  if (!headerRead) return std::move(header.Error);  // ReadHeader fails only with its error
  if (_Cancel && _Cancel->load()) return Cancelled(iName);
  const Start body{header.End, header.EndLine, header.EndLineStart};
  const unsigned threads = _Threads ? _Threads : AvailableThreads();
  // The stretches of the body, each cut after a line break.
  std::vector<Stretch> stretches;
  const char* const end = iBytes.data() + iBytes.size();
  const std::size_t stretchBytes =
      _StretchBytes ? _StretchBytes
                    : StretchBytesFor(static_cast<std::size_t>(end - body.at), threads);
  for (const char* at = body.at; at < end;) {
    const std::size_t room = static_cast<std::size_t>(end - at);
    // The reader's own stretches end in stretches of 1 MiB, about one a
    // thread: the last to be parsed keep no thread long while the others
    // wait.
    const std::size_t size = !_StretchBytes && room <= (std::size_t{threads} << 20)
                                 ? std::size_t{1} << 20
                                 : stretchBytes;
    const char* cut = at + std::min(room, size);
    // After the line break that ends at or after the cut's place (a CR
    // just before it may be followed by its LF).
    if (cut < end) cut = PastLineBreak(cut - 1, end);
    Stretch stretch;
    stretch.begin = at;
    stretch.end = cut;
    stretches.push_back(stretch);
    at = cut;
  }
  const auto cancelled = [&] { return _Cancel && _Cancel->load(std::memory_order_relaxed); };
  RunTasks(stretches.size(), threads, [&](std::size_t k) {
    if (cancelled()) return;
    Stretch& stretch = stretches[k];
    const std::string_view bytes(stretch.begin,
                                 static_cast<std::size_t>(stretch.end - stretch.begin));
    const std::size_t first = NUVLinksFirstInvalidUTF8(bytes);
    if (first != kNoInvalidByte)
      stretch.invalid = static_cast<std::size_t>(stretch.begin - iBytes.data()) + first;
    stretch.newlines = CountLineBreaks(stretch.begin, stretch.end, stretch.quotes);
  });
  if (cancelled()) return Cancelled(iName);
  for (const Stretch& stretch : stretches) invalid = std::min(invalid, stretch.invalid);
  if (invalid != kNoInvalidByte) return NotUTF8(iBytes, iName, invalid);
  std::optional<NUVLinksError> error =
      ReadRows(iBytes, iName, body, stretches, threads, _Cancel, _MaxTextUnits, _Progress, oTable);
  if (error) oTable = NUVLinksTable();
  return error;
}
