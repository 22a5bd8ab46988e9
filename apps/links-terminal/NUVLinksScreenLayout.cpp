// Screen layout of the interactive browser: the columns share the width, the
// list takes the height that the other parts leave.
#include "NUVLinksScreenLayout.h"

#include <algorithm>

#include "NUVDisplayWidth.h"

namespace {

// The columns that a UTF-8 text takes on a terminal.
int WidthOf(const std::string& iText) {
  return NUVDisplayWidth::OfUTF8(iText);
}

constexpr int kMinColumnWidth = 6;
constexpr int kGap = 2;  // between two columns
constexpr int kHelpSeparator = 2;

}  // namespace

NUVLinksScreenLayout::NUVLinksScreenLayout(int iWidth, int iHeight,
                                           const std::array<int, kColumnCount>& iWanted,
                                           const std::vector<std::string>& iHelp)
    : _Width(iWidth), _Height(iHeight) {
  // The help, item after item, a new line where the next does not fit.
  std::string line;
  for (const std::string& item : iHelp) {
    if (!line.empty() && WidthOf(line) + kHelpSeparator + WidthOf(item) > iWidth) {
      _HelpLines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line.append(static_cast<std::size_t>(kHelpSeparator), ' ');
    line += item;
  }
  if (!line.empty()) _HelpLines.push_back(line);

  const int fixedHeight = RowsY() + 1 /* separator */ + kDetailsHeight + 1 /* message */ +
                          static_cast<int>(_HelpLines.size());
  _RowsHeight = iHeight - fixedHeight;
  _Fits = iWidth >= kMinWidth && iHeight >= kMinHeight && _RowsHeight >= 3;
  if (!_Fits) {
    _RowsHeight = 0;
    return;
  }

  std::vector<int> widths;
  for (int c = 1; c <= kColumnCount; ++c) {
    const int wanted = iWanted[static_cast<std::size_t>(c - 1)];
    if (wanted <= 0) continue;
    _Columns.push_back(Column{c, 0, std::max(wanted, kMinColumnWidth)});
  }
  if (_Columns.empty()) return;
  const int gaps = kGap * (static_cast<int>(_Columns.size()) - 1);
  const int room = iWidth - kMarkWidth - gaps;
  // Too wide: the widest column gives up a cell until all fit; none goes
  // below the minimum while another is wider.
  int total = 0;
  for (const Column& column : _Columns) total += column.Width;
  while (total > room) {
    auto widest =
        std::max_element(_Columns.begin(), _Columns.end(),
                         [](const Column& iA, const Column& iB) { return iA.Width < iB.Width; });
    if (widest->Width <= 1) break;
    --widest->Width;
    --total;
  }
  // Room left over goes to the last column.
  if (total < room) _Columns.back().Width += room - total;
  int x = kMarkWidth;
  for (Column& column : _Columns) {
    column.X = x;
    x += column.Width + kGap;
  }
}

int NUVLinksScreenLayout::ColumnAt(int iX) const {
  for (const Column& column : _Columns) {
    if (iX >= column.X && iX < column.X + column.Width + kGap) return column.Number;
  }
  return 0;
}
