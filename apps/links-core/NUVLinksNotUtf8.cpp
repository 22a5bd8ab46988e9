// The reason told for bytes that are not UTF-8.
#include "NUVLinksNotUtf8.h"

#include <cstdio>

#include "NUVUtf8.h"

// Builds the sentence from the byte at iOffset, written as two hexadecimal digits, and from the
// kind of fault that NUVUtf8::FaultOf finds in the bytes from there on. The byte is read without a
// test, so iOffset must be less than the size of iBytes.
std::string NUVLinksNotUTF8Reason(std::string_view iBytes, std::size_t iOffset) {
  const auto* at = reinterpret_cast<const unsigned char*>(iBytes.data()) + iOffset;
  char byte[8];
  std::snprintf(byte, sizeof byte, "0x%02X", *at);
  const std::string where = "byte " + std::string(byte) + " at offset " + std::to_string(iOffset);
  switch (NUVUtf8::FaultOf(at, iBytes.size() - iOffset)) {
    case NUVUtf8Fault::Overlong:
      return where + " begins an overlong encoding, not a valid UTF-8 sequence";
    case NUVUtf8Fault::Surrogate:
      return where + " begins an encoded surrogate (U+D800..U+DFFF), not a valid UTF-8 sequence";
    case NUVUtf8Fault::AboveLimit:
      return where + " begins a value above U+10FFFF, not a valid UTF-8 sequence";
    case NUVUtf8Fault::Other:
      break;
  }
  return where + " does not begin a valid UTF-8 sequence";
}
