// The road a host dialog takes through the list widgets: lines, a combo per
// column, a filter picked, header clicks, a line selected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NUVFecCombo.h"
#include "NUVFecListTest.h"
#include "NUVFmuPrivateServices.h"

using ::testing::ElementsAre;

class NUVFecListRoadTest : public NUVFecListTest {
 protected:
  NUVFecListRoadTest() {
    NUVFmuPrivateServices::SetLevel(10);  // the literal "All"
    _Document = AddLine({"Engine", "Part", "v2"});
    AddLine({"Wheel", "Part", "v1"});
    AddLine({"Car", "Product", ""});
    AddLine({"Bolt", "Part", "v1"});
  }
  ~NUVFecListRoadTest() override { NUVFmuPrivateServices::ResetLevel(); }

  void FillCombos() {
    _NameCombo.SetFilters(_List.GetPossibleFilters(1));
    _TypeCombo.SetFilters(_List.GetPossibleFilters(2));
  }
  static std::vector<std::string> ComboRows(const NUVDlgCombo& iCombo) {
    std::vector<std::string> rows;
    for (int r = 0; r < iCombo.GetLineCount(); ++r) rows.push_back(UTF8(iCombo.GetLine(r)));
    return rows;
  }

  NUVFecCombo _NameCombo{&_Dialog, "NameFilter", 0};
  NUVFecCombo _TypeCombo{&_Dialog, "TypeFilter", 0};
  NUVFecTestLine* _Document;  // borrowed
};

TEST_F(NUVFecListRoadTest, Road_FilterPickedHeaderClickedTwiceLineSelected) {
  _List.UpdateVisu(1);
  _List.HideIfEmpty(3);
  FillCombos();
  EXPECT_THAT(ComboRows(_TypeCombo), ElementsAre("All", "Part", "Product"));
  EXPECT_THAT(Rows(),
              ElementsAre("Bolt|Part|v1", "Car|Product|-", "Wheel|Part|v1", "Engine|Part|v2"));

  // The user picks "Part" in the type combo.
  ASSERT_EQ(S_OK, _TypeCombo.UserSelectRow(1));
  _List.SetColumnFilter(2, _TypeCombo.GetSelectedFilter());
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("Bolt", "Wheel", "Engine"));

  // Refilled choices keep the pick.
  FillCombos();
  EXPECT_EQ("Part", UTF8(_TypeCombo.GetSelectedFilter()));

  // The name header, clicked twice.
  ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(0));
  EXPECT_THAT(Column(1), ElementsAre("Bolt", "Engine", "Wheel"));
  ASSERT_EQ(S_OK, _List.UserActivateColumnHeader(0));
  EXPECT_THAT(Column(1), ElementsAre("Wheel", "Engine", "Bolt"));

  // The host selects a line and reads it back.
  _List.SetSelectLine(_Document);
  EXPECT_EQ(_Document, _List.GetSelectedLine());
  EXPECT_EQ(1, _List.GetSelectCount());

  // Back to "All": every line again, the order kept.
  ASSERT_EQ(S_OK, _TypeCombo.UserSelectRow(0));
  _List.SetColumnFilter(2, _TypeCombo.GetSelectedFilter());
  _List.UpdateVisu(1);
  EXPECT_THAT(Column(1), ElementsAre("Wheel", "Engine", "Car", "Bolt"));
}
