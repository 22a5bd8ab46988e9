// Tests of the interactive browser's screen layout: what fits, where the
// columns go, how the help wraps.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "NUVLinksScreenLayout.h"

namespace {

using Layout = NUVLinksScreenLayout;

const std::vector<std::string> kHelp = {"up/down: move", "Enter: select", "1-5: sort", "q: quit"};
// The entry at index k is the width wanted by column k + 1; a width of 0 hides the column.
const std::array<int, 5> kWanted = {20, 18, 0, 11, 15};  // column 3 hidden

TEST(ScreenLayout, FitsFromTheSmallestSizeOn) {
  EXPECT_TRUE(Layout(Layout::kMinWidth, Layout::kMinHeight, kWanted, kHelp).Fits());
  EXPECT_FALSE(Layout(Layout::kMinWidth - 1, Layout::kMinHeight, kWanted, kHelp).Fits());
  EXPECT_FALSE(Layout(Layout::kMinWidth, Layout::kMinHeight - 1, kWanted, kHelp).Fits());
}

// Number stays the table's own column number, so after a hidden column it no longer matches the
// index: Columns()[2] is column 4 here.
TEST(ScreenLayout, HiddenColumnsTakeNoRoom) {
  const Layout layout(100, 30, kWanted, kHelp);
  std::vector<int> numbers;
  for (const Layout::Column& column : layout.Columns()) numbers.push_back(column.Number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 4, 5}));
}

// The first three shown columns get their 20, 18 and 11. The last one asked for 15 but is
// stretched to the right edge at 100.
TEST(ScreenLayout, ColumnsGetWhatTheyAskAndTheLastTheRest) {
  const Layout layout(100, 30, kWanted, kHelp);
  const std::vector<Layout::Column>& columns = layout.Columns();
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[0].X, Layout::kMarkWidth);
  EXPECT_EQ(columns[0].Width, 20);
  EXPECT_EQ(columns[1].Width, 18);
  EXPECT_EQ(columns[2].Width, 11);
  EXPECT_EQ(columns.back().X + columns.back().Width, 100) << "the last column reaches the edge";
}

TEST(ScreenLayout, NarrowScreenShrinksTheWidestColumnsFirst) {
  // The widths add up to 129, more than the smallest screen has. The cut must come from the 40 and
  // the 60, bringing both down to about the same width before a narrower column loses anything.
  const std::array<int, 5> wanted = {40, 10, 8, 11, 60};
  const Layout layout(Layout::kMinWidth, Layout::kMinHeight, wanted, kHelp);
  const std::vector<Layout::Column>& columns = layout.Columns();
  ASSERT_EQ(columns.size(), 5u);
  for (std::size_t k = 1; k < columns.size(); ++k) {
    // The strict comparison also demands at least one free screen column between neighbours.
    EXPECT_GT(columns[k].X, columns[k - 1].X + columns[k - 1].Width) << "columns never overlap";
  }
  EXPECT_LE(columns.back().X + columns.back().Width, Layout::kMinWidth);
  EXPECT_EQ(columns[2].Width, 8) << "a narrow column keeps its width";
  // A difference of 1 is allowed because an odd number of places cannot be shared evenly by two
  // columns.
  EXPECT_LE(std::abs(columns[0].Width - columns[4].Width), 1) << "the two widest end alike";
}

// The result is a column number, with 0 for none. The first and the last cell of the column are
// both tried, since X + Width is already outside it.
TEST(ScreenLayout, ColumnAtFindsTheColumnUnderAScreenColumn) {
  const Layout layout(100, 30, kWanted, kHelp);
  const Layout::Column& second = layout.Columns()[1];
  EXPECT_EQ(layout.ColumnAt(second.X), 2);
  EXPECT_EQ(layout.ColumnAt(second.X + second.Width - 1), 2);
  EXPECT_EQ(layout.ColumnAt(0), 0) << "the selection mark is no column";
}

TEST(ScreenLayout, HelpWrapsBetweenItemsAndTheListTakesTheRest) {
  const Layout wide(100, 30, kWanted, kHelp);
  EXPECT_EQ(wide.HelpLines(),
            (std::vector<std::string>{"up/down: move  Enter: select  1-5: sort  q: quit"}));
  // Items are joined by two blanks while they fit. The first item has 48 characters and would need
  // 68 together with the second, so it stands alone; the other two take 27 and share a line.
  const Layout narrow(
      Layout::kMinWidth, 30, kWanted,
      {"a long first item of the help line, longer still", "a second long item", "q: quit"});
  EXPECT_EQ(narrow.HelpLines(),
            (std::vector<std::string>{"a long first item of the help line, longer still",
                                      "a second long item  q: quit"}));
  // Rows count from 0, so two help lines on a screen of 30 are rows 28 and 29. The extra line is
  // taken from the list, which has one row less than with the wide help.
  EXPECT_EQ(narrow.HelpY() + 2, 30) << "the help ends the screen";
  EXPECT_EQ(narrow.RowsHeight(), wide.RowsHeight() - 1);
}

}  // namespace
