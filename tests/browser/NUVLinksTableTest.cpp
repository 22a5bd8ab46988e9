// Tests of the links table: rows as numbers of texts kept once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NUVLinksTable.h"

namespace {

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
  EXPECT_EQ(table.GetCell(1, 2).Data(), first[1].Data()) << "shared with the caller, not copied";
  EXPECT_EQ(table.GetCell(1, 3).IsNull(), 1);
}

TEST(LinksTable, CellsNameTheTextsAppendedInTurn) {
  NUVLinksTable table;
  ASSERT_EQ(table.GetTextCount(), 1u) << "the empty text is there from the start";
  std::vector<NUVUnicodeString> texts{NUVUnicodeString("A"), NUVUnicodeString("B")};
  table.AppendTexts(texts);
  EXPECT_EQ(texts[0].IsNull(), 1) << "moved out";
  std::vector<NUVUnicodeString> more{NUVUnicodeString("C")};
  table.AppendTexts(more);
  ASSERT_EQ(table.GetTextCount(), 4u);
  const NUVLinksTable::TextId cells[] = {1, 2, 0, 3, 1, 3, 3, 3, 2, 0};
  table.AppendCells(cells, 2);
  ASSERT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(RowOf(table, 1), (std::vector<std::string>{"A", "B", "", "C", "A"}));
  EXPECT_EQ(RowOf(table, 2), (std::vector<std::string>{"C", "C", "C", "B", ""}));
  EXPECT_EQ(table.GetCell(1, 1).Data(), table.GetCell(1, 5).Data()) << "one text, two cells";

  table.ClearRows();
  EXPECT_EQ(table.GetRowCount(), 0);
  EXPECT_EQ(table.GetTextCount(), 1u) << "the texts go with the rows";
  const NUVLinksTable::TextId none[NUVLinksTable::kColumnCount] = {};
  table.AppendCells(none, 1);
  EXPECT_EQ(RowOf(table, 1), (std::vector<std::string>{"", "", "", "", ""}))
      << "cells of the empty text only";
}

TEST(LinksTableDeathTest, CellNamingNoTextStopsTheProcess) {
  NUVLinksTable table;
  std::vector<NUVUnicodeString> texts{NUVUnicodeString("A")};
  table.AppendTexts(texts);
  const NUVLinksTable::TextId cells[] = {1, 1, 1, 1, 2};
  EXPECT_DEATH(table.AppendCells(cells, 1), "a cell names no text");
}

}  // namespace
