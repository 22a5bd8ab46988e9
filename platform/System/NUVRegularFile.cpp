// Reading a regular file whole, with its size bounded and its stamp checked.
#include "NUVRegularFile.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

// Reads a whole file into memory and reports a change made while it was being read. ReadWhole
// takes the size from Open, stamps the open file, sizes the buffer, runs the tests' call, reads,
// then stamps again and compares. The unique_ptr closes the file on every way out, exceptions
// included.
const char* const NUVRegularFile::kChangedReason = "the file changed while it was read";

namespace {

struct CloseFile {
  void operator()(std::FILE* iFile) const { std::fclose(iFile); }
};

// The tests' call inside ReadWhole, under a lock of its own: a reader on
// another thread takes a copy.
std::mutex& WhileReadingMutex() {
  static std::mutex mutex;
  return mutex;
}
std::function<void(const std::string&)>& WhileReadingCall() {
  static std::function<void(const std::string&)> call;
  return call;
}

// The copy is called after the lock is released, so the call may itself use SetWhileReading
// without deadlocking on the non-recursive mutex.
void RunWhileReading(const std::string& iPath) {
  std::function<void(const std::string&)> call;
  {
    const std::lock_guard<std::mutex> lock(WhileReadingMutex());
    call = WhileReadingCall();
  }
  if (call) call(iPath);
}

}  // namespace

std::string NUVRegularFile::TooLargeReason(std::uint64_t iMaxBytes) {
  constexpr std::uint64_t kMiB = std::uint64_t{1024} * 1024;
  // 16777216 gives "16 MiB" and 1000 gives "1000 bytes"; the first test keeps 0, also a multiple,
  // in bytes.
  if (iMaxBytes >= kMiB && iMaxBytes % kMiB == 0) {
    return "it is larger than " + std::to_string(iMaxBytes / kMiB) + " MiB";
  }
  return "it is larger than " + std::to_string(iMaxBytes) + " bytes";
}

void NUVRegularFile::SetWhileReading(std::function<void(const std::string& iPath)> iCall) {
  const std::lock_guard<std::mutex> lock(WhileReadingMutex());
  WhileReadingCall() = std::move(iCall);
}

NUVRegularFile::Outcome NUVRegularFile::ReadWhole(const std::string& iPath, std::uint64_t iMaxBytes,
                                                  std::string& oBytes, std::string& oReason) {
  oBytes.clear();
  Outcome outcome = Opened;
  std::uint64_t size = 0;
  const std::unique_ptr<std::FILE, CloseFile> file(Open(iPath, iMaxBytes, outcome, oReason, &size));
  if (!file) return outcome;
  Stamp before;
  if (!StampOf(file.get(), before)) {
    oReason = std::strerror(errno);
    return Refused;
  }
  try {
    oBytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    oBytes = std::string();
    oReason = std::strerror(ENOMEM);
    return Refused;
  }
  try {
    RunWhileReading(iPath);
  } catch (...) {
    oBytes = std::string();
    throw;
  }
  // Exactly the size taken, then the end of the file, and the same stamp.
  const std::size_t got = size ? std::fread(oBytes.data(), 1, oBytes.size(), file.get()) : 0;
  const bool failed = std::ferror(file.get()) != 0;
  // Kept now because the calls below may overwrite errno before the reason is made.
  const int error = errno;
  Stamp after;
  // A size of 10 with 7 bytes got means a cut file, and a byte beyond the tenth a grown one; the
  // stamp catches a rewrite of equal length.
  const bool changed = !failed && (got != oBytes.size() || std::fgetc(file.get()) != EOF ||
                                   !StampOf(file.get(), after) || !(after == before));
  // fgetc returns EOF for an error too, so ferror is asked again.
  if (failed || changed || std::ferror(file.get())) {
    oReason = changed ? kChangedReason : std::strerror(failed ? error : errno);
    oBytes = std::string();
    return changed ? Changed : Refused;
  }
  return Opened;
}
