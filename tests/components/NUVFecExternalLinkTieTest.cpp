// The adapter's NUVIExternalLink as the rest of the object model reaches it:
// through QueryInterface and the TIE that the runtime makes with the module's
// creation function, the forwarding through Tie_StackCtx when a
// context is installed, and the allocation failures of the TIE and of its
// meta class.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ENUMTypeOfClass.h"
#include "NUVAllocationHook.h"
#include "NUVAsRoot.h"
#include "NUVComponentRuntime.h"
#include "NUVFecExternalLink.h"
#include "NUVIExternalLink.h"
#include "NUVMetaClass.h"
#include "NUVTestExternalLink.h"
#include "NUVTestProgram.h"
#include "NUVTieContext.h"
#include "NUVUnicodeString.h"

namespace {

// An adapter of a test link, both held by the fixture.
class NUVFecExternalLinkTie : public ::testing::Test {
 protected:
  void SetUp() override {
    _Link = new NUVTestExternalLink;
    ASSERT_NE(_Link, nullptr);
    _Link->SetModelLink(_SEQUENCE_octet{0x10, 0x20, 0x30}, S_OK);
    _Adapter = new NUVFecExternalLink(_Link, 1);
    ASSERT_NE(_Adapter, nullptr);
  }
  void TearDown() override {
    if (_Adapter) {
      EXPECT_EQ(_Adapter->Release(), 0u);
    }
    EXPECT_EQ(_Link->Release(), 0u);
  }

  // The adapter's NUVIExternalLink, with one reference for the test.
  NUVIExternalLink* Ask(NUVBaseUnknown* iObject) {
    void* found = nullptr;
    EXPECT_EQ(iObject->QueryInterface(IID_NUVIExternalLink, &found), S_OK);
    return static_cast<NUVIExternalLink*>(AsRoot(found));
  }

  NUVTestExternalLink* _Link = nullptr;    // the creator's reference
  NUVFecExternalLink* _Adapter = nullptr;  // the creator's reference
};

TEST_F(NUVFecExternalLinkTie, QueryInterface_GivesATieThatPresentsNUVIExternalLinkForTheAdapter) {
  NUVIExternalLink* tie = Ask(_Adapter);
  ASSERT_NE(tie, nullptr);
  EXPECT_NE(static_cast<NUVBaseUnknown*>(tie), _Adapter);
  EXPECT_EQ(tie->RefCount(), 1);
  EXPECT_EQ(tie->GetImpl(0), _Adapter);
  EXPECT_EQ(tie->IsEqual(_Adapter), 1);
  EXPECT_EQ(tie->IsNull(), 0);
  NUVMetaClass* meta = tie->GetMetaObject();
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->Kind(), 7);
  EXPECT_EQ(meta->ClassId(), IID_NUVIExternalLink);
  EXPECT_EQ(meta->Base(), NUVIExternalLink::MetaObject());
  EXPECT_EQ(meta->ImplementationMeta(), NUVFecExternalLink::MetaObject());
  EXPECT_STREQ(tie->IsA(), "NUVIExternalLink");
  EXPECT_EQ(tie->IsAKindOf("NUVIExternalLink"), 1);
  EXPECT_EQ(tie->IsAKindOf("NUVBaseUnknown"), 1);
  EXPECT_EQ(tie->IsAKindOf("NUVFecExternalLink"), 0);
  EXPECT_EQ(tie->ChangeComponentState(0, 1), S_OK);
  tie->Release();
}

// An adapter on the stack, destroyed while its TIE lives: the stop names
// the adapter's class, its TIE, and what to do.
TEST_F(NUVFecExternalLinkTie, AnAdapterDestroyedWhileItsTieLives_StopsNamingItsClass) {
  EXPECT_DEATH(
      {
        NUVFecExternalLink adapter(_Link, 1);
        Ask(&adapter);
      },
      "an implementation of class NUVFecExternalLink was destroyed while 1 part of it lives "
      "\\(the TIE of NUVIExternalLink\\), which hold references to it: make it with new and "
      "release its reference");
}

TEST_F(NUVFecExternalLinkTie, AskingTwice_GivesTheSameTieWhileItLives) {
  NUVIExternalLink* first = Ask(_Adapter);
  NUVIExternalLink* second = Ask(_Adapter);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->RefCount(), 2);
  void* byName = nullptr;
  EXPECT_EQ(_Adapter->QueryInterface("NUVIExternalLink", &byName), S_OK);
  EXPECT_EQ(byName, first);
  AsRoot(byName)->Release();
  // Asked of the TIE itself: the TIE.
  NUVIExternalLink* third = Ask(first);
  EXPECT_EQ(third, first);
  third->Release();
  second->Release();
  first->Release();
  // Gone: the component has no part left, and the next one is made anew.
  EXPECT_EQ(NUVComponentRuntime::FirstPart(_Adapter), nullptr);
  const long count = NUVAllocationHook::Count();
  NUVIExternalLink* again = Ask(_Adapter);
  EXPECT_EQ(NUVAllocationHook::Count(), count + 1) << "a new TIE was allocated";
  again->Release();
}

TEST_F(NUVFecExternalLinkTie, ATieKeepsTheAdapterAlive_AndItsLastReleaseDestroysTheTieAlone) {
  const long live = NUVBaseUnknown::LiveObjectCount();
  NUVIExternalLink* tie = Ask(_Adapter);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live + 1);
  EXPECT_EQ(_Adapter->RefCount(), 2) << "the TIE's reference";

  // Another holder keeps the adapter: the last release of the TIE destroys
  // the TIE and nothing else.
  EXPECT_EQ(tie->Release(), 0u);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
  EXPECT_EQ(_Adapter->RefCount(), 1);

  // The creator lets go of the adapter: the TIE keeps it (and its link) alive.
  tie = Ask(_Adapter);
  EXPECT_EQ(_Adapter->Release(), 1u);
  _Adapter = nullptr;
  EXPECT_EQ(_Link->RefCount(), 2);
  _SEQUENCE_octet model;
  EXPECT_EQ(tie->GetModelLink(model), S_OK);
  EXPECT_EQ(model, (_SEQUENCE_octet{0x10, 0x20, 0x30}));
  EXPECT_EQ(tie->Release(), 0u);
  EXPECT_EQ(_Link->RefCount(), 1) << "the adapter went with the TIE's reference";
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live - 1);
}

TEST_F(NUVFecExternalLinkTie, GetModelLinkAndGetPointingElement_WorkThroughTheTie) {
  NUVIExternalLink_var tie(static_cast<NUVBaseUnknown*>(_Adapter));
  ASSERT_FALSE(!tie);
  _SEQUENCE_octet model;
  EXPECT_EQ(tie->GetModelLink(model), S_OK);
  EXPECT_EQ(model, (_SEQUENCE_octet{0x10, 0x20, 0x30}));
  EXPECT_EQ(_Link->ModelLinkCalls(), 1);

  NUVBaseUnknown* element = nullptr;
  EXPECT_EQ(tie->GetPointingElement(&element), S_OK);
  EXPECT_EQ(element, _Adapter) << "the object that implements the adapter";
  EXPECT_EQ(_Adapter->RefCount(), 3) << "the TIE's and the caller's";
  element->Release();

  NUVFecExternalLink empty(nullptr, 0);
  NUVIExternalLink_var emptyTie(static_cast<NUVBaseUnknown*>(&empty));
  ASSERT_FALSE(!emptyTie);
  model = _SEQUENCE_octet{5};
  EXPECT_EQ(emptyTie->GetModelLink(model), E_FAIL);
  EXPECT_EQ(model, (_SEQUENCE_octet{5}));
}

TEST_F(NUVFecExternalLinkTie, TheSixOtherOperations_FailThroughTheTieAndTouchNoArgument) {
  NUVIExternalLink_var tie(static_cast<NUVBaseUnknown*>(_Adapter));
  ASSERT_FALSE(!tie);
  NUVBaseUnknown* sentinel = _Link;
  NUVBaseUnknown* owner = sentinel;
  EXPECT_EQ(tie->GetOwner(&owner), E_FAIL);
  EXPECT_EQ(owner, sentinel);
  NUVBaseUnknown* pointed = sentinel;
  EXPECT_EQ(tie->GetPointedElement(&pointed, 1), E_FAIL);
  EXPECT_EQ(pointed, sentinel);
  NUVUnicodeString attribute("a");
  EXPECT_EQ(tie->GetPointingAttribute(attribute), E_FAIL);
  EXPECT_EQ(attribute, NUVUnicodeString("a"));
  NUVIExternalLink* relay = _Link;
  EXPECT_EQ(tie->GetRelayLink(&relay), E_FAIL);
  EXPECT_EQ(relay, _Link);
  NUVUnicodeString type("t");
  EXPECT_EQ(tie->GetType(type), E_FAIL);
  EXPECT_EQ(type, NUVUnicodeString("t"));
  int status = -3;
  EXPECT_EQ(tie->VisuStatus(status), E_FAIL);
  EXPECT_EQ(status, -3);
  EXPECT_EQ(_Link->OtherCalls(), 0);
}

TEST_F(NUVFecExternalLinkTie, TheTiesQueryInterface_GivesTheComponentsIdentityAndItsInterfaces) {
  NUVIExternalLink* tie = Ask(_Adapter);
  for (const IID* root : {&IID_IUnknown, &IID_IDispatch, &IID_NUVBaseUnknown}) {
    void* found = nullptr;
    EXPECT_EQ(tie->QueryInterface(*root, &found), S_OK);
    EXPECT_EQ(found, _Adapter) << "every part of a component has one identity";
    AsRoot(found)->Release();
  }
  void* found = nullptr;
  EXPECT_EQ(tie->QueryInterface(NUVFecExternalLink::ClassId(), &found), S_OK);
  EXPECT_EQ(found, _Adapter);
  AsRoot(found)->Release();
  EXPECT_EQ(tie->QueryInterface("NUVFecExternalLink", &found), S_OK);
  EXPECT_EQ(found, _Adapter);
  AsRoot(found)->Release();
  const IID foreign = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  found = this;
  EXPECT_EQ(tie->QueryInterface(foreign, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(tie->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(tie->RefCount(), 1);
  tie->Release();
}

TEST_F(NUVFecExternalLinkTie, AutomationThroughTheTie_IsNotOffered) {
  NUVIExternalLink* tie = Ask(_Adapter);
  unsigned int count = 3;
  EXPECT_EQ(tie->GetTypeInfoCount(&count), E_NOTIMPL);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(tie->GetTypeInfo(0, 0, nullptr), E_NOTIMPL);
  EXPECT_EQ(tie->GetIDsOfNames(IID_IUnknown, nullptr, 0, 0, nullptr), E_NOTIMPL);
  EXPECT_EQ(tie->Invoke(0, IID_IUnknown, 0, 0, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
  tie->Release();
}

TEST_F(NUVFecExternalLinkTie, TheCreationFunction_GivesTheLiveTieAndMakesNone) {
  NUVIExternalLink* tie = Ask(_Adapter);
  const long count = NUVAllocationHook::Count();
  const long live = NUVBaseUnknown::LiveObjectCount();
  IUnknown* again = CreateTIENUVIExternalLinkNUVFecExternalLink(
      _Adapter, NUVComponentRuntime::FirstPart(_Adapter));
  EXPECT_EQ(AsRoot(again), tie);
  EXPECT_EQ(tie->RefCount(), 2);
  EXPECT_EQ(NUVAllocationHook::Count(), count);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
  AsRoot(again)->Release();
  tie->Release();
}

TEST_F(NUVFecExternalLinkTie, TheCreationFunctionWithoutAnAdapter_MakesATieThatServesNothing) {
  IUnknown* made = CreateTIENUVIExternalLinkNUVFecExternalLink(nullptr, nullptr);
  NUVIExternalLink* tie = static_cast<NUVIExternalLink*>(AsRoot(made));
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(tie->GetImpl(0), tie);
  _SEQUENCE_octet model{4};
  EXPECT_EQ(tie->GetModelLink(model), E_FAIL);
  NUVBaseUnknown* element = nullptr;
  EXPECT_EQ(tie->GetPointingElement(&element), E_FAIL) << "no adapter to call";
  EXPECT_EQ(element, nullptr);
  EXPECT_EQ(tie->Release(), 0u);
}

TEST_F(NUVFecExternalLinkTie, ATieAllocationThatFails_GivesNoInterfaceAndChangesNothing) {
  NUVIExternalLink* warm = Ask(_Adapter);  // the TIE meta class exists from here on
  warm->Release();
  const long live = NUVBaseUnknown::LiveObjectCount();
  NUVAllocationHook::FailAt(1);
  void* found = this;
  EXPECT_EQ(_Adapter->QueryInterface(IID_NUVIExternalLink, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(NUVAllocationHook::Triggered(), 1);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(_Adapter), nullptr);
  EXPECT_EQ(_Adapter->RefCount(), 1);

  NUVAllocationHook::FailAt(1);
  EXPECT_EQ(CreateTIENUVIExternalLinkNUVFecExternalLink(_Adapter, nullptr), nullptr);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);

  NUVIExternalLink* tie = Ask(_Adapter);
  ASSERT_NE(tie, nullptr);
  tie->Release();
}

// --- the context object and Tie_StackCtx ---

// Installs a context for the length of a test, and leaves the TIE class
// without one at the end (the next TIE made takes the installed context,
// null then).
class NUVFecExternalLinkTieContext : public NUVFecExternalLinkTie {
 protected:
  void SetUp() override {
    NUVFecExternalLinkTie::SetUp();
    _Context = new NUVTieContext;
    ASSERT_NE(_Context, nullptr);
    NUVComponentRuntime::SetTieContext(_Context);
  }
  void TearDown() override {
    NUVComponentRuntime::SetTieContext(nullptr);
    NUVFecExternalLink other(nullptr, 0);
    NUVIExternalLink* reset = Ask(&other);
    if (reset) reset->Release();
    EXPECT_EQ(_Context->Release(), 0u);
    NUVFecExternalLinkTie::TearDown();
  }

  NUVTieContext* _Context = nullptr;  // the creator's reference
};

TEST_F(NUVFecExternalLinkTieContext, ForwardedCalls_GoThroughAFrameThatNamesTheAdapter) {
  NUVIExternalLink_var tie(static_cast<NUVBaseUnknown*>(_Adapter));
  ASSERT_FALSE(!tie);
  NUVBaseUnknown* currentDuringCall = nullptr;
  int depthDuringCall = 0;
  _Link->SetOnModelLink([&] {
    currentDuringCall = _Context->Current();
    depthDuringCall = _Context->Depth();
  });
  const long calls = _Context->CallCount();
  _SEQUENCE_octet model;
  EXPECT_EQ(tie->GetModelLink(model), S_OK);
  EXPECT_EQ(model, (_SEQUENCE_octet{0x10, 0x20, 0x30}));
  EXPECT_EQ(currentDuringCall, _Adapter);
  EXPECT_EQ(depthDuringCall, 1);
  EXPECT_EQ(_Context->Current(), nullptr) << "written back at the end of the call";
  EXPECT_EQ(_Context->Depth(), 0);
  EXPECT_EQ(_Context->CallCount(), calls + 1);

  // Every one of the eight operations goes through a frame.
  NUVBaseUnknown* element = nullptr;
  EXPECT_EQ(tie->GetPointingElement(&element), S_OK);
  EXPECT_EQ(element, _Adapter);
  element->Release();
  NUVBaseUnknown* out = nullptr;
  NUVUnicodeString text;
  NUVIExternalLink* relay = nullptr;
  int status = 0;
  EXPECT_EQ(tie->GetOwner(&out), E_FAIL);
  EXPECT_EQ(tie->GetPointedElement(&out, 0), E_FAIL);
  EXPECT_EQ(tie->GetPointingAttribute(text), E_FAIL);
  EXPECT_EQ(tie->GetRelayLink(&relay), E_FAIL);
  EXPECT_EQ(tie->GetType(text), E_FAIL);
  EXPECT_EQ(tie->VisuStatus(status), E_FAIL);
  EXPECT_EQ(_Context->CallCount(), calls + 8);
  EXPECT_EQ(_Context->RefCount(), 2) << "the runtime's and the test's";
}

TEST_F(NUVFecExternalLinkTieContext, NestedForwardedCalls_StackAndUnwind) {
  NUVTestExternalLink* innerLink = new NUVTestExternalLink;
  NUVFecExternalLink* inner = new NUVFecExternalLink(innerLink, 0);
  NUVIExternalLink_var outerTie(static_cast<NUVBaseUnknown*>(_Adapter));
  NUVIExternalLink_var innerTie(static_cast<NUVBaseUnknown*>(inner));
  ASSERT_FALSE(!outerTie);
  ASSERT_FALSE(!innerTie);
  NUVBaseUnknown* seenInside = nullptr;
  NUVBaseUnknown* seenAfterInner = nullptr;
  int deepest = 0;
  innerLink->SetOnModelLink([&] {
    seenInside = _Context->Current();
    deepest = _Context->Depth();
  });
  _Link->SetOnModelLink([&] {
    _SEQUENCE_octet innerModel;
    innerTie->GetModelLink(innerModel);
    seenAfterInner = _Context->Current();
  });
  _SEQUENCE_octet model;
  EXPECT_EQ(outerTie->GetModelLink(model), S_OK);
  EXPECT_EQ(seenInside, inner);
  EXPECT_EQ(deepest, 2);
  EXPECT_EQ(seenAfterInner, _Adapter) << "the outer frame's adapter written back";
  EXPECT_EQ(_Context->Current(), nullptr);
  innerTie = NUVIExternalLink_var();
  inner->Release();
  innerLink->Release();
}

TEST_F(NUVFecExternalLinkTieContext, AnExceptionPassingThroughAForwardedCall_EndsItsFrame) {
  NUVIExternalLink_var tie(static_cast<NUVBaseUnknown*>(_Adapter));
  ASSERT_FALSE(!tie);
  _Link->SetOnModelLink([] { throw std::runtime_error("from the link"); });
  _SEQUENCE_octet model;
  EXPECT_THROW(tie->GetModelLink(model), std::runtime_error);
  EXPECT_EQ(_Context->Current(), nullptr);
  EXPECT_EQ(_Context->Depth(), 0);
  EXPECT_EQ(_Context->RefCount(), 2) << "the frame let go of its reference";
}

TEST_F(NUVFecExternalLinkTieContext, ALiveTieGivenAgain_LeavesTheClassContextAsItWas) {
  NUVIExternalLink* tie = Ask(_Adapter);  // made now: the class takes _Context
  NUVTieContext* later = new NUVTieContext;
  NUVComponentRuntime::SetTieContext(later);

  NUVIExternalLink* again = Ask(_Adapter);  // Tie_Link's: no Tie_Construct
  EXPECT_EQ(again, tie);
  const long before = _Context->CallCount();
  _SEQUENCE_octet model;
  again->GetModelLink(model);
  EXPECT_EQ(_Context->CallCount(), before + 1) << "still the context of the latest creation";
  EXPECT_EQ(later->CallCount(), 0);

  // A new TIE replaces the class's context with the one installed now.
  NUVFecExternalLink other(_Link, 0);
  NUVIExternalLink* otherTie = Ask(&other);
  again->GetModelLink(model);
  EXPECT_EQ(later->CallCount(), 1);
  EXPECT_EQ(_Context->CallCount(), before + 1);
  otherTie->Release();
  again->Release();
  tie->Release();
  NUVComponentRuntime::SetTieContext(_Context);
  later->Release();
}

TEST_F(NUVFecExternalLinkTie, AClassContextThatNoLongerLives_IsNeverRead) {
  NUVTieContext* context = new NUVTieContext;
  NUVComponentRuntime::SetTieContext(context);
  NUVIExternalLink* tie = Ask(_Adapter);  // the class keeps context (borrowed)
  NUVComponentRuntime::SetTieContext(nullptr);
  context->Release();  // destroyed while the class still names it
  _SEQUENCE_octet model;
  EXPECT_EQ(tie->GetModelLink(model), S_OK);  // no frame: nothing is read
  tie->Release();
  NUVFecExternalLink other(nullptr, 0);
  NUVIExternalLink* reset = Ask(&other);  // the class takes null again
  reset->Release();
}

// --- the TIE meta class's allocation, in a process of its own ---

// Run only as a child process (see below): there, no TIE has been made yet,
// so the TIE meta class does not exist. Suites named *ChildProcess are left
// out of the tests that ctest lists (tests/CMakeLists.txt), and this one
// runs only when its filter names it.
class NUVFecExternalLinkTieChildProcess : public NUVFecExternalLinkTie {};
constexpr const char* kFreshProcessTest =
    "NUVFecExternalLinkTieChildProcess.FreshProcess_TieMetaAllocationFails";

TEST_F(NUVFecExternalLinkTieChildProcess, FreshProcess_TieMetaAllocationFails) {
  if (GTEST_FLAG_GET(filter) != kFreshProcessTest) {
    GTEST_SKIP() << "run as a child process by "
                    "NUVFecExternalLinkTieMeta.AnAllocationFailureOfTheTieMetaClass_"
                    "LeavesItUnbuiltUntilTheNextUse";
  }
  const long live = NUVBaseUnknown::LiveObjectCount();
  const long start = NUVAllocationHook::Count();
  NUVAllocationHook::FailAt(2);  // the TIE's allocation succeeds, its meta class's fails
  void* found = this;
  EXPECT_EQ(_Adapter->QueryInterface(IID_NUVIExternalLink, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(NUVAllocationHook::Count(), start + 2);
  EXPECT_EQ(NUVAllocationHook::Triggered(), 1);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live) << "no TIE was left behind";
  EXPECT_EQ(NUVComponentRuntime::FirstPart(_Adapter), nullptr);

  // The next use tries again: a TIE and its meta class.
  NUVIExternalLink* tie = Ask(_Adapter);
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(NUVAllocationHook::Count(), start + 4);
  EXPECT_EQ(tie->GetMetaObject()->Kind(), 7);
  tie->Release();
  // From then on the meta class is kept: only the TIE is allocated.
  tie = Ask(_Adapter);
  EXPECT_EQ(NUVAllocationHook::Count(), start + 5);
  tie->Release();
}

TEST(NUVFecExternalLinkTieMeta,
     AnAllocationFailureOfTheTieMetaClass_LeavesItUnbuiltUntilTheNextUse) {
  const std::string test = kFreshProcessTest;
  const std::string report = NUVTestProgram::BinFolder() + "/components_tests_tie_meta.xml";
  std::remove(report.c_str());
  const int code = NUVTestProgram::Run(
      "components_tests", "--gtest_filter=" + test + " --gtest_output=xml:\"" + report + "\"");
  EXPECT_EQ(code, 0);
  std::ifstream in(report);
  ASSERT_TRUE(in.good()) << "the child wrote no report to " << report;
  std::stringstream text;
  text << in.rdbuf();
  const std::string xml = text.str();
  EXPECT_NE(xml.find("name=\"FreshProcess_TieMetaAllocationFails\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("status=\"run\""), std::string::npos) << xml;
  EXPECT_EQ(xml.find("<skipped"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("<failure"), std::string::npos) << xml;
  in.close();
  std::remove(report.c_str());
}

}  // namespace
