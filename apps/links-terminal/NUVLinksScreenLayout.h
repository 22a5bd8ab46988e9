// NUVLinksScreenLayout: where the parts of the interactive browser go on a
// screen of a given size: the title, the combos above their columns, the
// list's header and rows, the details pane, a message line and the help.
#pragma once

#include <array>
#include <string>
#include <vector>

class NUVLinksScreenLayout {
 public:
  static constexpr int kColumnCount = 5;
  static constexpr int kMinWidth = 60;
  static constexpr int kMinHeight = 18;
  static constexpr int kDetailsHeight = 4;
  // The list's rows start after a mark of this width ("> " for the selected row).
  static constexpr int kMarkWidth = 2;

  // A shown column of the list: its number (from 1), where it starts and how
  // wide it is, in screen cells.
  struct Column {
    int Number;
    int X;
    int Width;
  };

  // The layout of a screen of iWidth x iHeight cells. iWanted: the width
  // each column asks for (its widest text), 0 for a hidden column. iHelp: the
  // help line's items, kept whole when the help needs more than one line.
  NUVLinksScreenLayout(int iWidth, int iHeight, const std::array<int, kColumnCount>& iWanted,
                       const std::vector<std::string>& iHelp);

  // False when the screen is too small for the browser: nothing but a
  // message is drawn then.
  bool Fits() const noexcept { return _Fits; }
  int Width() const noexcept { return _Width; }
  int Height() const noexcept { return _Height; }

  const std::vector<Column>& Columns() const noexcept { return _Columns; }
  // The number of the shown column under screen column iX, 0 for none.
  int ColumnAt(int iX) const;

  int TitleY() const noexcept { return 0; }
  int ComboY() const noexcept { return 1; }
  int HeaderY() const noexcept { return 2; }
  int RowsY() const noexcept { return 3; }
  int RowsHeight() const noexcept { return _RowsHeight; }
  int SeparatorY() const noexcept { return RowsY() + _RowsHeight; }
  int DetailsY() const noexcept { return SeparatorY() + 1; }
  int MessageY() const noexcept { return DetailsY() + kDetailsHeight; }
  int HelpY() const noexcept { return MessageY() + 1; }
  // The help, wrapped to the screen's width.
  const std::vector<std::string>& HelpLines() const noexcept { return _HelpLines; }

 private:
  int _Width;
  int _Height;
  bool _Fits = false;
  int _RowsHeight = 0;
  std::vector<Column> _Columns;
  std::vector<std::string> _HelpLines;
};
