// The Desk root properties extension as the object model reaches it:
// NUVIRootProperties asked of an object of late type "NUVDeskRootObject",
// in this program, which links the module.
#include <gtest/gtest.h>

#include "NUVAllocationHook.h"
#include "NUVAsRoot.h"
#include "NUVComponentRuntime.h"
#include "NUVIExternalLink.h"
#include "NUVIRootProperties.h"
#include "NUVMetaClass.h"
#include "NUVTestDeskRoot.h"

// Checks by reference counts, live-object counts and pointer identity that a desk root gives out
// one properties extension, which holds the root, lists four editor names and goes away alone on
// its last release. The fixture owns one reference to the root, and each reference a test gains
// from a query must go back before TearDown, which expects the root's count to reach zero. Two
// tests also call the creation function declared here directly, to see what it returns without the
// query around it. The last test needs no root and looks at the runtime's entry numbers.
extern "C" IUnknown* CreateBOANUVIRootPropertiesNUVDeskRootProperties(NUVBaseUnknown* iFirst,
                                                                      NUVBaseUnknown* iSecond);

namespace {

class NUVDeskRootPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _Root = new NUVTestDeskRoot;
    ASSERT_NE(_Root, nullptr);
  }
  // A result of 0 proves that no extension or test still holds the root; a reference leaked in a
  // test body shows up here.
  void TearDown() override { EXPECT_EQ(_Root->Release(), 0u); }

  // The result carries one reference that the caller must release. The checks inside are EXPECT,
  // since a googletest ASSERT cannot be used in a function that returns a value, so callers test
  // for null themselves.
  NUVIRootProperties* Ask() {
    void* found = nullptr;
    EXPECT_EQ(_Root->QueryInterface(IID_NUVIRootProperties, &found), S_OK);
    return static_cast<NUVIRootProperties*>(AsRoot(found));
  }

  NUVTestDeskRoot* _Root = nullptr;  // the creator's reference
};

TEST_F(NUVDeskRootPropertiesTest, GetEditorNames_GivesTheFourNamesInOrder) {
  NUVIRootProperties* properties = Ask();
  ASSERT_NE(properties, nullptr);
  // The list counts from 1: four names sit at indexes 1 to 4.
  const NUVListValNUVString names = properties->GetEditorNames();
  ASSERT_EQ(names.Size(), 4);
  EXPECT_EQ(names[1], NUVString("NUVDocumentPropertyEditor"));
  EXPECT_EQ(names[2], NUVString("NUVStdPropEditor"));
  EXPECT_EQ(names[3], NUVString("NUVFmuPublishPropertyEditor"));
  EXPECT_EQ(names[4], NUVString("NUVZentaPropEditor"));
  properties->Release();
}

TEST_F(NUVDeskRootPropertiesTest, TwoCalls_GiveEqualButSeparateLists) {
  // The _var gives its reference back when it leaves scope, so this test has no Release of its
  // own.
  NUVIRootProperties_var properties(static_cast<NUVBaseUnknown*>(_Root));
  ASSERT_FALSE(!properties);
  NUVListValNUVString first = properties->GetEditorNames();
  const NUVListValNUVString second = properties->GetEditorNames();
  ASSERT_EQ(first.Size(), second.Size());
  for (int i = 1; i <= first.Size(); ++i) EXPECT_EQ(first[i], second[i]);
  // Both a changed element and an appended one are tried on the first list: neither may reach the
  // second list or the names that a fresh call returns.
  first[1] = NUVString("changed");
  first.Append(NUVString("more"));
  EXPECT_EQ(second.Size(), 4);
  EXPECT_EQ(second[1], NUVString("NUVDocumentPropertyEditor"));
  EXPECT_EQ(properties->GetEditorNames()[1], NUVString("NUVDocumentPropertyEditor"));
}

TEST_F(NUVDeskRootPropertiesTest, TheSecondOperation_ReadsNothingAndChangesNothing) {
  NUVIRootProperties* properties = Ask();
  ASSERT_NE(properties, nullptr);
  NUVListValNUVString options;
  options.Append(NUVString("kept"));
  // Both counts are read after the extension exists, so only what GetEditorOptions itself does
  // could change them.
  const long count = properties->RefCount();
  const long live = NUVBaseUnknown::LiveObjectCount();
  properties->GetEditorOptions(NUVString("NUVStdPropEditor"), options);
  EXPECT_EQ(options.Size(), 1);
  EXPECT_EQ(options[1], NUVString("kept"));
  EXPECT_EQ(properties->RefCount(), count);
  EXPECT_EQ(properties->GetImpl(0), _Root);
  // One reference is the fixture's, the other the extension's.
  EXPECT_EQ(_Root->RefCount(), 2);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
  EXPECT_EQ(properties->GetEditorNames().Size(), 4);
  properties->Release();
}

TEST_F(NUVDeskRootPropertiesTest, IsAAndIsAKindOf_AnswerAsTheMetaObjectDoes) {
  NUVIRootProperties* properties = Ask();
  ASSERT_NE(properties, nullptr);
  NUVMetaClass* meta = properties->GetMetaObject();
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->ClassName(), "NUVDeskRootProperties");
  EXPECT_EQ(meta->Kind(), 2);
  EXPECT_EQ(meta->Base(), NUVIRootProperties::MetaObject());
  EXPECT_STREQ(meta->LateType(), "NUVDeskRootObject");
  EXPECT_STREQ(meta->Framework(), "FileMenu");
  EXPECT_EQ(meta->InstanceSize(), NUVIRootProperties::MetaObject()->InstanceSize())
      << "the class adds no data to its interface";
  EXPECT_STREQ(properties->IsA(), meta->ClassName());
  // The loop only demands that the object and its meta object agree, also for an empty and a null
  // name; the check after it pins one answer to 1.
  for (const char* name : {"NUVDeskRootProperties", "NUVIRootProperties", "NUVBaseUnknown",
                           "NUVTestDeskRoot", "", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(properties->IsAKindOf(name), meta->IsAKindOf(name)) << (name ? name : "(null)");
  }
  EXPECT_EQ(properties->IsAKindOf("NUVIRootProperties"), 1);
  properties->Release();
}

TEST_F(NUVDeskRootPropertiesTest, TheExtension_IsAPartOfTheRootsComponentWhileItLives) {
  NUVIRootProperties* first = Ask();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetImpl(0), _Root);
  EXPECT_EQ(_Root->RefCount(), 2) << "the extension holds the root";
  // The same pointer comes back, but with another reference, so first and second each need their
  // own Release.
  NUVIRootProperties* second = Ask();
  EXPECT_EQ(second, first) << "the live extension again";
  void* byName = nullptr;
  EXPECT_EQ(_Root->QueryInterface("NUVIRootProperties", &byName), S_OK);
  EXPECT_EQ(byName, first);
  AsRoot(byName)->Release();
  // Asked of the extension itself: resolved for the root, the same extension.
  void* again = nullptr;
  EXPECT_EQ(first->QueryInterface(IID_NUVIRootProperties, &again), S_OK);
  EXPECT_EQ(again, first);
  AsRoot(again)->Release();
  second->Release();
  // Read when only the reference in first is left, so the difference of one after the next Release
  // is the extension itself.
  const long live = NUVBaseUnknown::LiveObjectCount();
  EXPECT_EQ(first->Release(), 0u);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live - 1) << "the extension and nothing else";
  EXPECT_EQ(_Root->RefCount(), 1);
}

TEST_F(NUVDeskRootPropertiesTest, AnotherLateType_GetsNoRootProperties) {
  NUVTestDeskRoot::MetaObject();
  class NotADesk : public NUVBaseUnknown {};
  NotADesk* other = new NotADesk;
  // Starting from a non-null pointer shows that the failed query writes null, rather than leaving
  // the variable alone.
  void* found = this;
  EXPECT_EQ(other->QueryInterface(IID_NUVIRootProperties, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  other->Release();
}

TEST_F(NUVDeskRootPropertiesTest, ARefusingRoot_GetsNoExtension) {
  // While the root refuses, the query must end as it does for an object without the interface:
  // E_NOINTERFACE and a null result.
  _Root->SetRefuses(1);
  void* found = this;
  EXPECT_EQ(_Root->QueryInterface(IID_NUVIRootProperties, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  _Root->SetRefuses(0);
}

TEST_F(NUVDeskRootPropertiesTest, TheCallbacksAllocationFailing_GivesNoInterface) {
  const long live = NUVBaseUnknown::LiveObjectCount();
  // Makes the next allocation fail. Triggered() is checked below, because without it the test
  // could pass for another reason with the failure never reached.
  NUVAllocationHook::FailAt(1);
  void* found = this;
  EXPECT_EQ(_Root->QueryInterface(IID_NUVIRootProperties, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(NUVAllocationHook::Triggered(), 1);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
  EXPECT_EQ(_Root->RefCount(), 1);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(_Root), nullptr);

  // Through the creation function itself: ToCreateBOA passes the null on.
  NUVAllocationHook::FailAt(1);
  EXPECT_EQ(CreateBOANUVIRootPropertiesNUVDeskRootProperties(_Root, nullptr), nullptr);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);

  // The failure is used up by now, so the same query succeeds: the failed attempts left nothing
  // behind that blocks a later one.
  NUVIRootProperties* properties = Ask();
  ASSERT_NE(properties, nullptr);
  properties->Release();
}

TEST_F(NUVDeskRootPropertiesTest, TheCreationFunction_MakesAnExtensionForTheObjectItIsGiven) {
  // Made without QueryInterface, the extension arrives with a count of 1, which belongs to the
  // test.
  IUnknown* made = CreateBOANUVIRootPropertiesNUVDeskRootProperties(
      _Root, NUVComponentRuntime::FirstPart(_Root));
  ASSERT_NE(made, nullptr);
  NUVIRootProperties* properties = static_cast<NUVIRootProperties*>(AsRoot(made));
  EXPECT_EQ(properties->GetImpl(0), _Root);
  EXPECT_EQ(properties->RefCount(), 1);
  EXPECT_EQ(properties->GetEditorNames().Size(), 4);
  properties->Release();
  // Without an object to extend, the function returns null.
  EXPECT_EQ(CreateBOANUVIRootPropertiesNUVDeskRootProperties(nullptr, nullptr), nullptr);
}

TEST(NUVFmuLinksLoad, TheDeskEntryIsMadeFirstAndTheAdaptersNext) {
  // Only the distance between the two numbers is fixed: a desk entry at 3 needs the adapter's at
  // 4, so an entry registered between them breaks this test.
  const int desk = NUVComponentRuntime::EntryNumber("NUVDeskRootObject", IID_NUVIRootProperties);
  const int adapter = NUVComponentRuntime::EntryNumber("NUVFecExternalLink", IID_NUVIExternalLink);
  EXPECT_GT(desk, 0);
  EXPECT_EQ(adapter, desk + 1) << "the module's first two initialisers, in this order";
}

}  // namespace
