// What a header click leaves for the host to read: the toolkit's sort
// indicator, the ordering column and the column filters, each read back
// from the list rather than mirrored by the host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "NUVFecListTest.h"

using ::testing::ElementsAre;

class NUVFecHeaderTest : public NUVFecListTest {
 protected:
  NUVFecHeaderTest() {
    AddLine({"b", "2"});
    AddLine({"a", "1"});
  }
};

TEST_F(NUVFecHeaderTest, HeaderClicks_SetTheSortIndicatorAndTheOrderingColumn) {
  struct Click {
    int column;  // toolkit column clicked
    int indicatorDirection;
    int orderingColumn;
  };
  const Click clicks[] = {{0, 1, 1}, {0, -1, -1}, {0, 1, 1}, {1, 1, 2}, {1, -1, -2}, {0, 1, 1}};
  EXPECT_EQ(-1, _List.GetSortIndicatorColumn());
  EXPECT_EQ(0, _List.GetOrderingColumn());
  for (const Click& click : clicks) {
    ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(click.column));
    EXPECT_EQ(click.column, _List.GetSortIndicatorColumn()) << "click on " << click.column;
    EXPECT_EQ(click.indicatorDirection, _List.GetSortIndicatorDirection())
        << "click on " << click.column;
    EXPECT_EQ(click.orderingColumn, _List.GetOrderingColumn()) << "click on " << click.column;
  }
  EXPECT_THAT(Column(1), ElementsAre("a", "b"));
}

TEST_F(NUVFecHeaderTest, GetOrderingColumn_GivesWhatTheHostSetBeforeAnyRefresh) {
  for (int order : {3, -2, 0, INT_MIN}) {
    ASSERT_EQ(S_OK, _List.SetOrderingColumn(order));
    EXPECT_EQ(order, _List.GetOrderingColumn());
  }
  // Set in code, the order leaves the indicator to the host.
  EXPECT_EQ(-1, _List.GetSortIndicatorColumn());
}

TEST_F(NUVFecHeaderTest, GetColumnFilter_GivesEachColumnsFilterAndEmptyForTheOthers) {
  ASSERT_EQ(S_OK, _List.SetColumnFilter(2, "1"));
  ASSERT_EQ(S_OK, _List.SetColumnFilter(7, "x"));
  ASSERT_EQ(S_OK, _List.SetColumnFilter(7, "y"));
  EXPECT_EQ("1", UTF8(_List.GetColumnFilter(2)));
  EXPECT_EQ("y", UTF8(_List.GetColumnFilter(7)));
  for (int column : {INT_MIN, -1, 0, 1, 3, 8, INT_MAX}) {
    EXPECT_TRUE(_List.GetColumnFilter(column).IsNull()) << "column " << column;
  }
  ASSERT_EQ(S_OK, _List.SetColumnFilter(2, ""));
  EXPECT_TRUE(_List.GetColumnFilter(2).IsNull());
  // A copy has the filters of its source.
  NUVFecMultiList copy(_List);
  EXPECT_EQ("y", UTF8(copy.GetColumnFilter(7)));
}
