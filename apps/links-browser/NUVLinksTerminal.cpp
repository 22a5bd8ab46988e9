// Terminal and stream questions, on POSIX systems and on Windows.
#include "NUVLinksTerminal.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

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
