// The root object: reference counting, live count, QueryInterface of its own
// interfaces, the implementation pointer and identity.
#include <gtest/gtest.h>

#include <cstring>

#include "NUVBaseUnknown.h"
#include "NUVCaseName.h"
#include "NUVTestObject.h"

namespace {

// Each test gets a fresh heap object with value 7 and owns exactly one reference to it. A test
// that adds references must give them back itself, since TearDown releases only one and the object
// would otherwise outlive its test.
class NUVBaseUnknownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _Object = new NUVTestObject(7);
    // A failed allocation shows as a null pointer here, not as an exception. A fatal assertion in
    // SetUp keeps the test body from running on that null.
    ASSERT_NE(_Object, nullptr);
  }
  void TearDown() override {
    // TearDown runs even after SetUp has failed its assertion, so the pointer may still be null.
    if (_Object) _Object->Release();
  }

  NUVTestObject* _Object = nullptr;  // holds the creator's reference
};

TEST(NUVBaseUnknownLife, NewObject_HoldsOneReferenceAndCountsAsLive) {
  // The count covers the live objects of the whole process, so the tests compare against a value
  // read beforehand and not against zero.
  const long before = NUVBaseUnknown::LiveObjectCount();
  NUVTestObject* object = new NUVTestObject;
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->RefCount(), 1);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), before + 1);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), before);
}

TEST(NUVBaseUnknownLife, Release_DestroysExactlyWhenTheLastReferenceGoes) {
  NUVTestObject* object = new NUVTestObject;
  ASSERT_NE(object, nullptr);
  // A running total over all test objects; only its change matters. The count goes 1, 2, 3, 2, 1,
  // 0 with each call returning the new value, and the total may move only at the last step.
  const int destroyed = NUVTestObject::_Destroyed;
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->AddRef(), 3u);
  EXPECT_EQ(object->Release(), 2u);
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(NUVTestObject::_Destroyed, destroyed);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(NUVTestObject::_Destroyed, destroyed + 1);
}

TEST(NUVBaseUnknownLife, ObjectsOutsideTheHeap_CountWhileTheyLive) {
  const long before = NUVBaseUnknown::LiveObjectCount();
  {
    // The end of the scope destroys this object, not Release. Its first reference is never given
    // back: a Release down to zero would destroy it a second time.
    NUVTestObject local;
    EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), before + 1);
  }
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), before);
}

TEST_F(NUVBaseUnknownTest, CopyConstruction_MakesANewObjectWithItsOwnCountPresentingItself) {
  NUVTestObject impl;
  // The source now has a count of 2 and a foreign implementation, so a copy that took over either
  // field would show 2 or &impl instead of 1 and itself.
  _Object->AddRef();
  _Object->SetImpl(&impl);
  // Read after impl is made, so that the copy alone accounts for the one object more.
  const long before = NUVBaseUnknown::LiveObjectCount();

  NUVTestObject* copy = new NUVTestObject(*_Object);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), before + 1);
  EXPECT_EQ(copy->RefCount(), 1);
  EXPECT_EQ(copy->GetImpl(0), copy);
  EXPECT_EQ(copy->Value(), 7);
  EXPECT_EQ(_Object->RefCount(), 2);
  copy->Release();
  // The implementation is borrowed and impl dies with this test body, while _Object lives on until
  // TearDown. The Release that follows pairs with the AddRef above and leaves the one reference
  // TearDown expects.
  _Object->SetImpl(nullptr);
  _Object->Release();
}

TEST_F(NUVBaseUnknownTest, Assignment_LeavesTheCountAndTheImplementationOfTheTargetAlone) {
  NUVTestObject impl;
  NUVTestObject source(3);
  // Raises the source's count to 2, so that an assignment copying the count would leave the target
  // at 2 instead of 1.
  source.AddRef();
  _Object->SetImpl(&impl);

  *_Object = source;
  EXPECT_EQ(_Object->RefCount(), 1);
  EXPECT_EQ(_Object->GetImpl(0), &impl);
  EXPECT_EQ(_Object->Value(), 3);
  _Object->SetImpl(nullptr);
  source.Release();  // back to its creator's reference: it lives on the stack
}

// One interface to query, with a readable name. GoogleTest finds PrintTo through the argument's
// type and prints that name for a failing case instead of raw bytes.
struct IIDCase {
  const char* name;
  const IID* iid;
  friend void PrintTo(const IIDCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVBaseUnknownOwnIID : public NUVBaseUnknownTest,
                             public ::testing::WithParamInterface<IIDCase> {};

TEST_P(NUVBaseUnknownOwnIID, QueryInterface_AnswersWithTheObjectAndOneReference) {
  void* found = nullptr;
  EXPECT_EQ(_Object->QueryInterface(*GetParam().iid, &found), S_OK);
  // The address must be that of the NUVBaseUnknown part, because a caller gets a plain void* and
  // casts it back to that type, as the Release below does.
  EXPECT_EQ(found, static_cast<NUVBaseUnknown*>(_Object));
  EXPECT_EQ(_Object->RefCount(), 2);
  // The answer came with a reference of its own, which takes the count from 2 back to 1 for
  // TearDown. After a failed query there is nothing to release.
  if (found) static_cast<NUVBaseUnknown*>(found)->Release();
}

INSTANTIATE_TEST_SUITE_P(OwnInterfaces, NUVBaseUnknownOwnIID,
                         ::testing::Values(IIDCase{"IUnknown", &IID_IUnknown},
                                           IIDCase{"IDispatch", &IID_IDispatch},
                                           IIDCase{"NUVBaseUnknown", &IID_NUVBaseUnknown}),
                         NUVCaseName());

class NUVBaseUnknownOwnName : public NUVBaseUnknownTest,
                              public ::testing::WithParamInterface<const char*> {};

// The overload taking a name keeps the same contract as the one taking an IID: same address, one
// new reference for the caller to release.
TEST_P(NUVBaseUnknownOwnName, QueryInterfaceByName_AnswersWithTheObjectAndOneReference) {
  void* found = nullptr;
  EXPECT_EQ(_Object->QueryInterface(GetParam(), &found), S_OK);
  EXPECT_EQ(found, static_cast<NUVBaseUnknown*>(_Object));
  EXPECT_EQ(_Object->RefCount(), 2);
  if (found) static_cast<NUVBaseUnknown*>(found)->Release();
}

INSTANTIATE_TEST_SUITE_P(OwnInterfaces, NUVBaseUnknownOwnName,
                         ::testing::Values("IUnknown", "IDispatch", "NUVBaseUnknown"));

TEST_F(NUVBaseUnknownTest, QueryInterface_OfAForeignIID_FailsAndNullsTheResult) {
  const IID foreign = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
  void* found = this;  // anything but null: the call must reset it
  // FAILED accepts any error code, so the test fixes that the query fails but not with which code.
  EXPECT_TRUE(FAILED(_Object->QueryInterface(foreign, &found)));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(_Object->RefCount(), 1);
}

TEST_F(NUVBaseUnknownTest, QueryInterfaceByName_OfAForeignOrNullName_FailsAndNullsTheResult) {
  // "iunknown" differs from a known name only in case, so matching is case-sensitive. The cast
  // gives the null the same type as the other entries, which the braced list needs to have one
  // element type.
  for (const char* name : {"NUVINothing", "", "iunknown", static_cast<const char*>(nullptr)}) {
    void* found = this;
    EXPECT_TRUE(FAILED(_Object->QueryInterface(name, &found))) << (name ? name : "(null)");
    EXPECT_EQ(found, nullptr);
  }
  EXPECT_EQ(_Object->RefCount(), 1);
}

// The interface asked for is one the object does have, so the missing out parameter alone causes
// the error. No reference may be taken, as the caller would have no pointer to release it through.
TEST_F(NUVBaseUnknownTest, QueryInterface_WithoutAnOutParameter_IsEPointer) {
  EXPECT_EQ(_Object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(_Object->QueryInterface("IUnknown", nullptr), E_POINTER);
  EXPECT_EQ(_Object->RefCount(), 1);
}

TEST_F(NUVBaseUnknownTest, GetImpl_IsTheObjectItselfUntilAnImplementationIsSet) {
  EXPECT_EQ(_Object->GetImpl(0), _Object);
  EXPECT_EQ(_Object->IsNull(), 0);

  NUVTestObject impl;
  _Object->SetImpl(&impl);
  EXPECT_EQ(_Object->GetImpl(0), &impl);
  EXPECT_EQ(impl.RefCount(), 1) << "the implementation pointer is borrowed";

  // Setting null does not leave the object without an implementation: it presents itself again.
  _Object->SetImpl(nullptr);
  EXPECT_EQ(_Object->GetImpl(0), _Object);
}

TEST_F(NUVBaseUnknownTest, IsEqual_ComparesTheComponentsPresented) {
  NUVTestObject other;
  NUVTestObject presenter;
  EXPECT_EQ(_Object->IsEqual(_Object), 1);
  EXPECT_EQ(_Object->IsEqual(&other), 0);
  EXPECT_EQ(_Object->IsEqual(nullptr), 0);

  // The presenter now stands for _Object. The two checks below swap the sides, so IsEqual has to
  // look behind the receiver as well as behind its argument; comparing plain addresses would fail
  // both.
  presenter.SetImpl(_Object);
  EXPECT_EQ(presenter.IsEqual(_Object), 1);
  EXPECT_EQ(_Object->IsEqual(&presenter), 1);
  EXPECT_EQ(presenter.IsEqual(&other), 0);
  presenter.SetImpl(nullptr);
}

// QueryInterface hands out IDispatch, yet its four methods answer E_NOTIMPL. A caller that
// obtained the interface cannot conclude from it that automation works.
TEST_F(NUVBaseUnknownTest, Automation_IsNotOffered) {
  unsigned int count = 99;
  EXPECT_EQ(_Object->GetTypeInfoCount(&count), E_NOTIMPL);
  EXPECT_EQ(_Object->GetTypeInfo(0, 0, nullptr), E_NOTIMPL);
  EXPECT_EQ(_Object->GetIDsOfNames(IID_IUnknown, nullptr, 0, 0, nullptr), E_NOTIMPL);
  EXPECT_EQ(_Object->Invoke(0, IID_IUnknown, 0, 0, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
}

// The object is a NUVTestObject but reports the root's name and the root's own meta object, so the
// name given by IsA is not necessarily that of the most derived C++ class.
TEST_F(NUVBaseUnknownTest, RootMetaObject_NamesTheRootClass) {
  EXPECT_STREQ(_Object->IsA(), "NUVBaseUnknown");
  EXPECT_NE(_Object->IsAKindOf("NUVBaseUnknown"), 0);
  EXPECT_EQ(_Object->IsAKindOf("NUVSomethingElse"), 0);
  EXPECT_EQ(_Object->GetMetaObject(), NUVBaseUnknown::MetaObject());
}

TEST_F(NUVBaseUnknownTest, ChangeComponentState_SucceedsAndChangesNothing) {
  // S_OK alone does not show that a state changed, so the count and the implementation are read
  // back.
  EXPECT_EQ(_Object->ChangeComponentState(1, 2, nullptr), S_OK);
  EXPECT_EQ(_Object->RefCount(), 1);
  EXPECT_EQ(_Object->GetImpl(0), _Object);
}

}  // namespace
