// Reading a links file: the whole file in memory; then, on worker threads,
// a UTF-8 check of its stretches and the parse of its rows into plain data
// (NUVLinksCsvChunk); on the caller's thread, the texts of the table, one
// NUVUnicodeString per distinct text of a column.
//
// The stretches are cut after line breaks. One that begins inside a field in
// quotes (an odd number of quotes before it) begins at the next line break
// outside quotes instead. Each stretch is parsed from its start to the first
// row that starts at or after the next stretch's start. A stretch parsed
// without error ends at a line break outside quotes, which is where the next
// one begins; should it ever end elsewhere, the rows from where it ended are
// parsed in one go. So the rows, and the first error with its place, are
// those of one parse from the start, whatever the cuts.
#include "NUVLinksCsvReader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "NUVDisplayWidth.h"
#include "NUVLinksCsvChunk.h"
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
    if (byte == '\n') {
      ++place.line;
      place.column = 1;
    } else if (!IsContinuation(byte)) {
      ++place.column;
    }
  }
  return place;
}

std::string Hex(unsigned char iByte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", iByte);
  return text;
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

// The texts of one column, shared by every cell that repeats them, as long
// as that pays (see the trial in NUVLinksCsvParser::TextOf).
class Interner {
 public:
  // The text of iBytes. A text made here widens ioWidest (in display
  // columns) to its width; a text found was measured when it was made.
  NUVUnicodeString Get(std::string_view iBytes, int& ioWidest) {
    if (!_Sharing) return Make(iBytes, ioWidest);
    ++_Asked;
    auto found = _Texts.find(iBytes);
    if (found != _Texts.end()) return found->second;
    NUVUnicodeString text = Make(iBytes, ioWidest);
    if (++_Made >= kTrial && _Made * 2 > _Asked) {
      _Sharing = false;
      _Texts = {};
      return text;
    }
    _Texts.emplace(iBytes, text);
    return text;
  }

 private:
  // As long as the parser's trial (a chunk's texts come to it distinct).
  static constexpr std::size_t kTrial = 65536;
  static NUVUnicodeString Make(std::string_view iBytes, int& ioWidest) {
    if (iBytes.empty()) return NUVUnicodeString();
    NUVUnicodeString text(iBytes);
    ioWidest = std::max(ioWidest, NUVDisplayWidth::Of(text));
    return text;
  }

  bool _Sharing = true;
  std::size_t _Asked = 0;
  std::size_t _Made = 0;
  // Keys are views of the file's bytes or of the chunks' rewritten texts,
  // which outlive the interner.
  std::unordered_map<std::string_view, NUVUnicodeString> _Texts;
};

// The rows of a parsed chunk appended to ioTable, their texts made.
void AppendChunk(const NUVLinksCsvChunk& iChunk, std::array<Interner, 5>& ioInterners,
                 NUVLinksTable& ioTable) {
  constexpr int kColumns = NUVLinksTable::kColumnCount;
  std::array<std::vector<NUVUnicodeString>, kColumns> texts;
  for (int c = 1; c <= kColumns; ++c) {
    const auto k = static_cast<std::size_t>(c - 1);
    int widest = 0;
    texts[k].reserve(iChunk.Texts[k].size());
    for (std::string_view bytes : iChunk.Texts[k]) {
      texts[k].push_back(ioInterners[k].Get(bytes, widest));
    }
    ioTable.NoteWidth(c, widest);
  }
  std::array<NUVUnicodeString, kColumns> row;
  const std::uint32_t* cells = iChunk.Cells.data();
  for (std::size_t r = 0; r < iChunk.RowCount(); ++r, cells += kColumns) {
    for (std::size_t k = 0; k < row.size(); ++k) row[k] = texts[k][cells[k]];
    ioTable.AppendRow(row.data());
  }
}

// About one row a line, so that the cells are not moved often; but never
// room that would take more memory than the rest of the file has bytes (a
// file of blank lines would otherwise ask for 40 bytes a line). Past the
// guess the table grows as it needs.
std::size_t RowGuess(std::size_t iLines, std::size_t iBytes) {
  const std::size_t rowBytes = NUVLinksTable::kColumnCount * sizeof(NUVUnicodeString);
  return std::min(iLines + 1, iBytes / rowBytes + 1);
}

// Where the parse of a chunk starts: a row's start, or an empty line's.
struct Start {
  const char* at;
  int line;
  const char* lineStart;
};

// The chunk starts: the first after the header, then one per stretch that
// begins after it, moved out of a field in quotes to the next line break
// outside quotes.
std::vector<Start> ChunkStarts(const char* iBegin, const char* iEnd, const Start& iBody,
                               const std::vector<Stretch>& iStretches) {
  std::vector<Start> starts{iBody};
  const auto headerQuotes = static_cast<std::size_t>(std::count(iBegin, iBody.at, '"'));
  std::size_t quotes = 0;  // before the stretch
  std::size_t newlines = 0;
  for (const Stretch& stretch : iStretches) {
    if (stretch.begin > starts.back().at) {
      const char* at = stretch.begin;
      auto line = static_cast<int>(newlines + 1);
      bool inside = ((quotes - headerQuotes) & 1) != 0;
      if (inside) {
        at = iEnd;
        for (const char* p = stretch.begin; p < iEnd; ++p) {
          if (*p == '"') {
            inside = !inside;
          } else if (*p == '\n') {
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
    newlines += stretch.newlines;
  }
  return starts;
}

// The worker threads that parse the chunks, in the order of their starts,
// while the caller's thread makes the texts of those done. Stops the workers
// and waits for them on destruction, however the caller leaves.
class ChunkWorkers {
 public:
  ChunkWorkers(std::string_view iBytes, const std::string& iName, const std::vector<Start>& iStarts,
               unsigned iThreads)
      : _Bytes(iBytes),
        _Name(iName),
        _Starts(iStarts),
        _Chunks(iStarts.size()),
        _Done(iStarts.size(), 0),
        _Failures(iStarts.size()) {
    const std::size_t count = std::min<std::size_t>(iThreads, _Starts.size());
    _Ahead = 2 * count;
    try {
      for (std::size_t t = 0; t < count; ++t) _Threads.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // No more threads: those made parse every chunk; without any, Take does.
    }
  }
  ~ChunkWorkers() { Stop(); }
  ChunkWorkers(const ChunkWorkers&) = delete;
  ChunkWorkers& operator=(const ChunkWorkers&) = delete;

  // Chunk iIndex once parsed; what its parse threw is thrown again here.
  // The chunks are taken in order, each once: the one before is used up, so
  // its plain data goes, and a worker may begin one more chunk.
  NUVLinksCsvChunk& Take(std::size_t iIndex) {
    std::unique_lock<std::mutex> lock(_Lock);
    if (iIndex > 0) {
      _Chunks[iIndex - 1].Cells = std::vector<std::uint32_t>();
      _Chunks[iIndex - 1].Texts = {};
      _Taken = iIndex;
      _Changed.notify_all();
    }
    if (_Threads.empty() && _Done[iIndex] == 0) {
      lock.unlock();
      Parse(iIndex);
      lock.lock();
    }
    _Changed.wait(lock, [&] { return _Done[iIndex] != 0; });
    if (_Failures[iIndex]) std::rethrow_exception(_Failures[iIndex]);
    return _Chunks[iIndex];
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
  void Work() {
    for (std::size_t k; (k = _Next.fetch_add(1)) < _Starts.size() && !_Stop;) {
      {
        // No further ahead of the caller's thread than two chunks a worker,
        // so that the plain data of the whole file is never held at once.
        std::unique_lock<std::mutex> lock(_Lock);
        _Changed.wait(lock, [&] { return _Stop || k < _Taken + _Ahead; });
      }
      Parse(k);
    }
  }

  void Parse(std::size_t iIndex) {
    try {
      const Start& start = _Starts[iIndex];
      const char* limit =
          iIndex + 1 < _Starts.size() ? _Starts[iIndex + 1].at : _Bytes.data() + _Bytes.size();
      NUVLinksCsvParser parser(_Bytes, _Name, start.at, start.line, start.lineStart,
                               _Chunks[iIndex]);
      parser.ReadRows(limit, &_Stop);
    } catch (...) {
      _Failures[iIndex] = std::current_exception();
    }
    const std::lock_guard<std::mutex> lock(_Lock);
    _Done[iIndex] = 1;
    _Changed.notify_all();
  }

  std::string_view _Bytes;
  const std::string& _Name;
  const std::vector<Start>& _Starts;
  std::vector<NUVLinksCsvChunk> _Chunks;
  std::vector<char> _Done;  // under _Lock
  std::size_t _Taken = 0;   // under _Lock: the chunks before it are used up
  std::size_t _Ahead = 1;
  std::vector<std::exception_ptr> _Failures;
  std::atomic<std::size_t> _Next{0};
  std::atomic<bool> _Stop{false};
  std::mutex _Lock;
  std::condition_variable _Changed;
  std::vector<std::thread> _Threads;
};

// The header and the rows of iBytes (checked to be UTF-8) into oTable;
// false with oError at the first bad row.
bool ReadRows(std::string_view iBytes, const std::string& iName,
              const std::vector<Stretch>& iStretches, unsigned iThreads,
              NUVLinksProgress* iProgress, NUVLinksTable& oTable, std::string& oError) {
  constexpr int kColumns = NUVLinksTable::kColumnCount;
  const char* const begin = iBytes.data();
  const char* const end = begin + iBytes.size();
  std::array<Interner, kColumns> interners;

  NUVLinksCsvChunk header;
  NUVLinksCsvParser headerParser(iBytes, iName, begin, 1, begin, header);
  if (!headerParser.ReadHeader()) {
    oError = header.Error;
    return false;
  }
  // The header holds the known titles (case and blanks aside).
  for (int c = 1; c <= kColumns; ++c) {
    oTable.SetTitle(c, NUVUnicodeString(NUVLinksTable::KnownTitle(c)));
  }
  const Start body{header.End, header.EndLine, header.EndLineStart};
  std::size_t newlines = 0;
  for (const Stretch& stretch : iStretches) newlines += stretch.newlines;
  oTable.Reserve(RowGuess(newlines - static_cast<std::size_t>(body.line - 1),
                          static_cast<std::size_t>(end - body.at)));

  const std::vector<Start> starts = ChunkStarts(begin, end, body, iStretches);
  ChunkWorkers workers(iBytes, iName, starts, iThreads);
  for (std::size_t k = 0; k < starts.size(); ++k) {
    NUVLinksCsvChunk& chunk = workers.Take(k);
    if (chunk.Failed) {
      oError = chunk.Error;
      return false;
    }
    AppendChunk(chunk, interners, oTable);
    if (iProgress) {
      iProgress->Report("reading", static_cast<std::size_t>(chunk.End - begin), iBytes.size());
    }
    const char* next = k + 1 < starts.size() ? starts[k + 1].at : end;
    if (chunk.End != next) {
      // The next chunk did not start where this one ends: the rest in one go.
      workers.Stop();
      NUVLinksCsvChunk rest;
      NUVLinksCsvParser parser(iBytes, iName, chunk.End, chunk.EndLine, chunk.EndLineStart, rest);
      if (!parser.ReadRows(end)) {
        oError = rest.Error;
        return false;
      }
      AppendChunk(rest, interners, oTable);
      return true;
    }
  }
  return true;
}

}  // namespace

bool NUVLinksCsvReader::ReadFile(const std::string& iPath, NUVLinksTable& oTable) {
  oTable = NUVLinksTable();
  _Error.clear();
  std::string bytes;
  std::string reason;
  switch (NUVRegularFile::ReadWhole(iPath, _MaxFileBytes, bytes, reason)) {
    case NUVRegularFile::Opened:
      return ReadText(bytes, iPath, oTable);
    case NUVRegularFile::CannotOpen:
      _Error = iPath + ": cannot open the file: " + reason;
      return false;
    case NUVRegularFile::Refused:
      break;
  }
  _Error = iPath + ": cannot read the file: " + reason;
  return false;
}

bool NUVLinksCsvReader::ReadText(std::string_view iBytes, const std::string& iName,
                                 NUVLinksTable& oTable) {
  oTable = NUVLinksTable();
  _Error.clear();
  if (_Progress) _Progress->Step("checking the text");
  const unsigned threads = std::max(
      1u, std::min(kMaxThreads, _Threads ? _Threads : std::thread::hardware_concurrency()));
  // The stretches, each cut after a line break.
  std::vector<Stretch> stretches;
  const char* const begin = iBytes.data();
  const char* const end = begin + iBytes.size();
  for (const char* at = begin; at < end;) {
    const std::size_t room = static_cast<std::size_t>(end - at);
    const char* cut = at + std::min(room, std::max<std::size_t>(_StretchBytes, 1));
    if (cut < end) {
      const auto* newline = static_cast<const char*>(
          std::memchr(cut - 1, '\n', static_cast<std::size_t>(end - (cut - 1))));
      cut = newline ? newline + 1 : end;
    }
    Stretch stretch;
    stretch.begin = at;
    stretch.end = cut;
    stretches.push_back(stretch);
    at = cut;
  }
  RunTasks(stretches.size(), threads, [&](std::size_t k) {
    Stretch& stretch = stretches[k];
    const std::string_view bytes(stretch.begin,
                                 static_cast<std::size_t>(stretch.end - stretch.begin));
    const std::size_t invalid = NUVLinksFirstInvalidUTF8(bytes);
    if (invalid != kNoInvalidByte)
      stretch.invalid = static_cast<std::size_t>(stretch.begin - begin) + invalid;
    stretch.newlines = static_cast<std::size_t>(std::count(stretch.begin, stretch.end, '\n'));
    stretch.quotes = static_cast<std::size_t>(std::count(stretch.begin, stretch.end, '"'));
  });
  std::size_t invalid = kNoInvalidByte;
  for (const Stretch& stretch : stretches) invalid = std::min(invalid, stretch.invalid);
  if (invalid != kNoInvalidByte) {
    const Place place = PlaceOf(iBytes, invalid);
    _Error = iName + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) +
             ": not UTF-8: byte " + Hex(static_cast<unsigned char>(iBytes[invalid])) +
             " at offset " + std::to_string(invalid) +
             " does not begin a valid UTF-8 sequence (links files are UTF-8)";
    return false;
  }
  if (!ReadRows(iBytes, iName, stretches, threads, _Progress, oTable, _Error)) {
    oTable = NUVLinksTable();
    return false;
  }
  return true;
}
