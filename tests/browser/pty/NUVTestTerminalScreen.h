// NUVTestTerminalScreen: the screen of a terminal, as the bytes a program
// writes to it would draw it: enough of xterm's control sequences for a
// curses program (cursor moves, erasing, scrolling regions, inserting and
// deleting, repeating, the alternate screen and line-drawing characters).
// Characters take the cells that the C library's wcwidth gives them in a
// UTF-8 locale, as xterm does: two for a wide character, none for a combining
// mark, which joins the cell before it. Attributes and colours are read and
// dropped; a test asks what text shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class NUVTestTerminalScreen {
 public:
  NUVTestTerminalScreen(int iColumns, int iRows);

  // Feeds bytes as the terminal receives them; a sequence may be split
  // between two calls.
  void Feed(std::string_view iBytes);
  // A new size: kept text is cut or padded, the cursor kept inside.
  void Resize(int iColumns, int iRows);

  // The text of row iRow (from 0), trailing blanks removed.
  std::string Row(int iRow) const;
  // The text of row iRow from cell iColumn (from 0) on, blanks kept.
  std::string RowFrom(int iRow, int iColumn) const;
  // The whole screen, one line a row.
  std::string Text() const;
  // Non-zero when some row holds iText.
  int Shows(const std::string& iText) const;
  // From now on, notes whether some row holds iText at any moment, even one
  // that later bytes draw over (checked after each control sequence).
  void Watch(const std::string& iText);
  // Non-zero once the watched text was seen.
  int HasSeen() const noexcept { return _Seen ? 1 : 0; }
  // The text watched, empty for none.
  const std::string& Watched() const noexcept { return _Watched; }
  // Non-zero while the program has the alternate screen (a full-screen
  // program that has not ended cleanly).
  int InAlternateScreen() const noexcept { return _Alternate ? 1 : 0; }

 private:
  void Byte(unsigned char iByte);
  void Print(char32_t iCode);
  void Control(unsigned char iByte);
  void Escape(unsigned char iFinal);
  void Csi(unsigned char iFinal);
  int Parameter(std::size_t iIndex, int iDefault) const;
  void LineFeed();
  void ScrollUp(int iTop, int iBottom, int iCount);
  void ScrollDown(int iTop, int iBottom, int iCount);
  void ClearCells(int iRow, int iFrom, int iTo);
  void ClampCursor();

  enum class State { Ground, Escape, Charset, Csi, String, StringEscape };

  int _Columns;
  int _Rows;
  // A cell: its character and the marks that join it; "" for the right half
  // of a wide character.
  using Cell = std::u32string;
  using Line = std::vector<Cell>;
  void Split(int iRow, int iColumn);  // a wide character cut at iColumn becomes blank

  std::vector<Line> _Cells;  // _Rows rows of _Columns cells
  int _X = 0;
  int _Y = 0;
  bool _WrapPending = false;
  int _Top = 0;  // scrolling region, rows from 0, inclusive
  int _Bottom = 0;
  int _SavedX = 0;
  int _SavedY = 0;
  bool _LineDrawing = false;  // G0 is the DEC line-drawing set
  bool _Alternate = false;
  std::string _Watched;  // empty: nothing watched
  bool _Seen = false;
  char32_t _Last = U' ';  // the last character printed, for REP
  State _State = State::Ground;
  std::string _Params;  // of the CSI sequence being read
  char32_t _Code = 0;   // of the UTF-8 sequence being read
  int _Pending = 0;     // continuation bytes still expected
};
