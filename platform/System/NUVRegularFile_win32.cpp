// Opening a regular file on Windows: fopen, then the opened file's own status
// (a device such as NUL or CON is not a regular file).
#include "NUVRegularFile.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

// Opens a path for binary reading and hands the stream over only when the opened handle itself
// proves to be a regular file of at most iMaxBytes, so what was checked is what gets read, even if
// the path changes after fopen. The caller then owns the stream and must fclose it. On null,
// oOutcome and oReason tell why, and *oSize is left untouched.
std::FILE* NUVRegularFile::Open(const std::string& iPath, std::uint64_t iMaxBytes,
                                Outcome& oOutcome, std::string& oReason, std::uint64_t* oSize) {
  oReason.clear();
  std::error_code code;
  if (std::filesystem::is_directory(iPath, code)) {  // fopen refuses folders without a reason
    oOutcome = Refused;
    oReason = "it is a directory";
    return nullptr;
  }
  std::FILE* file = std::fopen(iPath.c_str(), "rb");
  if (!file) {
    oOutcome = CannotOpen;
    oReason = std::strerror(errno);
    return nullptr;
  }
  struct _stat64 status;
  // Refused stands for each failing branch below, which then only sets its reason and falls
  // through to fclose; the last branch alone overrides it.
  oOutcome = Refused;
  if (_fstat64(_fileno(file), &status) != 0) {
    oReason = std::strerror(errno);
  } else if ((status.st_mode & _S_IFMT) == _S_IFDIR) {
    oReason = "it is a directory";
  } else if ((status.st_mode & _S_IFMT) != _S_IFREG) {
    oReason = "it is not a regular file (a device, a FIFO or a socket)";
  } else if (static_cast<std::uint64_t>(status.st_size) > iMaxBytes) {
    oReason = TooLargeReason(iMaxBytes);
  } else {
    oOutcome = Opened;
    if (oSize) *oSize = static_cast<std::uint64_t>(status.st_size);
    return file;
  }
  std::fclose(file);
  return nullptr;
}

bool NUVRegularFile::StampOf(std::FILE* iFile, Stamp& oStamp) {
  struct _stat64 status;
  if (!iFile || _fstat64(_fileno(iFile), &status) != 0) return false;
  oStamp.Size = static_cast<std::uint64_t>(status.st_size);
  oStamp.ChangedNs = static_cast<std::int64_t>(status.st_mtime);
  return true;
}
