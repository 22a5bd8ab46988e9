// NUVBaseUnknown_var: one reference per non-null object held, taken on
// construction, copy and assignment, given back on letting go.
#include <gtest/gtest.h>

#include <utility>

#include "NUVBaseUnknown_var.h"
#include "NUVTestObject.h"
#include "NUVTestObjectPair.h"

namespace {

// The expected counts start from one reference held outside the vars. A count of 2 therefore means
// that one var holds the object, and 3 that two do.
class NUVBaseUnknownVarTest : public NUVTestObjectPair {};

TEST_F(NUVBaseUnknownVarTest, DefaultConstructed_IsNull) {
  NUVBaseUnknown_var var;
  // Operator ! gives an int, 1 for null and 0 for a held object, and has to agree with equal_to
  // against null and with Get.
  EXPECT_EQ(!var, 1);
  EXPECT_EQ(NUVBaseUnknown_var::equal_to(var, nullptr), 1);
  EXPECT_EQ(var.Get(), nullptr);
}

TEST_F(NUVBaseUnknownVarTest, ConstructionFromAPointer_TakesOneReferenceAndGivesItBack) {
  {
    NUVBaseUnknown_var var(_A);
    EXPECT_EQ(_A->RefCount(), 2);
    EXPECT_EQ(!var, 0);
    EXPECT_EQ(NUVBaseUnknown_var::equal_to(var, nullptr), 0);
    EXPECT_EQ(NUVBaseUnknown_var::equal_to(var, _A), 1);
    EXPECT_EQ(var.Get(), _A);
    EXPECT_EQ(var->GetImpl(0), _A);
  }
  EXPECT_EQ(_A->RefCount(), 1);
}

TEST_F(NUVBaseUnknownVarTest, ConstructionFromNull_HoldsNothing) {
  // The cast gives the null the type of an object pointer, so it is construction from a pointer
  // that is tested and not default construction.
  NUVBaseUnknown_var var(static_cast<NUVBaseUnknown*>(nullptr));
  EXPECT_EQ(!var, 1);
}

TEST_F(NUVBaseUnknownVarTest, Copy_TakesAReferenceOfItsOwn) {
  NUVBaseUnknown_var first(_A);
  {
    NUVBaseUnknown_var second(first);
    // One reference from outside and one for each of the two vars; the inner scope gives back only
    // its own.
    EXPECT_EQ(_A->RefCount(), 3);
    EXPECT_EQ(second.Get(), _A);
  }
  EXPECT_EQ(_A->RefCount(), 2);
}

TEST_F(NUVBaseUnknownVarTest, Move_HandsTheReferenceOverAndLeavesTheSourceNull) {
  NUVBaseUnknown_var first(_A);
  NUVBaseUnknown_var second(std::move(first));
  // Still 2: the move passes the existing reference on. A count of 3 would mean that it had
  // copied.
  EXPECT_EQ(_A->RefCount(), 2);
  EXPECT_EQ(second.Get(), _A);
  EXPECT_EQ(!first, 1);  // NOLINT(bugprone-use-after-move): the moved-from state is the contract
}

TEST_F(NUVBaseUnknownVarTest, AssignmentOfAPointer_ReleasesTheOldAndReferencesTheNew) {
  NUVBaseUnknown_var var(_A);
  // One assignment moves both counts: the old object falls from 2 to 1 and the new one rises from
  // 1 to 2.
  var = _B;
  EXPECT_EQ(_A->RefCount(), 1);
  EXPECT_EQ(_B->RefCount(), 2);
  var = static_cast<NUVBaseUnknown*>(nullptr);
  EXPECT_EQ(_B->RefCount(), 1);
  EXPECT_EQ(!var, 1);
}

TEST_F(NUVBaseUnknownVarTest, AssignmentOfTheObjectAlreadyHeld_KeepsOneReference) {
  NUVBaseUnknown_var var(_A);
  var = _A;
  EXPECT_EQ(_A->RefCount(), 2);
  EXPECT_EQ(var.Get(), _A);
}

TEST_F(NUVBaseUnknownVarTest, AssignmentOfTheLastHolderToItsOwnObject_DoesNotDestroyIt) {
  // The var holds the only reference: a careless assignment would release
  // (and destroy) the object before taking it again.
  NUVBaseUnknown_var var(_A);
  // After this Release only the var owns the object. The fixture's pointer is cleared below
  // because it no longer stands for a reference that could be given back.
  _A->Release();
  NUVTestObject* object = _A;
  _A = nullptr;
  const int destroyed = NUVTestObject::_Destroyed;
  var = object;
  // The final count of 1 cannot show whether the object was destroyed on the way, so the
  // destruction total is compared. Going 1, 2, 1 is allowed; touching 0 is not.
  EXPECT_EQ(NUVTestObject::_Destroyed, destroyed);
  EXPECT_EQ(var->RefCount(), 1);
}

TEST_F(NUVBaseUnknownVarTest, CopyAssignment_ReleasesTheOldAndSharesTheNew) {
  NUVBaseUnknown_var var(_A);
  NUVBaseUnknown_var other(_B);
  var = other;
  EXPECT_EQ(_A->RefCount(), 1);
  // One reference from outside, one for other and one for var: unlike a move, the copy leaves
  // other holding its object.
  EXPECT_EQ(_B->RefCount(), 3);
  EXPECT_TRUE(var == other);
}

TEST_F(NUVBaseUnknownVarTest, SelfAssignment_ChangesNothing) {
  NUVBaseUnknown_var var(_A);
  // Through the alias the assignments below have the same object on both sides without naming the
  // same variable twice.
  NUVBaseUnknown_var& alias = var;
  var = alias;
  EXPECT_EQ(_A->RefCount(), 2);
  // A move normally leaves its source null. Here the source is also the target, so clearing it
  // would empty the var and drop the count to 1.
  var = std::move(alias);
  EXPECT_EQ(_A->RefCount(), 2);
  EXPECT_EQ(var.Get(), _A);
}

TEST_F(NUVBaseUnknownVarTest, MoveAssignment_ReleasesTheOldAndTakesTheSourcesReference) {
  NUVBaseUnknown_var var(_A);
  NUVBaseUnknown_var other(_B);
  var = std::move(other);
  EXPECT_EQ(_A->RefCount(), 1);
  // The count stays at 2 because other's reference changes hands; no new one is taken.
  EXPECT_EQ(_B->RefCount(), 2);
  EXPECT_EQ(var.Get(), _B);
  EXPECT_EQ(!other, 1);  // NOLINT(bugprone-use-after-move)
}

TEST_F(NUVBaseUnknownVarTest, LettingGoOfTheLastReference_DestroysTheObject) {
  NUVBaseUnknown_var var = NUVTestObject::Make(5);
  ASSERT_EQ(!var, 0);
  // The var is the sole owner of what Make returned, which is why letting go below has to destroy
  // the object.
  EXPECT_EQ(var->RefCount(), 1);
  const int destroyed = NUVTestObject::_Destroyed;
  var = static_cast<NUVBaseUnknown*>(nullptr);
  EXPECT_EQ(NUVTestObject::_Destroyed, destroyed + 1);
}

TEST_F(NUVBaseUnknownVarTest, Comparisons_WithVarsPointersAndNull) {
  NUVBaseUnknown_var a(_A);
  NUVBaseUnknown_var alsoA(_A);
  NUVBaseUnknown_var b(_B);
  NUVBaseUnknown_var none;
  // A pointer of the base type next to the derived one used further down: both have to compare
  // without a cast, and with the var on either side.
  NUVBaseUnknown* rawA = _A;

  EXPECT_TRUE(a == alsoA);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a == rawA);
  EXPECT_TRUE(rawA == a);
  EXPECT_TRUE(b != rawA);
  EXPECT_TRUE(rawA != b);
  EXPECT_TRUE(a == _A) << "a pointer to a derived class";
  EXPECT_TRUE(none == nullptr);
  EXPECT_TRUE(a != nullptr);
  EXPECT_TRUE(nullptr != a);
  EXPECT_EQ(NUVBaseUnknown_var::equal_to(a, _B), 0);
  EXPECT_EQ(NUVBaseUnknown_var::equal_to(none, nullptr), 1);
}

using NUVBaseUnknownVarDeathTest = NUVBaseUnknownVarTest;

TEST_F(NUVBaseUnknownVarDeathTest, ArrowOnNull_StopsTheProcess) {
  NUVBaseUnknown_var var;
  // The arrow checks for null before the call goes through and ends the process with this message.
  // The statement runs in a child process, so the test program itself goes on.
  EXPECT_DEATH(var->AddRef(), "null smart pointer");
}

}  // namespace
