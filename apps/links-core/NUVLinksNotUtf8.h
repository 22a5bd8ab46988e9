// NUVLinksNotUtf8: why bytes that the programs read (a links file, a script)
// are not UTF-8, told the same way by each of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// "byte 0xE8 at offset 72 does not begin a valid UTF-8 sequence" for the
// ill-formed part at iOffset of iBytes (within them), or what the part is
// when its first bytes tell: "... begins an encoded surrogate
// (U+D800..U+DFFF)", "... a value above U+10FFFF", "... an overlong
// encoding", each followed by ", not a valid UTF-8 sequence".
std::string NUVLinksNotUTF8Reason(std::string_view iBytes, std::size_t iOffset);
