// Reading a regular file whole, with its size bounded.
#include "NUVRegularFile.h"

#include <cerrno>
#include <cstring>

std::string NUVRegularFile::TooLargeReason(std::uint64_t iMaxBytes) {
  constexpr std::uint64_t kMiB = std::uint64_t{1024} * 1024;
  if (iMaxBytes >= kMiB && iMaxBytes % kMiB == 0) {
    return "it is larger than " + std::to_string(iMaxBytes / kMiB) + " MiB";
  }
  return "it is larger than " + std::to_string(iMaxBytes) + " bytes";
}

NUVRegularFile::Outcome NUVRegularFile::ReadWhole(const std::string& iPath, std::uint64_t iMaxBytes,
                                                  std::string& oBytes, std::string& oReason) {
  oBytes.clear();
  Outcome outcome = Opened;
  std::uint64_t size = 0;
  std::FILE* file = Open(iPath, iMaxBytes, outcome, oReason, &size);
  if (!file) return outcome;
  // One read of the size that the system gave, then whatever follows (the
  // file may have grown), up to one byte past the limit.
  oBytes.resize(static_cast<std::size_t>(size));
  std::size_t got = size ? std::fread(oBytes.data(), 1, oBytes.size(), file) : 0;
  oBytes.resize(got);
  char chunk[65536];
  while (!std::ferror(file) && oBytes.size() <= iMaxBytes &&
         (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    oBytes.append(chunk, got);
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed || oBytes.size() > iMaxBytes) {
    oReason = failed ? std::strerror(error) : TooLargeReason(iMaxBytes);
    oBytes.clear();
    oBytes.shrink_to_fit();
    return Refused;
  }
  return Opened;
}
