// The external-link adapter as host code uses it: construction, copies,
// assignment, its link and flag, and its operations.
#include <gtest/gtest.h>

#include <ostream>

#include "NUVCaseName.h"
#include "NUVFecExternalLink.h"
#include "NUVIExternalLink.h"
#include "NUVMetaClass.h"
#include "NUVTestExternalLink.h"
#include "NUVUnicodeString.h"

namespace {

// Exercises the adapter directly, without its TIE, and follows ownership by reading the reference
// counts of two test links. Each link starts at 1, the fixture's own reference; an adapter that
// holds it adds one, and so does each GetAssociatedLink call until its caller releases. Adapters
// on the stack give their link back at the end of the test body, before TearDown expects both
// links to reach zero. Other tests cover links that call back into the adapter while it changes,
// forwarded answers, operations that fail, and the meta object.
class NUVFecExternalLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _LinkA = new NUVTestExternalLink;
    _LinkB = new NUVTestExternalLink;
    ASSERT_NE(_LinkA, nullptr);
    ASSERT_NE(_LinkB, nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(_LinkA->Release(), 0u) << "every reference the adapters took went back";
    EXPECT_EQ(_LinkB->Release(), 0u);
  }

  NUVTestExternalLink* _LinkA = nullptr;  // the creator's reference
  NUVTestExternalLink* _LinkB = nullptr;  // the creator's reference
};

TEST_F(NUVFecExternalLinkTest, ANullLink_GivesNoAssociatedLinkAndNoModelLink) {
  NUVFecExternalLink adapter(nullptr, 0);
  EXPECT_EQ(adapter.GetAssociatedLink(), nullptr);
  // Filled beforehand, so that a failing call which cleared or rewrote the sequence would be
  // noticed.
  _SEQUENCE_octet model{1, 2, 3};
  EXPECT_EQ(adapter.GetModelLink(model), E_FAIL);
  EXPECT_EQ(model, (_SEQUENCE_octet{1, 2, 3})) << "left as it was";
}

TEST_F(NUVFecExternalLinkTest, ALink_GainsOneReferenceAtConstructionAndLosesItAtDestruction) {
  NUVFecExternalLink* adapter = new NUVFecExternalLink(_LinkA, 1);
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(_LinkA->RefCount(), 2);
  // The adapter is made with new, so its last Release destroys it and takes the link from 2 back
  // to 1.
  EXPECT_EQ(adapter->Release(), 0u);
  EXPECT_EQ(_LinkA->RefCount(), 1);
}

TEST_F(NUVFecExternalLinkTest, GetAssociatedLink_AddsOneReferenceForTheCallerEachTime) {
  NUVFecExternalLink adapter(_LinkA, 0);
  NUVIExternalLink* first = adapter.GetAssociatedLink();
  NUVIExternalLink* second = adapter.GetAssociatedLink();
  EXPECT_EQ(first, _LinkA);
  EXPECT_EQ(second, _LinkA);
  // Four references: the fixture's, the adapter's and one for each of the two calls.
  EXPECT_EQ(_LinkA->RefCount(), 4);
  first->Release();
  second->Release();
  EXPECT_EQ(_LinkA->RefCount(), 2);
}

class NUVFecExternalLinkDocFlag : public ::testing::TestWithParam<int> {};

TEST_P(NUVFecExternalLinkDocFlag, IsADocLink_ReturnsTheVeryIntGiven) {
  NUVFecExternalLink adapter(nullptr, GetParam());
  // Values such as 5 and -1 would come back as 1 if the flag were reduced to true or false on the
  // way.
  EXPECT_EQ(adapter.IsADocLink(), GetParam());
  NUVFecExternalLink copy(adapter);
  EXPECT_EQ(copy.IsADocLink(), GetParam());
}

// The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
// negation would have a wider type.
INSTANTIATE_TEST_SUITE_P(Flags, NUVFecExternalLinkDocFlag,
                         ::testing::Values(0, 1, 5, -1, 2147483647, -2147483647 - 1));

TEST_F(NUVFecExternalLinkTest, ACopy_HoldsAReferenceOfItsOwnAndIsANewObject) {
  NUVFecExternalLink* source = new NUVFecExternalLink(_LinkA, 3);
  // Raises the source's count to 2, so that a copy which took over the count would show 2 instead
  // of 1. It also means the source needs two releases below.
  source->AddRef();
  NUVFecExternalLink* copy = new NUVFecExternalLink(*source);
  ASSERT_NE(copy, nullptr);
  // The fixture, the source and the copy hold one each; the count falls to 2 when the source goes
  // and to 1 when the copy goes.
  EXPECT_EQ(_LinkA->RefCount(), 3);
  EXPECT_EQ(copy->RefCount(), 1) << "its own count";
  EXPECT_EQ(copy->GetImpl(0), copy) << "it presents itself";
  EXPECT_EQ(copy->IsADocLink(), 3);
  NUVIExternalLink* held = copy->GetAssociatedLink();
  EXPECT_EQ(held, _LinkA);
  held->Release();
  source->Release();
  source->Release();
  EXPECT_EQ(_LinkA->RefCount(), 2);
  copy->Release();
  EXPECT_EQ(_LinkA->RefCount(), 1);
}

TEST_F(NUVFecExternalLinkTest, ACopyOfAnAdapterWithoutLink_HasNoLink) {
  NUVFecExternalLink source(nullptr, 2);
  NUVFecExternalLink copy(source);
  EXPECT_EQ(copy.GetAssociatedLink(), nullptr);
}

TEST_F(NUVFecExternalLinkTest, Assignment_MovesOneReferenceFromTheOldLinkToTheNewOne) {
  NUVFecExternalLink target(_LinkA, 1);
  NUVFecExternalLink source(_LinkB, 7);
  EXPECT_EQ(_LinkA->RefCount(), 2);
  EXPECT_EQ(_LinkB->RefCount(), 2);
  NUVFecExternalLink& result = (target = source);
  EXPECT_EQ(&result, &target);
  // The first link drops from 2 to 1 as the target lets it go; the second rises from 2 to 3, held
  // by the fixture, the source and the target.
  EXPECT_EQ(_LinkA->RefCount(), 1);
  EXPECT_EQ(_LinkB->RefCount(), 3);
  EXPECT_EQ(target.IsADocLink(), 7);
  EXPECT_EQ(target.RefCount(), 1) << "the root's assignment leaves the count alone";
  NUVIExternalLink* held = target.GetAssociatedLink();
  EXPECT_EQ(held, _LinkB);
  held->Release();
}

// A link whose destructor asks the adapter that lets it go for its link.
class NUVCallingBackLink : public NUVTestExternalLink {
 public:
  // Keeps a reference to the caller's pointer variable, not a copy of the pointer. The link can
  // thus be made before its adapter exists, and it sees whatever the variable names when the link
  // is destroyed.
  explicit NUVCallingBackLink(NUVFecExternalLink*& ioAdapter) : _Adapter(ioAdapter) {}
  ~NUVCallingBackLink() override {
    if (!_Adapter) return;
    NUVIExternalLink* link = _Adapter->GetAssociatedLink();
    Seen = link;
    if (link) link->Release();
  }
  // Static, because the test reads it after the link that wrote it is gone. It serves only for
  // comparing addresses.
  static inline const void* Seen = nullptr;

 private:
  NUVFecExternalLink*& _Adapter;
};

// The link that an assignment or the destruction lets go is released once
// the adapter holds its new link: its destructor finds the new one (or none).
TEST_F(NUVFecExternalLinkTest, ALinkLetGo_FindsTheAdapterWithItsNewLink) {
  NUVFecExternalLink* adapter = nullptr;
  NUVCallingBackLink* old = new NUVCallingBackLink(adapter);
  NUVTestExternalLink* next = new NUVTestExternalLink;
  adapter = new NUVFecExternalLink(old, 0);
  old->Release();  // the adapter holds the only reference
  const NUVFecExternalLink other(next, 0);
  // Set to a value that is neither the new link nor null, so the check after the assignment also
  // proves that the destructor ran.
  NUVCallingBackLink::Seen = old;
  *adapter = other;
  EXPECT_EQ(NUVCallingBackLink::Seen, static_cast<const void*>(next));

  NUVCallingBackLink* last = new NUVCallingBackLink(adapter);
  NUVFecExternalLink* dying = new NUVFecExternalLink(last, 0);
  last->Release();
  NUVCallingBackLink::Seen = last;
  // The variable is about to name the dying adapter, since that is the one the last link must
  // question; kept preserves the first adapter for its own release.
  NUVFecExternalLink* kept = adapter;
  adapter = dying;
  // The adapter's end releases the last link, whose destructor then calls GetAssociatedLink on the
  // adapter being destroyed and must get null.
  dying->Release();
  EXPECT_EQ(NUVCallingBackLink::Seen, nullptr) << "none while the adapter is destroyed";
  kept->Release();
  // Gives up the test's reference; the adapter named other still holds this link until the end of
  // the scope.
  next->Release();
}

TEST_F(NUVFecExternalLinkTest, Assignment_ToItself_ChangesNoCount) {
  NUVFecExternalLink adapter(_LinkA, 4);
  NUVFecExternalLink& alias = adapter;
  adapter = alias;
  // Still the fixture's reference and the adapter's: self-assignment neither loses one nor gains
  // one.
  EXPECT_EQ(_LinkA->RefCount(), 2);
  EXPECT_EQ(adapter.IsADocLink(), 4);
  NUVIExternalLink* held = adapter.GetAssociatedLink();
  EXPECT_EQ(held, _LinkA);
  held->Release();
}

TEST_F(NUVFecExternalLinkTest, Assignment_FromAndToAnAdapterWithoutLink) {
  NUVFecExternalLink empty(nullptr, 0);
  NUVFecExternalLink holding(_LinkA, 1);
  // Covers both directions: assigning an empty adapter releases the held link and adds none, and
  // assigning onto an empty one adds a reference with no old link to release.
  holding = empty;
  EXPECT_EQ(_LinkA->RefCount(), 1);
  EXPECT_EQ(holding.GetAssociatedLink(), nullptr);
  NUVFecExternalLink linked(_LinkB, 2);
  empty = linked;
  EXPECT_EQ(_LinkB->RefCount(), 3);
}

TEST_F(NUVFecExternalLinkTest, GetModelLink_ReturnsTheLinksAnswerUnchanged) {
  NUVFecExternalLink adapter(_LinkA, 0);
  // S_FALSE is a success code other than S_OK, so an adapter that reduced every success to S_OK
  // would fail here.
  _LinkA->SetModelLink(_SEQUENCE_octet{9, 8, 7}, S_FALSE);
  _SEQUENCE_octet model;
  EXPECT_EQ(adapter.GetModelLink(model), S_FALSE);
  EXPECT_EQ(model, (_SEQUENCE_octet{9, 8, 7}));
  EXPECT_EQ(_LinkA->ModelLinkCalls(), 1);
  const HRESULT other = static_cast<HRESULT>(0x80040201u);
  _LinkA->SetModelLink(_SEQUENCE_octet{1}, other);
  EXPECT_EQ(adapter.GetModelLink(model), other);
  // Still the bytes of the first call: the {1} set together with the failing answer does not reach
  // the caller.
  EXPECT_EQ(model, (_SEQUENCE_octet{9, 8, 7}));
}

// The link's own code lets the adapter's reference to it go while the adapter
// asks it (an assignment onto the adapter, or the adapter's last release):
// the link lives until its call returns, and its answer comes back.
struct LetGoCase {
  const char* name;
  bool releaseTheAdapter;  // otherwise another adapter is assigned onto it
  // Lets googletest print the case by its name instead of as raw bytes.
  friend void PrintTo(const LetGoCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class NUVFecExternalLinkLetGo : public NUVFecExternalLinkTest,
                                public ::testing::WithParamInterface<LetGoCase> {};

TEST_P(NUVFecExternalLinkLetGo, GetModelLink_LinkLetGoDuringItsCall_LivesUntilItReturns) {
  NUVTestExternalLink* link = new NUVTestExternalLink;
  link->SetModelLink(_SEQUENCE_octet{7, 8}, S_FALSE);
  NUVFecExternalLink* adapter = new NUVFecExternalLink(link, 0);
  link->Release();  // the adapter holds the only reference
  const NUVFecExternalLink other(_LinkA, 0);
  long refCountSeen = 0;
  // Runs inside the link's own GetModelLink, while the adapter's call to it is still in progress.
  link->SetOnModelLink([&] {
    if (GetParam().releaseTheAdapter) {
      adapter->Release();
      // The adapter is destroyed at this point; null tells the code after the call that nothing is
      // left to check or release.
      adapter = nullptr;
    } else {
      *adapter = other;
    }
    // The count goes from 1, the adapter's, to 2 for the length of the call, and back to 1 when
    // the adapter lets go. Without the extra reference the link would be destroyed inside its own
    // function.
    refCountSeen = link->RefCount();
  });
  // A separate copy of the pointer to call through, since the callback may set adapter to null.
  NUVFecExternalLink* asked = adapter;
  _SEQUENCE_octet model;
  EXPECT_EQ(asked->GetModelLink(model), S_FALSE);
  EXPECT_EQ(model, (_SEQUENCE_octet{7, 8}));
  EXPECT_EQ(refCountSeen, 1) << "the reference taken for the call";
  if (adapter) {
    NUVIExternalLink* now = adapter->GetAssociatedLink();
    EXPECT_EQ(now, _LinkA);
    if (now) now->Release();
    adapter->Release();
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, NUVFecExternalLinkLetGo,
                         ::testing::Values(LetGoCase{"AssignmentOntoTheAdapter", false},
                                           LetGoCase{"LastReleaseOfTheAdapter", true}),
                         NUVCaseName());

TEST_F(NUVFecExternalLinkTest, GetPointingElement_GivesWhatGetImplGivesWithOneReference) {
  NUVFecExternalLink* adapter = new NUVFecExternalLink(_LinkA, 0);
  NUVBaseUnknown* element = nullptr;
  EXPECT_EQ(adapter->GetPointingElement(&element), S_OK);
  EXPECT_EQ(element, adapter);
  // The creator's reference and the one handed out in element.
  EXPECT_EQ(adapter->RefCount(), 2);
  element->Release();

  NUVFecExternalLink presenter(nullptr, 0);
  presenter.SetImpl(adapter);  // presents the adapter's component
  element = nullptr;
  // The presenter answers with the object set by SetImpl and not with itself, so the reference
  // gained is the adapter's.
  EXPECT_EQ(presenter.GetPointingElement(&element), S_OK);
  EXPECT_EQ(element, adapter);
  element->Release();
  presenter.SetImpl(nullptr);
  // A null output pointer is accepted and adds no reference, as the Release on the next line shows
  // by returning 0.
  EXPECT_EQ(adapter->GetPointingElement(nullptr), S_OK);
  EXPECT_EQ(adapter->Release(), 0u);
}

TEST_F(NUVFecExternalLinkTest, TheSixOtherOperations_FailAndTouchNoArgument) {
  NUVFecExternalLink adapter(_LinkA, 0);
  // A real object serves as the starting value, so that an operation which nulled its output
  // before failing would be caught.
  NUVBaseUnknown* sentinel = _LinkB;
  NUVBaseUnknown* owner = sentinel;
  EXPECT_EQ(adapter.GetOwner(&owner), E_FAIL);
  EXPECT_EQ(owner, sentinel);
  NUVBaseUnknown* pointed = sentinel;
  EXPECT_EQ(adapter.GetPointedElement(&pointed, 3), E_FAIL);
  EXPECT_EQ(pointed, sentinel);
  NUVUnicodeString attribute("kept");
  EXPECT_EQ(adapter.GetPointingAttribute(attribute), E_FAIL);
  EXPECT_EQ(attribute, NUVUnicodeString("kept"));
  NUVIExternalLink* relay = _LinkB;
  EXPECT_EQ(adapter.GetRelayLink(&relay), E_FAIL);
  EXPECT_EQ(relay, _LinkB);
  NUVUnicodeString type("kept too");
  EXPECT_EQ(adapter.GetType(type), E_FAIL);
  EXPECT_EQ(type, NUVUnicodeString("kept too"));
  int status = 12;
  EXPECT_EQ(adapter.VisuStatus(status), E_FAIL);
  EXPECT_EQ(status, 12);
  EXPECT_EQ(_LinkA->OtherCalls(), 0) << "the link is not asked";
  // The second link was only a marker in the output arguments: no operation added a reference to
  // it or released one.
  EXPECT_EQ(_LinkB->RefCount(), 1);
}

TEST(NUVFecExternalLinkMeta, ClassIdClassNameIsAAndMetaObject_AgreeWithTheMetaObject) {
  NUVMetaClass* meta = NUVFecExternalLink::MetaObject();
  ASSERT_NE(meta, nullptr);
  // A second call returns the same meta object, so its pointer can be compared for identity, as
  // the checks below do.
  EXPECT_EQ(NUVFecExternalLink::MetaObject(), meta) << "kept";
  EXPECT_STREQ(meta->ClassName(), "NUVFecExternalLink");
  EXPECT_EQ(meta->Kind(), 1);
  EXPECT_EQ(meta->Base(), NUVBaseUnknown::MetaObject());
  EXPECT_STREQ(meta->LateType(), "NUVnull");
  EXPECT_STREQ(meta->Framework(), "FileMenu");
  EXPECT_EQ(meta->InstanceSize(), sizeof(NUVFecExternalLink));
  EXPECT_EQ(&NUVFecExternalLink::ClassId(), &meta->ClassId());
  EXPECT_STREQ(NUVFecExternalLink::ClassName(), "NUVFecExternalLink");

  NUVFecExternalLink adapter(nullptr, 0);
  EXPECT_EQ(adapter.GetMetaObject(), meta);
  EXPECT_STREQ(adapter.IsA(), "NUVFecExternalLink");
  for (const char* name : {"NUVFecExternalLink", "NUVBaseUnknown", "NUVIExternalLink", "",
                           static_cast<const char*>(nullptr)}) {
    // Object and meta object must agree on every name in the list, including the empty and the
    // null one; the expected answer for the interface is pinned after the loop.
    EXPECT_EQ(adapter.IsAKindOf(name), meta->IsAKindOf(name)) << (name ? name : "(null)");
  }
  EXPECT_EQ(adapter.IsAKindOf("NUVIExternalLink"), 0) << "the interface is the TIE's";
}

TEST(NUVFecExternalLinkMeta, CreateItself_MakesNothing) {
  const long live = NUVBaseUnknown::LiveObjectCount();
  EXPECT_EQ(NUVFecExternalLink::CreateItself(), nullptr);
  // The unchanged count shows that the null result leaves no object behind.
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
}

}  // namespace
