// NUVDlgMultiList::SetColumnItems: a block of a row's cells written in one
// call, the texts moved in; calls outside the list change nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "NUVCaseName.h"
#include "NUVDlgMultiList.h"

namespace {

constexpr int kColumns = 4;

class NUVDlgMultiListItems : public ::testing::Test {
 protected:
  // Columns are set before any cell is written because the column arguments are checked against
  // their number. _List takes the address of _Window, so the window has to stay declared first.
  NUVDlgMultiListItems() : _Window(nullptr, "Window"), _List(&_Window, "Links") {
    const std::array<NUVUnicodeString, kColumns> titles = {"A", "B", "C", "D"};
    _List.SetColumnTitles(kColumns, titles.data());
  }

  std::vector<std::string> Row(int iRow) const {
    std::vector<std::string> texts;
    for (int c = 0; c < kColumns; ++c)
      texts.push_back(_List.GetColumnItem(c, iRow).ConvertToUTF8());
    return texts;
  }

  NUVDialog _Window;
  NUVDlgMultiList _List;
};

TEST_F(NUVDlgMultiListItems, NewLine_TakesTheTextsItselfAndLeavesTheOthersEmpty) {
  NUVUnicodeString texts[] = {"one", "two"};
  // The buffer address is taken before the call, because afterwards the text is empty. Finding the
  // same address in the cell proves a move; a copy would have its own buffer.
  const char16_t* units = texts[1].Data();
  ASSERT_EQ(_List.SetColumnItems(1, 2, texts, 1), S_OK);
  EXPECT_EQ(_List.GetLineCount(), 1);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"", "one", "two", ""}));
  // Moved in: the caller's texts are empty, the cell holds the same buffer.
  EXPECT_EQ(texts[0].IsNull(), 1);
  EXPECT_EQ(texts[1].IsNull(), 1);
  EXPECT_EQ(_List.GetColumnItem(2, 0).Data(), units);
}

TEST_F(NUVDlgMultiListItems, ExistingLine_ReplacesOnlyItsBlock) {
  NUVUnicodeString first[] = {"a", "b", "c", "d"};
  ASSERT_EQ(_List.SetColumnItems(0, kColumns, first, 1), S_OK);
  // Each call gets its own array, since a successful call leaves the texts it was given empty.
  NUVUnicodeString second[] = {"x", "y", "z", "w"};
  ASSERT_EQ(_List.SetColumnItems(0, kColumns, second, 2), S_OK);
  NUVUnicodeString block[] = {"B", "C"};
  ASSERT_EQ(_List.SetColumnItems(1, 2, block, 1), S_OK);
  EXPECT_EQ(_List.GetLineCount(), 2);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"a", "B", "C", "d"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"x", "y", "z", "w"}));
}

TEST_F(NUVDlgMultiListItems, SameRowsAsOneSetColumnItemPerCell) {
  // This second list is filled cell by cell and serves as the reference for the block call.
  NUVDialog window(nullptr, "Other");
  NUVDlgMultiList byCell(&window, "ByCell");
  const std::array<NUVUnicodeString, kColumns> titles = {"A", "B", "C", "D"};
  byCell.SetColumnTitles(kColumns, titles.data());
  for (int line = 1; line <= 3; ++line) {
    std::array<NUVUnicodeString, kColumns> texts;
    for (int c = 0; c < kColumns; ++c) {
      texts[c] = NUVUnicodeString(std::to_string(line * 10 + c));
      ASSERT_EQ(byCell.SetColumnItem(c, texts[c], line, 64), S_OK);
    }
    // This call comes after the loop because it empties the texts; run first, it would leave only
    // empty strings for byCell.
    ASSERT_EQ(_List.SetColumnItems(0, kColumns, texts.data(), line), S_OK);
  }
  ASSERT_EQ(_List.GetLineCount(), byCell.GetLineCount());
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      EXPECT_TRUE(_List.GetColumnItem(c, r) == byCell.GetColumnItem(c, r)) << r << ", " << c;
    }
  }
}

// Each case spoils one aspect of an otherwise valid call. The line counts from 1, and nullTexts
// replaces the array with a null pointer.
struct RefusedCall {
  std::string name;
  int firstColumn;
  int count;
  bool nullTexts;
  int line;
};

// GoogleTest finds this function by argument type and prints the case by its name in failure
// messages.
void PrintTo(const RefusedCall& iCall, std::ostream* oStream) {
  *oStream << iCall.name;
}

class NUVDlgMultiListItemsRefused : public NUVDlgMultiListItems,
                                    public ::testing::WithParamInterface<RefusedCall> {};

TEST_P(NUVDlgMultiListItemsRefused, ChangesNothing) {
  NUVUnicodeString row[] = {"a", "b", "c", "d"};
  ASSERT_EQ(_List.SetColumnItems(0, kColumns, row, 1), S_OK);
  const RefusedCall& call = GetParam();
  // One text more than there are columns, so the case with a count of kColumns + 1 is refused for
  // the columns and not for a short array.
  NUVUnicodeString texts[kColumns + 1] = {"p", "q", "r", "s", "t"};
  EXPECT_EQ(_List.SetColumnItems(call.firstColumn, call.count, call.nullTexts ? nullptr : texts,
                                 call.line),
            E_INVALIDARG);
  EXPECT_EQ(_List.GetLineCount(), 1);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"a", "b", "c", "d"}));
  // The arguments have to be checked before the first move. For a block starting at column 3 with
  // two texts, the first would fit, yet it too must stay with the caller.
  EXPECT_EQ(texts[0].ConvertToUTF8(), "p") << "a refused call moves no text";
}

INSTANTIATE_TEST_SUITE_P(Calls, NUVDlgMultiListItemsRefused,
                         ::testing::Values(RefusedCall{"FirstColumnBelowZero", -1, 2, false, 1},
                                           RefusedCall{"BlockPastTheLastColumn", 3, 2, false, 1},
                                           RefusedCall{"MoreTextsThanColumns", 0, kColumns + 1,
                                                       false, 1},
                                           RefusedCall{"CountBelowZero", 0, -1, false, 1},
                                           RefusedCall{"NullTexts", 0, 2, true, 1},
                                           RefusedCall{"LineZero", 0, 2, false, 0},
                                           RefusedCall{"LineBeyondTheNextOne", 0, 2, false, 3}),
                         NUVCaseName());

}  // namespace
