// Tests of what the browser's dialog knows without asking the list to work
// for it: its first order by status rank, which must be the list's own sort,
// and the number of choices of a closed combo, which must be that of the
// choices once made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NUVFecCombo.h"
#include "NUVFecMultiList.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksProduct.h"
#include "NUVLinksTable.h"

namespace {

// One link: its five cells ("" for none).
using Row = std::vector<std::string>;

// A table of iRows, each cell a text of its own even where texts repeat, as
// a reader that shares nothing would make them.
NUVLinksTable TableOf(const std::vector<Row>& iRows) {
  NUVLinksTable table;
  for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
    table.SetTitle(c, NUVUnicodeString(NUVLinksTable::KnownTitle(c)));
  }
  for (const Row& row : iRows) {
    NUVUnicodeString cells[NUVLinksTable::kColumnCount];
    for (int c = 0; c < NUVLinksTable::kColumnCount; ++c) {
      if (!row[c].empty()) cells[c] = NUVUnicodeString(std::string_view(row[c]));
    }
    table.AppendRow(cells);
  }
  return table;
}

// Links whose statuses come in no order; iStatuses are used in turn. Every
// element is distinct, so that a row's place shows in the list's rows.
std::vector<Row> Links(int iCount, const std::vector<std::string>& iStatuses) {
  std::vector<Row> rows;
  for (int i = 0; i < iCount; ++i) {
    rows.push_back(Row{"Doc " + std::to_string(i % 7), "Part " + std::to_string((i * 5) % 11),
                       i % 4 == 0 ? "" : "Instance",
                       iStatuses[static_cast<std::size_t>((i * 3) % 13) % iStatuses.size()],
                       "Element " + std::to_string(i)});
  }
  return rows;
}

class DialogOrder : public ::testing::TestWithParam<std::vector<std::string>> {
 protected:
  void Open(const std::vector<Row>& iRows) {
    _Rows = iRows;
    _Table = TableOf(iRows);
    ASSERT_TRUE(_Product.Build(_Table, nullptr));
    _Dialog = NUVLinksBrowserDialog::Create(_Product, _Table, "links.csv", nullptr);
    ASSERT_NE(_Dialog, nullptr);
  }
  void TearDown() override {
    if (_Dialog) _Dialog->Release();
    _Product.Clear();
  }

  // The elements of the shown rows, top row first.
  std::vector<std::string> Elements() const {
    std::vector<std::string> texts;
    const NUVFecMultiList& list = _Dialog->GetList();
    for (int r = 0; r < list.GetLineCount(); ++r) {
      texts.push_back(list.GetColumnItem(NUVLinksTable::Element - 1, r).ConvertToUTF8());
    }
    return texts;
  }

  std::vector<Row> _Rows;
  NUVLinksTable _Table;
  NUVLinksProduct _Product;
  NUVLinksBrowserDialog* _Dialog = nullptr;  // holds one reference
};

TEST_P(DialogOrder, FirstOrderIsTheListsOwnSortAndLaterSortsStartFromTheFileOrder) {
  Open(Links(300, GetParam()));
  const std::vector<std::string> first = Elements();
  ASSERT_EQ(first.size(), 300u);
  // Descending, then ascending again: the list's own sorts of its lines.
  ASSERT_TRUE(SUCCEEDED(_Dialog->ActivateHeader(NUVLinksTable::Status)));
  ASSERT_TRUE(SUCCEEDED(_Dialog->ActivateHeader(NUVLinksTable::Status)));
  EXPECT_EQ(_Dialog->GetOrderingColumn(), NUVLinksTable::Status);
  EXPECT_EQ(Elements(), first);

  // Another column: equal texts keep the order in which the list's filter
  // step takes the lines (the last first), whatever the first order was.
  ASSERT_TRUE(SUCCEEDED(_Dialog->ActivateHeader(NUVLinksTable::PointedDocument)));
  std::vector<Row> expected(_Rows.rbegin(), _Rows.rend());
  std::stable_sort(expected.begin(), expected.end(),
                   [](const Row& iA, const Row& iB) { return iA[1] < iB[1]; });
  std::vector<std::string> elements;
  for (const Row& row : expected) elements.push_back(row[4]);
  EXPECT_EQ(Elements(), elements);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, DialogOrder,
    ::testing::Values(
        // Ranked statuses only, then with links without a status.
        std::vector<std::string>{"OK", "Broken", "Not loaded", "Out of date"},
        std::vector<std::string>{"OK", "", "Broken", "OK", "Out of date", "", "Not loaded"},
        // Statuses that the ranking does not know, which compare by text.
        std::vector<std::string>{"OK", "Pending", "Broken", "", "Archived", "Out of date"}));

TEST(DialogChoiceCount, IsTheNumberOfRowsOfTheComboOnceItHasItsChoices) {
  // Enough distinct elements for the count's table to grow several times,
  // each repeated by a text of its own; empty cells are no choice.
  std::vector<Row> rows;
  for (int i = 0; i < 6000; ++i) {
    rows.push_back(Row{"Doc " + std::to_string(i % 3), i % 5 == 0 ? "" : "Part", "",
                       i % 2 == 0 ? "OK" : "Broken",
                       i % 9 == 0 ? "" : "Element " + std::to_string(i % 2500)});
  }
  NUVLinksTable table = TableOf(rows);
  NUVLinksProduct product;
  ASSERT_TRUE(product.Build(table, nullptr));
  NUVLinksBrowserDialog* dialog = NUVLinksBrowserDialog::Create(product, table, "links", nullptr);
  ASSERT_NE(dialog, nullptr);
  std::vector<int> counts;
  for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
    counts.push_back(dialog->GetChoiceCount(c));
  }
  // Every one of the 2500 element names has a link that gives it (9 does not
  // divide both i and i + 2500).
  EXPECT_EQ(counts, (std::vector<int>{4, 2, 1, 3, 2501}));
  for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
    EXPECT_EQ(dialog->GetChoices(c).Size(), counts[static_cast<std::size_t>(c - 1)]) << c;
    EXPECT_EQ(dialog->GetChoiceCount(c), dialog->GetCombo(c).GetLineCount()) << c;
  }
  dialog->Release();
}

}  // namespace

namespace {

TEST(DialogChoiceCount, HoldsForAFewLinksOrNone) {
  for (int links = 0; links <= 6; ++links) {
    std::vector<Row> rows;
    for (int i = 0; i < links; ++i) {
      rows.push_back(
          Row{"Doc " + std::to_string(i % 2), "Part", "", "OK", "E" + std::to_string(i)});
    }
    NUVLinksTable table = TableOf(rows);
    NUVLinksProduct product;
    ASSERT_TRUE(product.Build(table, nullptr));
    NUVLinksBrowserDialog* dialog = NUVLinksBrowserDialog::Create(product, table, "few", nullptr);
    ASSERT_NE(dialog, nullptr);
    for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
      const int counted = dialog->GetChoiceCount(c);
      EXPECT_EQ(counted, dialog->GetChoices(c).Size()) << links << " links, column " << c;
    }
    dialog->Release();
  }
}

}  // namespace
