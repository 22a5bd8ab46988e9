// Opening a regular file on POSIX systems: open without waiting, then the
// opened file's own status.
#include "NUVRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::FILE* NUVRegularFile::Open(const std::string& iPath, std::uint64_t iMaxBytes,
                                Outcome& oOutcome, std::string& oReason, std::uint64_t* oSize) {
  oReason.clear();
  // O_NONBLOCK: opening a FIFO that no one writes returns at once; O_NOCTTY:
  // a terminal device does not become the process's terminal.
  const int fd = ::open(iPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    oOutcome = CannotOpen;
    oReason = std::strerror(errno);
    return nullptr;
  }
  struct stat status;
  oOutcome = Refused;
  if (::fstat(fd, &status) != 0) {
    oReason = std::strerror(errno);
  } else if (S_ISDIR(status.st_mode)) {
    oReason = "it is a directory";
  } else if (!S_ISREG(status.st_mode)) {
    oReason = "it is not a regular file (a device, a FIFO or a socket)";
  } else if (static_cast<std::uint64_t>(status.st_size) > iMaxBytes) {
    oReason = TooLargeReason(iMaxBytes);
  } else {
    // A regular file: reads wait for the disk as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    std::FILE* file =
        flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? ::fdopen(fd, "rb") : nullptr;
    if (file) {
      oOutcome = Opened;
      if (oSize) *oSize = static_cast<std::uint64_t>(status.st_size);
      return file;
    }
    oReason = std::strerror(errno);
  }
  ::close(fd);
  return nullptr;
}

bool NUVRegularFile::StampOf(std::FILE* iFile, Stamp& oStamp) {
  struct stat status;
  if (!iFile || ::fstat(::fileno(iFile), &status) != 0) return false;
  oStamp.Size = static_cast<std::uint64_t>(status.st_size);
#if defined(__APPLE__)
  const struct timespec& changed = status.st_mtimespec;
#else
  const struct timespec& changed = status.st_mtim;
#endif
  oStamp.ChangedNs = static_cast<std::int64_t>(changed.tv_sec) * 1000000000 + changed.tv_nsec;
  return true;
}
