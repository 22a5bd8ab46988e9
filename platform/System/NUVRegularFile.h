// NUVRegularFile: opens files that are meant to be read whole or line by line
// (catalogs, links files), and only when they are regular files of a bounded
// size. A device (/dev/zero), a FIFO or a socket in place of such a file would
// never end or would block the caller: it is refused, and so is a file larger
// than the caller's limit. Opening never waits, not even for a FIFO without a
// writer, and what is checked is the opened file itself, not the path (the
// path may name another file a moment later).
//
// One implementation per system: NUVRegularFile_posix.cpp (open with
// O_NONBLOCK, then fstat), NUVRegularFile_win32.cpp (fopen, then _fstat64).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "NUVPlatformExport.h"

class NUVPLATFORM_API NUVRegularFile {
 public:
  enum Outcome {
    Opened = 0,
    CannotOpen = 1,  // the system's refusal: no such file, no permission
    Refused = 2,     // opened, but a directory, not a regular file, or too large
    Changed = 3,     // read, but it changed meanwhile (ReadWhole): cut, grown, rewritten
  };

  // The reason that ReadWhole gives with Changed. Defined in the library, as
  // every constant of an exported class is, so that a host may also bind a
  // reference to it (an inline one would be imported, and never exported).
  static const char* const kChangedReason;

  // Opens iPath for reading in binary mode. Non-null (Opened) when it is a
  // regular file of at most iMaxBytes bytes; *oSize then holds its size when
  // oSize is not null. Otherwise null, with the outcome in oOutcome and the
  // reason in oReason: the system's, "it is a directory", "it is not a
  // regular file (a device, a FIFO or a socket)" or "it is larger than ...".
  static std::FILE* Open(const std::string& iPath, std::uint64_t iMaxBytes, Outcome& oOutcome,
                         std::string& oReason, std::uint64_t* oSize = nullptr);

  // The whole of file iPath in oBytes, under the same conditions. Exactly the
  // size taken when it was opened is read, and the file must then be at its
  // end with the same size and time of change (StampOf) as before the read:
  // a file that another program cuts, grows or rewrites meanwhile would give
  // bytes it never held together, and gives Changed with kChangedReason
  // instead. A read error gives Refused with the system's reason, and so
  // does a lack of memory for the bytes. oBytes is empty whenever the
  // outcome is not Opened.
  static Outcome ReadWhole(const std::string& iPath, std::uint64_t iMaxBytes, std::string& oBytes,
                           std::string& oReason);

  // For tests: iCall runs inside every ReadWhole, with the path it was
  // given, once the file is opened and its stamp taken and before its bytes
  // are read; a test changes the file there. An empty iCall (the default)
  // runs nothing. The setting is the process's: change it only while no
  // other thread reads files. What iCall throws leaves ReadWhole with the
  // file closed and oBytes empty.
  static void SetWhileReading(std::function<void(const std::string& iPath)> iCall);

  // What the system tells of an opened file: its size and the time it was
  // last changed. A file whose stamp differs after it was read changed
  // meanwhile.
  struct Stamp {
    std::uint64_t Size = 0;
    std::int64_t ChangedNs = 0;  // nanoseconds, or seconds where that is all
    bool operator==(const Stamp&) const = default;
  };
  // The stamp of iFile (opened by Open); false with errno set when the
  // system cannot tell.
  static bool StampOf(std::FILE* iFile, Stamp& oStamp);

  // "it is larger than 16 MiB", or "... than 1000 bytes" for a limit that is
  // not a whole number of MiB.
  static std::string TooLargeReason(std::uint64_t iMaxBytes);
};
