// The editor's object sets: counted entries in arrival order, and which
// changes they announce.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "NUVBaseUnknown_var.h"
#include "NUVCSO.h"
#include "NUVCaseName.h"
#include "NUVHSO.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Three objects of the model, held by the test, and both kinds of set.
class SetOfObjects : public ::testing::Test {
 protected:
  // A new object starts with one reference and the holder adds a second. Releasing the creator's
  // leaves a count of 1, so a test expects 1 plus the number of set entries holding the object.
  static NUVBaseUnknown_var Make() {
    NUVBaseUnknown* object = new NUVBaseUnknown;
    NUVBaseUnknown_var held(object);
    object->Release();
    return held;
  }
  // The pointers are borrowed: no reference is added, so calling this does not disturb the counts
  // checked after it.
  static std::vector<NUVBaseUnknown*> Held(const NUVSetOfObjects& iSet) {
    std::vector<NUVBaseUnknown*> held;
    for (int i = 1; i <= iSet.GetSize(); ++i) held.push_back(iSet.GetElement(i));
    return held;
  }
  // This runs before the members are destroyed, so the sets give back their references while the
  // holders still keep the objects alive.
  void TearDown() override {
    _CSO->Release();
    _HSO->Release();
  }

  NUVBaseUnknown_var _A = Make();
  NUVBaseUnknown_var _B = Make();
  NUVBaseUnknown_var _C = Make();
  NUVCSO* _CSO = new NUVCSO;  // holds the creator's reference until TearDown
  NUVHSO* _HSO = new NUVHSO;  // holds the creator's reference until TearDown
};

TEST_F(SetOfObjects, CSO_AddElement_HoldsAReferenceInArrivalOrder) {
  _CSO->AddElement(_B, 1);
  _CSO->AddElement(_A, 1);
  EXPECT_THAT(Held(*_CSO), ElementsAre(_B.Get(), _A.Get()));
  EXPECT_EQ(2, _A->RefCount());
  // Locate answers a position counted from 1, which leaves 0 free to mean absent.
  EXPECT_EQ(2, _CSO->Locate(_A));
  EXPECT_EQ(0, _CSO->Locate(_C));
}

TEST_F(SetOfObjects, CSO_Flag_OneAnnouncesZeroIsSilent) {
  _CSO->AddElement(_A, 0);
  EXPECT_EQ(0, _CSO->GetNotificationCount());
  _CSO->AddElement(_B, 1);
  EXPECT_EQ(1, _CSO->GetNotificationCount());
  // The flag governs only the announcement. The element is taken out all the same, as the empty
  // set at the end shows.
  _CSO->RemoveElement(_A, 0);
  EXPECT_EQ(1, _CSO->GetNotificationCount());
  _CSO->RemoveElement(_B, 1);
  EXPECT_EQ(2, _CSO->GetNotificationCount());
  EXPECT_THAT(Held(*_CSO), IsEmpty());
}

TEST_F(SetOfObjects, CSO_RemoveElement_TakesOutFirstEntryOnlyAndReleasesIt) {
  _CSO->AddElement(_A, 1);
  _CSO->AddElement(_B, 1);
  _CSO->AddElement(_A, 1);
  // A duplicate is an entry of its own with its own reference: 1 for the holder plus 2 for the
  // set.
  EXPECT_EQ(3, _A->RefCount());

  _CSO->RemoveElement(_A, 1);
  // From A, B, A the first A goes, leaving B, A. Taking the last would leave A, B, and taking both
  // would leave B alone.
  EXPECT_THAT(Held(*_CSO), ElementsAre(_B.Get(), _A.Get()));
  EXPECT_EQ(2, _A->RefCount());
}

TEST_F(SetOfObjects, AbsentOrNullElement_ChangesNothingAndAnnouncesNothing) {
  _CSO->AddElement(_A, 1);
  _HSO->AddElement(_A);
  _CSO->RemoveElement(_C, 1);
  _CSO->AddElement(nullptr, 1);
  _CSO->RemoveElement(nullptr, 1);
  _HSO->RemoveElement(_C);
  _HSO->AddElement(nullptr);
  _HSO->RemoveElement(nullptr);

  EXPECT_THAT(Held(*_CSO), ElementsAre(_A.Get()));
  EXPECT_THAT(Held(*_HSO), ElementsAre(_A.Get()));
  // The one announcement on each set comes from adding _A at the start.
  EXPECT_EQ(1, _CSO->GetNotificationCount());
  EXPECT_EQ(1, _HSO->GetNotificationCount());
  // Removing an object the set does not hold must not release it, or the holder would be left with
  // a dead object.
  EXPECT_EQ(1, _C->RefCount());
}

TEST_F(SetOfObjects, HSO_AddAndRemove_AnnounceEveryChange) {
  _HSO->AddElement(_A);
  _HSO->AddElement(_B);
  EXPECT_THAT(Held(*_HSO), ElementsAre(_A.Get(), _B.Get()));
  EXPECT_EQ(2, _B->RefCount());
  _HSO->RemoveElement(_A);
  EXPECT_THAT(Held(*_HSO), ElementsAre(_B.Get()));
  EXPECT_EQ(1, _A->RefCount());
  // Two additions and one removal make three; no flag is passed, so none can be silent.
  EXPECT_EQ(3, _HSO->GetNotificationCount());
}

TEST(SetOfObjectsLife, DestroyedSet_ReleasesWhatItHeld) {
  NUVBaseUnknown* object = new NUVBaseUnknown;
  NUVHSO* set = new NUVHSO;
  set->AddElement(object);
  // Added twice, the object has 1 + 2 = 3 references, and the dying set must release once per
  // entry to bring it back to 1.
  set->AddElement(object);
  EXPECT_EQ(3, object->RefCount());
  set->Release();
  EXPECT_EQ(1, object->RefCount());
  object->Release();
}

// An element whose destructor (its last release, taken by the set) runs host
// code: it finds the set complete without it and counted, and may let the set
// go, after which the set touches nothing of itself.
class DyingElement : public NUVBaseUnknown {
 public:
  explicit DyingElement(std::function<void()> iOnDeath) : _OnDeath(std::move(iOnDeath)) {}
  ~DyingElement() override { _OnDeath(); }

 private:
  std::function<void()> _OnDeath;
};

struct DeathCase {
  const char* name;
  bool highlight;  // the HSO, otherwise the CSO
  int notify;      // the CSO's flag
  bool releaseSet;
  // Found by the test library through the argument's type, so a failure shows the case's name
  // instead of the raw bytes of the struct.
  friend void PrintTo(const DeathCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class SetOfObjectsDeath : public ::testing::TestWithParam<DeathCase> {};

TEST_P(SetOfObjectsDeath, ElementsDestructor_FindsTheSetCompleteAndMayLetItGo) {
  const DeathCase& c = GetParam();
  NUVSetOfObjects* set = nullptr;
  NUVHSO* hso = c.highlight ? new NUVHSO : nullptr;
  NUVCSO* cso = c.highlight ? nullptr : new NUVCSO;
  // The two pointer types differ, so one branch is cast to the shared base to give the conditional
  // a common type.
  set = c.highlight ? static_cast<NUVSetOfObjects*>(hso) : cso;
  // No real size or count is -1, so a destructor that never ran fails the checks below.
  int sizeSeen = -1;
  long countSeen = -1;
  auto* element = new DyingElement([&] {
    sizeSeen = set->GetSize();
    countSeen = set->GetNotificationCount();
    // This is the set's only reference, so the set is destroyed while its own RemoveElement is
    // still running.
    if (c.releaseSet) set->Release();
  });
  if (hso) hso->AddElement(element);
  if (cso) cso->AddElement(element, c.notify);
  // Read after the addition, which may itself have counted: an announced case goes from 1 to 2 on
  // removal, a silent one stays at 0.
  const long countBefore = set->GetNotificationCount();
  element->Release();  // the set holds the only reference
  if (hso) hso->RemoveElement(element);
  if (cso) cso->RemoveElement(element, c.notify);
  // A size of 0 seen from the destructor means the entry left the list before its reference was
  // released.
  EXPECT_EQ(sizeSeen, 0);
  EXPECT_EQ(countSeen, countBefore + (c.highlight || c.notify ? 1 : 0));
  // When the callback has let the set go, the pointer dangles and must not be used again.
  if (!c.releaseSet) set->Release();
}

INSTANTIATE_TEST_SUITE_P(Lives, SetOfObjectsDeath,
                         ::testing::Values(DeathCase{"HSOKept", true, 1, false},
                                           DeathCase{"HSOLetGo", true, 1, true},
                                           DeathCase{"CSOAnnouncedKept", false, 1, false},
                                           DeathCase{"CSOAnnouncedLetGo", false, 1, true},
                                           DeathCase{"CSOSilentLetGo", false, 0, true}),
                         NUVCaseName());

}  // namespace
