// Output that escapes what files say and checks every write.
#include "NUVLinksOutput.h"

#include <cerrno>
#include <system_error>

#include "NUVLinksQuote.h"

bool NUVLinksOutput::Put(const std::string& iBytes) {
  if (_Error) return false;
  errno = 0;
  if (std::fwrite(iBytes.data(), 1, iBytes.size(), _Stream) != iBytes.size()) {
    _Error = errno ? errno : EIO;
    return false;
  }
  return true;
}

bool NUVLinksOutput::Write(std::string_view iText) {
  return Put(NUVLinksEscaped(iText, true));
}

bool NUVLinksOutput::Line(std::string_view iText) {
  return Put(NUVLinksEscaped(iText) + "\n");
}

bool NUVLinksOutput::Flush() {
  if (_Error) return false;
  errno = 0;
  if (std::fflush(_Stream) != 0 || std::ferror(_Stream)) {
    _Error = errno ? errno : EIO;
    return false;
  }
  return true;
}

std::string NUVLinksOutput::GetError() const {
  return _Error ? std::generic_category().message(_Error) : std::string();
}
