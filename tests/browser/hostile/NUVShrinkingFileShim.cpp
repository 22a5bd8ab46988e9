// A library preloaded into a program under test (LD_PRELOAD, Linux): the
// first fread of the file whose name NUV_SHRINK_WHILE_READ gives cuts that
// file to half its size before the read, as another program writing it at
// that moment would. Every other read is the system's own.
#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ReadFunction = std::size_t (*)(void*, std::size_t, std::size_t, std::FILE*);

bool gCut = false;

// Whether iFile is the file named by NUV_SHRINK_WHILE_READ (its last path
// component); its path in oPath.
bool IsTheFile(std::FILE* iFile, char (&oPath)[PATH_MAX]) {
  const char* name = std::getenv("NUV_SHRINK_WHILE_READ");
  if (!name || !*name) return false;
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", ::fileno(iFile));
  const ssize_t length = ::readlink(link, oPath, sizeof oPath - 1);
  if (length <= 0) return false;
  oPath[length] = '\0';
  const char* slash = std::strrchr(oPath, '/');
  return std::strcmp(slash ? slash + 1 : oPath, name) == 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::size_t fread(void* oBuffer,
                                                                    std::size_t iSize,
                                                                    std::size_t iCount,
                                                                    std::FILE* iFile) {
  static const ReadFunction real = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "fread"));
  char path[PATH_MAX];
  if (!gCut && iFile && IsTheFile(iFile, path)) {
    gCut = true;
    // By its path: the program opened it for reading only.
    struct stat status;
    if (::fstat(::fileno(iFile), &status) != 0 || ::truncate(path, status.st_size / 2) != 0) {
      std::perror("shim: the file could not be cut");
    }
  }
  return real(oBuffer, iSize, iCount, iFile);
}
