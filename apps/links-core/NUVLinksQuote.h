// NUVLinksQuote: how a text that comes from a file (a cell, a title, a file
// name, a catalog's entry, a script's word) is put in a message or an output
// line: its control characters and stray bytes shown as U+FFFD, so that they
// cannot act on the terminal that shows them, and a message cut to a few
// dozen characters, so that a huge field makes a short message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most code points of a text that a message quotes.
constexpr std::size_t kNUVLinksExcerptPoints = 40;

// iText (UTF-8, checked or not) with every control character (C0 but for
// iKeep's line breaks and tabs, DEL, C1, the bidirectional controls) and
// every byte that does not begin a well-formed sequence as U+FFFD.
std::string NUVLinksEscaped(std::string_view iText, bool iKeepLineBreaksAndTabs = false);
// NUVLinksEscaped(iText) cut after kNUVLinksExcerptPoints code points, then
// "…"; "…" as well when iMore says that iText is already the start of a
// longer text.
std::string NUVLinksExcerpt(std::string_view iText, bool iMore = false);
// An excerpt in quotes, each quote inside doubled, as a script would give
// it (a text that is not cut can be typed back).
std::string NUVLinksQuoted(std::string_view iText);
// The first iMaxBytes bytes of iText at most, without cutting a UTF-8
// sequence.
std::string_view NUVLinksUTF8Prefix(std::string_view iText, std::size_t iMaxBytes);
// "the invisible character U+FEFF (a byte-order mark)" for the first
// invisible character that iText holds (a byte-order mark, a zero-width or
// a no-break space, a soft hyphen), empty when it holds none: two texts that
// differ by one look alike.
std::string NUVLinksInvisibleCharacter(std::string_view iText);
