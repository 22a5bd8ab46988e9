// NUVDisplayWidth: how many columns of a terminal (or of any monospace text)
// a text takes, and the text cut to a number of columns.
//
// A code point takes two columns when it is East Asian Wide or Fullwidth (CJK
// ideographs, kana, Hangul syllables, fullwidth forms, emoji shown as emoji),
// none when it is a combining mark, a format character (zero-width space and
// joiner, ...), another default-ignorable code point or a medial or final
// Hangul jamo, and one otherwise. The table is generated from the Unicode
// Character Database (scripts/generate-display-width.py); it follows the C
// library's wcwidth, so that these widths are those that curses and
// xterm-like terminals give. An emoji sequence counts the sum of its
// characters, as they draw it.
//
// Characters that would act on a terminal instead of showing (C0, DEL, C1,
// and the bidirectional controls U+061C, U+200E, U+200F, U+202A..U+202E,
// U+2066..U+2069, which can make a text read as another) are drawn as U+FFFD
// and counted as one column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "NUVPlatformExport.h"
#include "NUVUnicodeString.h"

class NUVPLATFORM_API NUVDisplayWidth {
 public:
  // The columns of one code point: 0, 1 or 2.
  static int OfCodePoint(char32_t iCode) noexcept;
  // Non-zero for a character that Fit draws as U+FFFD (see above).
  static int IsControl(char32_t iCode) noexcept;

  // The columns of a whole text.
  static int Of(const NUVUnicodeString& iText) noexcept;
  static int OfUTF8(std::string_view iUTF8);

  // A text as drawn in a number of columns.
  struct Fitted {
    std::string Text;  // UTF-8, control characters replaced by U+FFFD
    int Width = 0;     // in columns
    int Cut = 0;       // non-zero when the text was cut
  };
  // iText drawn in at most iColumns columns. A wider text keeps what fits in
  // iColumns - 1 columns and ends with an ellipsis (U+2026); the cut never
  // falls inside a character, between a character and the zero-width
  // characters that follow it (combining marks, variation selectors), after
  // a zero-width joiner, or between the two regional indicators of a flag.
  // Only the start of the text that can show is read: the cost does not
  // depend on the length of the rest. iColumns 0 or below: the whole text.
  static Fitted Fit(const NUVUnicodeString& iText, int iColumns);
  static Fitted FitUTF8(std::string_view iUTF8, int iColumns);
};
