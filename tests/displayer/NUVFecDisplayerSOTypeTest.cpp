// Changing the set type: what is shown moves from the set of the old type to
// the set of the new one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "NUVBaseUnknown_var.h"
#include "NUVCSO.h"
#include "NUVCaseName.h"
#include "NUVDisplayerFixture.h"
#include "NUVFecDisplayer.h"
#include "NUVFrmEditor.h"
#include "NUVHSO.h"
#include "NUVPathElement.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using DisplayerSOType = NUVDisplayerFixture;

TEST_F(DisplayerSOType, SameType_DoesNothing) {
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  NUVPathElement* shown = _Element->LastPath();

  EXPECT_EQ(S_OK, displayer.SetSOType(NUVFecDisplayer::HighlightSO));
  // Not even taken out and put back in.
  EXPECT_EQ(1, _HSO->GetNotificationCount());
  EXPECT_THAT(Held(_HSO), ElementsAre(shown));
  EXPECT_THAT(Held(_CSO), IsEmpty());
  EXPECT_EQ(2, shown->RefCount());
}

struct MoveCase {
  const char* name;
  NUVFecDisplayer::SOType from;
  NUVFecDisplayer::SOType to;
};

// Failure messages name the row.
void PrintTo(const MoveCase& iRow, std::ostream* oStream) {
  *oStream << iRow.name;
}

const NUVFecDisplayer::SOType kOtherType = static_cast<NUVFecDisplayer::SOType>(2);

class DisplayerSOTypeMove : public NUVDisplayerFixture,
                            public ::testing::WithParamInterface<MoveCase> {
 protected:
  // The set of type iType of the fixture's editor; null for any other value.
  NUVSetOfObjects* SetOf(NUVFecDisplayer::SOType iType) const {
    if (iType == NUVFecDisplayer::CurrentSO) return _CSO;
    if (iType == NUVFecDisplayer::HighlightSO) return _HSO;
    return nullptr;
  }
};

TEST_P(DisplayerSOTypeMove, MovesShownElementToTheSetOfTheNewType) {
  const MoveCase& row = GetParam();
  NUVFecDisplayer displayer(row.from);
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  NUVBaseUnknown_var shown(_Element->LastPath());

  EXPECT_EQ(S_OK, displayer.SetSOType(row.to));

  NUVSetOfObjects* before = SetOf(row.from);
  NUVSetOfObjects* after = SetOf(row.to);
  if (before) {
    EXPECT_THAT(Held(before), IsEmpty());
  }
  if (after) {
    EXPECT_THAT(Held(after), ElementsAre(shown.Get()));
  }
  // Ours, the displayer's single record, and the new set's if there is one.
  EXPECT_EQ(2 + (after ? 1 : 0), shown->RefCount());

  // The new type governs the taking out as well.
  EXPECT_EQ(S_OK, displayer.Unlight());
  if (after) {
    EXPECT_THAT(Held(after), IsEmpty());
  }
  EXPECT_EQ(1, shown->RefCount());
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DisplayerSOTypeMove,
    ::testing::Values(
        MoveCase{"HighlightToCurrent", NUVFecDisplayer::HighlightSO, NUVFecDisplayer::CurrentSO},
        MoveCase{"CurrentToHighlight", NUVFecDisplayer::CurrentSO, NUVFecDisplayer::HighlightSO},
        MoveCase{"HighlightToOther", NUVFecDisplayer::HighlightSO, kOtherType},
        MoveCase{"OtherToCurrent", kOtherType, NUVFecDisplayer::CurrentSO}),
    NUVCaseName());

TEST_F(DisplayerSOType, NothingShown_NextHighlightUsesNewType) {
  NUVFecDisplayer displayer;
  EXPECT_EQ(S_OK, displayer.SetSOType(NUVFecDisplayer::CurrentSO));
  EXPECT_EQ(0, _HSO->GetNotificationCount());
  EXPECT_EQ(0, _CSO->GetNotificationCount());

  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  EXPECT_THAT(Held(_CSO), ElementsAre(_Element->LastPath()));
  EXPECT_THAT(Held(_HSO), IsEmpty());
}

TEST_F(DisplayerSOType, WithoutEditor_KeepsTheRecord) {
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  NUVBaseUnknown_var shown(_Element->LastPath());

  NUVFrmEditor::SetCurrentEditor(nullptr);
  EXPECT_EQ(S_OK, displayer.SetSOType(NUVFecDisplayer::CurrentSO));
  // No editor to take it out of: the highlight set keeps it; the record too.
  EXPECT_THAT(Held(_HSO), ElementsAre(shown.Get()));
  EXPECT_EQ(3, shown->RefCount());

  // Back in an editor, it is the current set of objects that it leaves.
  NUVFrmEditor::SetCurrentEditor(_Editor);
  _CSO->AddElement(shown, 1);
  EXPECT_EQ(S_OK, displayer.Unlight());
  EXPECT_THAT(Held(_CSO), IsEmpty());
  EXPECT_THAT(Held(_HSO), ElementsAre(shown.Get()));
  EXPECT_EQ(2, shown->RefCount());
}

}  // namespace
