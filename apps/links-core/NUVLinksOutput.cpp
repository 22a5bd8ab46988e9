// Output that escapes what files say and checks every write.
#include "NUVLinksOutput.h"

#include <cerrno>
#include <system_error>

#include "NUVLinksQuote.h"

// Escapes text, writes it to the stream and keeps only the first failure: Write and Line both go
// through Put, which does nothing once _Error is set, and Flush turns the kept errno into a
// message.
void NUVLinksOutput::Put(const std::string& iBytes) {
  if (_Error) return;
  errno = 0;
  if (std::fwrite(iBytes.data(), 1, iBytes.size(), _Stream) != iBytes.size()) {
    // _Error 0 means no failure, so EIO stands in when errno was left at zero.
    _Error = errno ? errno : EIO;
  }
}

void NUVLinksOutput::Write(std::string_view iText) {
  Put(NUVLinksEscaped(iText, true));
}

void NUVLinksOutput::Line(std::string_view iText) {
  Put(NUVLinksEscaped(iText) + "\n");
}

std::optional<NUVLinksError> NUVLinksOutput::Flush() {
  if (!_Error) {
    errno = 0;
    if (std::fflush(_Stream) != 0 || std::ferror(_Stream)) _Error = errno ? errno : EIO;
  }
  if (!_Error) return std::nullopt;
  return NUVLinksError::Of("cannot write the output: " + std::generic_category().message(_Error));
}
