// Tests of the links table: rows as numbers of texts kept once.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "NUVLinksTable.h"

namespace {

// Rows count from 1. Each text becomes UTF-8, so that a whole row compares with a list of plain
// strings; a null text reads as "".
std::vector<std::string> RowOf(const NUVLinksTable& iTable, int iRow) {
  std::vector<std::string> row;
  for (const NUVUnicodeString* text : iTable.GetRow(iRow)) row.push_back(text->ConvertToUTF8());
  return row;
}

TEST(LinksTable, RowsOfTextsGiveTheirTexts) {
  NUVLinksTable table;
  const NUVUnicodeString first[] = {NUVUnicodeString("Doc"), NUVUnicodeString("Part"),
                                    NUVUnicodeString(), NUVUnicodeString("OK"),
                                    NUVUnicodeString("E1")};
  const NUVUnicodeString second[] = {NUVUnicodeString("Other"), NUVUnicodeString(),
                                     NUVUnicodeString("Instance"), NUVUnicodeString("Broken"),
                                     NUVUnicodeString()};
  table.AppendRow(first);
  table.AppendRow(second);
  ASSERT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(RowOf(table, 1), (std::vector<std::string>{"Doc", "Part", "", "OK", "E1"}));
  EXPECT_EQ(RowOf(table, 2), (std::vector<std::string>{"Other", "", "Instance", "Broken", ""}));
  // Equal Data() pointers show that the cell and the caller's string hold the same characters in
  // memory. Columns count from 1 too, so cell 2 is first[1].
  EXPECT_EQ(table.GetCell(1, 2).Data(), first[1].Data()) << "shared with the caller, not copied";
  EXPECT_EQ(table.GetCell(1, 3).IsNull(), 1);
}

TEST(LinksTable, CellsNameTheTextsAppendedInTurn) {
  NUVLinksTable table;
  ASSERT_EQ(table.GetTextCount(), 1u) << "the empty text is there from the start";
  std::vector<NUVUnicodeString> texts{NUVUnicodeString("A"), NUVUnicodeString("B")};
  // Numbers follow the order of appending, and 0 is taken by the empty text: A becomes 1, B 2, and
  // C from the next call 3.
  table.AppendTexts(texts);
  EXPECT_EQ(texts[0].IsNull(), 1) << "moved out";
  std::vector<NUVUnicodeString> more{NUVUnicodeString("C")};
  table.AppendTexts(more);
  ASSERT_EQ(table.GetTextCount(), 4u);
  // Five cells to a row, row after row: 1, 2, 0, 3, 1 reads A, B, empty, C, A.
  const NUVLinksTable::TextId cells[] = {1, 2, 0, 3, 1, 3, 3, 3, 2, 0};
  table.AppendCells(cells, 2);
  ASSERT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(RowOf(table, 1), (std::vector<std::string>{"A", "B", "", "C", "A"}));
  EXPECT_EQ(RowOf(table, 2), (std::vector<std::string>{"C", "C", "C", "B", ""}));
  EXPECT_EQ(table.GetCell(1, 1).Data(), table.GetCell(1, 5).Data()) << "one text, two cells";

  table.ClearRows();
  EXPECT_EQ(table.GetRowCount(), 0);
  EXPECT_EQ(table.GetTextCount(), 1u) << "the texts go with the rows";
  // Zeros from the empty initializer: 0 is the one number still valid after ClearRows.
  const NUVLinksTable::TextId none[NUVLinksTable::kColumnCount] = {};
  table.AppendCells(none, 1);
  EXPECT_EQ(RowOf(table, 1), (std::vector<std::string>{"", "", "", "", ""}))
      << "cells of the empty text only";
}

TEST(LinksTable, UnsetRowsAreGivenInTheRoomOnlyAndStayWhereTheyAre) {
  NUVLinksTable table;
  std::vector<NUVUnicodeString> texts{NUVUnicodeString("A"), NUVUnicodeString("B")};
  table.AppendTexts(texts);
  EXPECT_EQ(table.AppendUnsetRows(1), nullptr) << "no room reserved";
  EXPECT_EQ(table.GetRowCount(), 0);
  table.Reserve(3);
  // Reserve may give more than was asked for, so the limits below are worked out from the real
  // capacity and not from 3.
  const std::size_t room = table.GetRowCapacity();
  ASSERT_GE(room, 3u);
  EXPECT_EQ(table.AppendUnsetRows(0), nullptr) << "no rows";
  EXPECT_EQ(table.AppendUnsetRows(room + 1), nullptr) << "past the room";
  EXPECT_EQ(table.GetRowCount(), 0) << "nothing appended";

  // The cells come back unset and already count as rows, so they must be filled before a row is
  // read.
  NUVLinksTable::TextId* first = table.AppendUnsetRows(1);
  NUVLinksTable::TextId* second = table.AppendUnsetRows(2);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(second, first + NUVLinksTable::kColumnCount) << "the next rows, in turn";
  const NUVLinksTable::TextId cells[] = {1, 2, 0, 0, 1, 2, 2, 2, 2, 2, 0, 0, 0, 0, 1};
  // Set after both were given: the first rows did not move.
  for (std::size_t i = 0; i < std::size(cells); ++i) first[i] = cells[i];
  ASSERT_EQ(table.GetRowCount(), 3);
  EXPECT_EQ(RowOf(table, 1), (std::vector<std::string>{"A", "B", "", "", "A"}));
  EXPECT_EQ(RowOf(table, 2), (std::vector<std::string>{"B", "B", "B", "B", "B"}));
  EXPECT_EQ(RowOf(table, 3), (std::vector<std::string>{"", "", "", "", "A"}));
  // Three rows are used, so room - 3 are left. With a capacity of 3 this asks for one row when
  // none is left.
  EXPECT_EQ(table.AppendUnsetRows(room - 2), nullptr) << "one row more than the room left";
  EXPECT_EQ(table.GetRowCount(), 3);
}

TEST(LinksTableDeathTest, CellNamingNoTextStopsTheProcess) {
  NUVLinksTable table;
  std::vector<NUVUnicodeString> texts{NUVUnicodeString("A")};
  table.AppendTexts(texts);
  // With one text appended, the valid numbers are 0 and 1. The 2 stands in the last cell, so a
  // check that stopped earlier would miss it.
  const NUVLinksTable::TextId cells[] = {1, 1, 1, 1, 2};
  // The call runs in a child process, whose standard error must hold this message; the test
  // process goes on.
  EXPECT_DEATH(table.AppendCells(cells, 1), "a cell names no text");
}

}  // namespace
