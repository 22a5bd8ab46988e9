// Terminal and stream questions, on POSIX systems and on Windows.
#include "NUVLinksTerminal.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <langinfo.h>
#include <unistd.h>
#endif

#include <clocale>
#include <cstring>

int NUVLinksTerminal::IsTerminal(std::FILE* iStream) {
  if (!iStream) return 0;
#if defined(_WIN32)
  return _isatty(_fileno(iStream)) ? 1 : 0;
#else
  return isatty(fileno(iStream)) ? 1 : 0;
#endif
}

void NUVLinksTerminal::SetBinary(std::FILE* iStream) {
#if defined(_WIN32)
  if (iStream) _setmode(_fileno(iStream), _O_BINARY);
#else
  (void)iStream;
#endif
}

int NUVLinksTerminal::UseUtf8Characters() {
#if defined(_WIN32)
  return 0;  // the Windows build has no terminal interface
#else
  const auto isUtf8 = [] {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  };
  // The program sets its character type once, on its main thread, before any
  // other thread starts.
  if (std::setlocale(LC_CTYPE, "") && isUtf8()) return 1;         // NOLINT(concurrency-mt-unsafe)
  if (std::setlocale(LC_CTYPE, "C.UTF-8") && isUtf8()) return 1;  // NOLINT(concurrency-mt-unsafe)
  return 0;
#endif
}
