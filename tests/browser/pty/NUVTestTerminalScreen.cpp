// The terminal screen of the interactive tests: a UTF-8 decoder and a
// control-sequence parser over a grid of cells.
#include "NUVTestTerminalScreen.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cwchar>

#include "NUVUnicodeString.h"

namespace {

// The DEC line-drawing characters that curses draws boxes with.
char32_t LineDrawing(char32_t iCode) {
  // Byte asks for this only with printable ASCII, while _LineDrawing is on. The result is Unicode,
  // so a test can look for a box as ordinary UTF-8 text.
  switch (iCode) {
    case U'q':
      return U'\u2500';  // ─
    case U'x':
      return U'\u2502';  // │
    case U'l':
      return U'\u250C';  // ┌
    case U'k':
      return U'\u2510';  // ┐
    case U'm':
      return U'\u2514';  // └
    case U'j':
      return U'\u2518';  // ┘
    case U't':
      return U'\u251C';  // ├
    case U'u':
      return U'\u2524';  // ┤
    case U'w':
      return U'\u252C';  // ┬
    case U'v':
      return U'\u2534';  // ┴
    case U'n':
      return U'\u253C';  // ┼
    default:
      return iCode;
  }
}

// The cells that iCode takes, as the C library of a UTF-8 locale says.
int CellsOf(char32_t iCode) {
  // wcwidth answers by the process's LC_CTYPE, so the locale is set before the first call; the
  // static keeps it to one time.
  static const bool kLocale = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  (void)kLocale;
  const int cells = ::wcwidth(static_cast<wchar_t>(iCode));
  // wcwidth gives -1 for a code that it does not count as printable. Such a code takes one cell,
  // so that the cursor still moves.
  return cells < 0 ? 1 : cells;
}

// A blank cell holds a space. An empty cell means something else: the right half of the wide
// character to its left.
const std::u32string kBlank = U" ";

}  // namespace

NUVTestTerminalScreen::NUVTestTerminalScreen(int iColumns, int iRows)
    : _Columns(iColumns), _Rows(iRows), _Cells(static_cast<std::size_t>(iRows)) {
  for (Line& row : _Cells) row.assign(static_cast<std::size_t>(_Columns), kBlank);
  _Bottom = _Rows - 1;
}

// Rows and columns are cut or added at the bottom and the right, with no text wrapped anew. The
// row count changes first, so that the new rows, still without cells, are filled in the loop. The
// scrolling region becomes the whole screen again.
void NUVTestTerminalScreen::Resize(int iColumns, int iRows) {
  _Cells.resize(static_cast<std::size_t>(iRows));
  for (Line& row : _Cells) row.resize(static_cast<std::size_t>(iColumns), kBlank);
  _Columns = iColumns;
  _Rows = iRows;
  _Top = 0;
  _Bottom = _Rows - 1;
  ClampCursor();
}

// Bytes may be cut anywhere between calls, even inside a character or a control sequence: _State,
// _Params, _Code and _Pending carry the unfinished part over.
void NUVTestTerminalScreen::Feed(std::string_view iBytes) {
  for (char c : iBytes) Byte(static_cast<unsigned char>(c));
  if (!_Watched.empty() && !_Seen) _Seen = Shows(_Watched) != 0;
}

// Starts a new watch and drops the result of the one before. Text already on the screen counts as
// seen at once; after that _Seen stays set even when the text goes.
void NUVTestTerminalScreen::Watch(const std::string& iText) {
  _Watched = iText;
  _Seen = Shows(iText) != 0;
}

std::string NUVTestTerminalScreen::Row(int iRow) const {
  std::string text = RowFrom(iRow, 0);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// iColumn counts cells, not characters, and a negative one counts as 0. The right half of a wide
// character adds nothing, so the character appears once. A row outside the screen gives an empty
// text.
std::string NUVTestTerminalScreen::RowFrom(int iRow, int iColumn) const {
  std::string text;
  if (iRow < 0 || iRow >= _Rows) return text;
  const Line& row = _Cells[static_cast<std::size_t>(iRow)];
  for (std::size_t x = static_cast<std::size_t>(std::max(0, iColumn)); x < row.size(); ++x) {
    for (char32_t code : row[x]) NUVUnicodeString::AppendUTF8(text, code);
  }
  return text;
}

std::string NUVTestTerminalScreen::Text() const {
  std::string text;
  for (int r = 0; r < _Rows; ++r) text += Row(r) + "\n";
  return text;
}

// Looks at each row by itself, so text that wraps onto the next row is not found. Row drops
// trailing spaces, so spaces at the end of iText match only when something follows them on the
// row.
int NUVTestTerminalScreen::Shows(const std::string& iText) const {
  for (int r = 0; r < _Rows; ++r) {
    if (Row(r).find(iText) != std::string::npos) return 1;
  }
  return 0;
}

void NUVTestTerminalScreen::Byte(unsigned char iByte) {
  switch (_State) {
    case State::Ground:
      break;
    case State::Escape:
      Escape(iByte);
      return;
    case State::Charset:
      _LineDrawing = iByte == '0';
      _State = State::Ground;
      return;
    case State::Csi:
      // A byte from 0x40 to 0x7E ends the sequence; what came before it is kept for Parameter to
      // take apart.
      if (iByte >= 0x40 && iByte <= 0x7E) {
        Csi(iByte);
        _State = State::Ground;
      } else {
        _Params.push_back(static_cast<char>(iByte));
      }
      return;
    case State::String:  // OSC, DCS: read up to BEL or ESC '\'
      if (iByte == 0x07) _State = State::Ground;
      if (iByte == 0x1B) _State = State::StringEscape;
      return;
    case State::StringEscape:
      _State = iByte == '\\' ? State::Ground : State::String;
      return;
  }
  if (_Pending > 0) {
    if ((iByte & 0xC0) == 0x80) {
      // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, which is the euro
      // sign.
      _Code = (_Code << 6) | (iByte & 0x3F);
      if (--_Pending == 0) Print(_Code);
      return;
    }
    // The character was broken off. It shows as U+FFFD, and the byte that broke it is then handled
    // below as the start of something new.
    _Pending = 0;
    Print(U'\uFFFD');
  }
  if (iByte < 0x20 || iByte == 0x7F) {
    Control(iByte);
  } else if (iByte < 0x80) {
    Print(_LineDrawing ? LineDrawing(iByte) : iByte);
  } else if ((iByte & 0xE0) == 0xC0) {
    _Code = iByte & 0x1F;
    _Pending = 1;
  } else if ((iByte & 0xF0) == 0xE0) {
    _Code = iByte & 0x0F;
    _Pending = 2;
  } else if ((iByte & 0xF8) == 0xF0) {
    _Code = iByte & 0x07;
    _Pending = 3;
  } else {
    Print(U'\uFFFD');
  }
}

void NUVTestTerminalScreen::Print(char32_t iCode) {
  _Last = iCode;
  const int cells = CellsOf(iCode);
  if (cells == 0) {
    // A mark joins the character before the cursor (the left half of a wide one).
    int x = _WrapPending ? _X : _X - 1;
    // With a wrap pending the cursor still stands on the last character drawn, otherwise one cell
    // past it. A mark at the start of a row has nothing to join and is dropped.
    Line& row = _Cells[static_cast<std::size_t>(_Y)];
    if (x > 0 && row[static_cast<std::size_t>(x)].empty()) --x;
    if (x >= 0) row[static_cast<std::size_t>(x)].push_back(iCode);
    return;
  }
  // A character in the last column leaves the cursor there, and only the next one wraps; so a full
  // bottom row does not scroll too early. A wide character with one cell left wraps whole.
  if (_WrapPending || (cells == 2 && _X == _Columns - 1)) {
    _WrapPending = false;
    _X = 0;
    LineFeed();
  }
  // What this character covers of a wide one before or after it is blank.
  Split(_Y, _X);
  // If the next cell is a right half, its left half is about to be overwritten. With a wide
  // character in cells 4 and 5, a narrow one printed at 4 leaves 5 blank.
  Split(_Y, _X + cells);
  Line& row = _Cells[static_cast<std::size_t>(_Y)];
  row[static_cast<std::size_t>(_X)] = Cell(1, iCode);
  // Moves the cursor onto the right half, so the test for the last column below serves both
  // widths.
  if (cells == 2) row[static_cast<std::size_t>(++_X)] = Cell();
  if (_X == _Columns - 1) {
    _WrapPending = true;
  } else {
    ++_X;
  }
}

// iColumn is the border between two cells; the edges of the row have nothing to split. Call it
// before cells are moved or overwritten, while both halves are still side by side.
void NUVTestTerminalScreen::Split(int iRow, int iColumn) {
  if (iColumn <= 0 || iColumn >= _Columns) return;
  Line& row = _Cells[static_cast<std::size_t>(iRow)];
  if (row[static_cast<std::size_t>(iColumn)].empty()) {  // iColumn is a right half
    row[static_cast<std::size_t>(iColumn)] = kBlank;
    row[static_cast<std::size_t>(iColumn - 1)] = kBlank;
  }
}

void NUVTestTerminalScreen::Control(unsigned char iByte) {
  switch (iByte) {
    case '\r':
      _X = 0;
      _WrapPending = false;
      break;
    case '\n':
    case 0x0B:
    case 0x0C:
      _WrapPending = false;
      // The column stays as it is; going to the start of the row takes a '\r' as well.
      LineFeed();
      break;
    case '\b':
      _WrapPending = false;
      if (_X > 0) --_X;
      break;
    case '\t':
      // Tab stops are 8 cells apart: from 3 to 8, from 8 to 16. In 100 columns, 96 would give 104
      // and stops at 99.
      _X = std::min(_Columns - 1, (_X / 8 + 1) * 8);
      break;
    case 0x1B:
      _State = State::Escape;
      break;
    default:  // BEL, SO, SI and the others draw nothing
      break;
  }
}

void NUVTestTerminalScreen::Escape(unsigned char iFinal) {
  // Set first, so that one-byte escapes end here; the cases that need more bytes choose another
  // state below.
  _State = State::Ground;
  switch (iFinal) {
    case '[':
      _Params.clear();
      _State = State::Csi;
      break;
    case ']':
    case 'P':
      _State = State::String;
      break;
    case '(':
      _State = State::Charset;
      break;
    case ')':
    case '*':
    case '+':
      _State = State::Charset;  // only G0 is drawn with; the others are read and dropped
      break;
    case '7':
      _SavedX = _X;
      _SavedY = _Y;
      break;
    case '8':
      _X = _SavedX;
      _Y = _SavedY;
      ClampCursor();
      break;
    case 'D':
      LineFeed();
      break;
    case 'E':
      _X = 0;
      LineFeed();
      break;
    case 'M':  // reverse index
      // At the top of the scrolling region the rows move down instead of the cursor moving up.
      if (_Y == _Top) {
        ScrollDown(_Top, _Bottom, 1);
      } else if (_Y > 0) {
        --_Y;
      }
      break;
    case 'c':
      *this = NUVTestTerminalScreen(_Columns, _Rows);
      break;
    default:  // '=', '>' and the rest change nothing that shows
      break;
  }
}

// Fields are counted from 0 and parted by ';': in "5;12" field 1 is 12. A field that is missing,
// empty, zero or not a plain number gives iDefault.
int NUVTestTerminalScreen::Parameter(std::size_t iIndex, int iDefault) const {
  std::size_t start = 0;
  for (std::size_t k = 0; k < iIndex; ++k) {
    start = _Params.find(';', start);
    if (start == std::string::npos) return iDefault;
    ++start;
  }
  const std::size_t end = _Params.find(';', start);
  const std::string text = _Params.substr(start, end == std::string::npos ? end : end - start);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return iDefault;
  const int value = std::atoi(text.c_str());
  return value == 0 ? iDefault : value;
}

// Feed looks for the watched text only after a whole chunk, so text drawn and erased within one
// chunk would be missed without the look taken here.
void NUVTestTerminalScreen::Csi(unsigned char iFinal) {
  // What the bytes so far drew, before this sequence moves on.
  if (!_Watched.empty() && !_Seen) _Seen = Shows(_Watched) != 0;
  _WrapPending = false;
  if (!_Params.empty() && (_Params[0] == '?' || _Params[0] == '>' || _Params[0] == '=')) {
    // Private modes: only the alternate screen matters to a test.
    if (_Params == "?1049" || _Params == "?47" || _Params == "?1047") {
      if (iFinal == 'h') _Alternate = true;
      if (iFinal == 'l') _Alternate = false;
    }
    return;
  }
  const int n = Parameter(0, 1);
  switch (iFinal) {
    case '@': {  // insert blanks
      Split(_Y, _X);
      Line& row = _Cells[static_cast<std::size_t>(_Y)];
      // No more than fits to the right of the cursor: at cell 95 of 100, ten blanks become five.
      const int count = std::min(n, _Columns - _X);
      row.insert(row.begin() + _X, static_cast<std::size_t>(count), kBlank);
      // Cuts off the cells pushed past the right edge.
      row.resize(static_cast<std::size_t>(_Columns));
      Split(_Y, _Columns - 1);
      break;
    }
    case 'A':
      _Y = std::max(_Y - n, 0);
      break;
    case 'B':
      _Y = std::min(_Y + n, _Rows - 1);
      break;
    case 'C':
      _X = std::min(_X + n, _Columns - 1);
      break;
    case 'D':
      _X = std::max(_X - n, 0);
      break;
    case 'E':
      _X = 0;
      _Y = std::min(_Y + n, _Rows - 1);
      break;
    case 'F':
      _X = 0;
      _Y = std::max(_Y - n, 0);
      break;
    case 'G':
    case '`':
      // Positions in sequences count from 1. One past the edge is brought back by ClampCursor at
      // the end.
      _X = n - 1;
      break;
    case 'd':
      _Y = n - 1;
      break;
    case 'H':
    case 'f':
      _Y = Parameter(0, 1) - 1;
      _X = Parameter(1, 1) - 1;
      break;
    case 'J': {
      const int mode = Parameter(0, 0);
      if (mode == 0) {
        ClearCells(_Y, _X, _Columns);
        for (int r = _Y + 1; r < _Rows; ++r) ClearCells(r, 0, _Columns);
      } else if (mode == 1) {
        for (int r = 0; r < _Y; ++r) ClearCells(r, 0, _Columns);
        // ClearCells stops before iTo, so the + 1 takes in the cursor's own cell.
        ClearCells(_Y, 0, _X + 1);
      } else {
        for (int r = 0; r < _Rows; ++r) ClearCells(r, 0, _Columns);
      }
      break;
    }
    case 'K': {
      const int mode = Parameter(0, 0);
      if (mode == 0) ClearCells(_Y, _X, _Columns);
      if (mode == 1) ClearCells(_Y, 0, _X + 1);
      if (mode == 2) ClearCells(_Y, 0, _Columns);
      break;
    }
    case 'L':
      // Has no effect with the cursor outside the scrolling region; inside it, only the rows from
      // the cursor to the region's bottom move.
      if (_Y >= _Top && _Y <= _Bottom) ScrollDown(_Y, _Bottom, n);
      break;
    case 'M':
      if (_Y >= _Top && _Y <= _Bottom) ScrollUp(_Y, _Bottom, n);
      break;
    case 'P': {  // delete characters
      Split(_Y, _X);
      // The border after the deleted cells may also cut a wide character, whose right half would
      // otherwise stay behind alone.
      Split(_Y, std::min(_Columns - 1, _X + n));
      Line& row = _Cells[static_cast<std::size_t>(_Y)];
      const int count = std::min(n, _Columns - _X);
      row.erase(row.begin() + _X, row.begin() + _X + count);
      row.resize(static_cast<std::size_t>(_Columns), kBlank);
      break;
    }
    case 'S':
      ScrollUp(_Top, _Bottom, n);
      break;
    case 'T':
      ScrollDown(_Top, _Bottom, n);
      break;
    case 'X':
      ClearCells(_Y, _X, std::min(_Columns, _X + n));
      break;
    case 'b':  // repeat the last character
      for (int k = 0; k < n; ++k) Print(_Last);
      break;
    case 'r':
      _Top = Parameter(0, 1) - 1;
      // Without parameters the region is the whole screen; "2;10" gives rows 1 to 9 counted from
      // 0. A region of fewer than two rows, or one past the screen, is replaced by the whole
      // screen.
      _Bottom = Parameter(1, _Rows) - 1;
      if (_Top < 0 || _Bottom >= _Rows || _Top >= _Bottom) {
        _Top = 0;
        _Bottom = _Rows - 1;
      }
      _X = 0;
      _Y = 0;
      break;
    default:  // 'm' (attributes), 'h'/'l' (modes), 't', 'n', 'c': nothing shows
      break;
  }
  ClampCursor();
}

// Scrolls only from the region's last row. Below the region the cursor moves down and stops at the
// last row of the screen.
void NUVTestTerminalScreen::LineFeed() {
  if (_Y == _Bottom) {
    ScrollUp(_Top, _Bottom, 1);
  } else if (_Y < _Rows - 1) {
    ++_Y;
  }
}

// Removing row iTop moves everything below it up by one; the blank row put in at iBottom moves the
// rows after the region back to their places. So the number of rows stays the same.
void NUVTestTerminalScreen::ScrollUp(int iTop, int iBottom, int iCount) {
  for (int k = 0; k < iCount; ++k) {
    _Cells.erase(_Cells.begin() + iTop);
    _Cells.insert(_Cells.begin() + iBottom, Line(static_cast<std::size_t>(_Columns), kBlank));
  }
}

void NUVTestTerminalScreen::ScrollDown(int iTop, int iBottom, int iCount) {
  for (int k = 0; k < iCount; ++k) {
    _Cells.erase(_Cells.begin() + iBottom);
    _Cells.insert(_Cells.begin() + iTop, Line(static_cast<std::size_t>(_Columns), kBlank));
  }
}

void NUVTestTerminalScreen::ClearCells(int iRow, int iFrom, int iTo) {
  if (iRow < 0 || iRow >= _Rows) return;
  // A wide character lying across either end of the range is blanked whole, including its half
  // outside the range.
  Split(iRow, std::max(0, iFrom));
  Split(iRow, std::min(iTo, _Columns));
  Line& row = _Cells[static_cast<std::size_t>(iRow)];
  for (int x = std::max(0, iFrom); x < std::min(iTo, _Columns); ++x) {
    row[static_cast<std::size_t>(x)] = kBlank;
  }
}

// The cursor indexes _Cells without further checks, so whatever sets it freely must end here. The
// screen needs at least one row and one column, as std::clamp requires a low bound not above the
// high one.
void NUVTestTerminalScreen::ClampCursor() {
  _X = std::clamp(_X, 0, _Columns - 1);
  _Y = std::clamp(_Y, 0, _Rows - 1);
}
