// The TIE functions of the runtime, on the tests' own TIE: Tie_Link,
// Tie_Construct, Tie_Query, the counting and the destruction of a TIE.
#include <gtest/gtest.h>

#include "ENUMTypeOfClass.h"
#include "NUVAsRoot.h"
#include "NUVComponentRuntime.h"
#include "NUVTestExternalLink.h"
#include "NUVTestGreeter.h"
#include "NUVTestGreeterExtension.h"
#include "NUVTieContext.h"
#include "NUVTieFunctions.h"
#include "ToCreateBOA.h"

namespace {

// Drives the TIE functions through NUVTestGreeterTIE::Make and, for cases that need odd arguments,
// by direct calls. In the usual course an implementation starts with its creator's reference, Make
// puts a TIE in front of it that takes a second one, and the TIE can be found through
// NUVComponentRuntime::FirstPart until its last release. The counters of live and destroyed
// objects belong to the whole process, so tests compare them with values read at their start. An
// installed TIE context is shared in the same way and has to be taken out again.
TEST(NUVTieFunctions, AskingTwice_GivesTheSameTieWhileItLives) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVITestGreeter* first = NUVTestGreeterTIE::Make(impl, nullptr, {});
  ASSERT_NE(first, nullptr);
  // The component's first part is passed here, where the first Make had null. The living TIE comes
  // back with one more reference, so both pointers have to be released.
  NUVITestGreeter* again = NUVTestGreeterTIE::Make(impl, NUVComponentRuntime::FirstPart(impl), {});
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->RefCount(), 2);
  again->Release();
  EXPECT_EQ(first->Release(), 0u);
  // Gone: the next one is a new TIE (allocated anew; its address may repeat).
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), nullptr);
  // With the TIE gone the component has no parts, so Tie_Link starts from null and finds nothing
  // to give.
  EXPECT_EQ(Tie_Link(impl, NUVComponentRuntime::FirstPart(impl), IID_NUVITestGreeter), nullptr);
  impl->Release();
}

TEST(NUVTieFunctions, ATieKeepsItsImplementationAlive_AndItsLastReleaseDestroysTheTieAlone) {
  const long live = NUVBaseUnknown::LiveObjectCount();
  const int destroyed = NUVTestGreeterImpl::_Destroyed;
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVITestGreeter* tie = NUVTestGreeterTIE::Make(impl, nullptr, {});
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(impl->RefCount(), 2) << "the TIE's reference";
  // The implementation and its TIE each count as a live object, hence two more than at the start.
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live + 2);

  impl->Release();  // the creator's reference: the TIE keeps it alive
  EXPECT_EQ(NUVTestGreeterImpl::_Destroyed, destroyed);
  EXPECT_EQ(tie->Greet(), 42);

  // Without this reference the TIE's end would take the implementation with it. The count goes
  // from 1 to 2 here and back to 1 when the TIE lets go, so the two destructions can be seen
  // apart.
  impl->AddRef();  // someone holds the implementation again
  EXPECT_EQ(tie->Release(), 0u);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live + 1) << "the TIE and nothing else";
  EXPECT_EQ(NUVTestGreeterImpl::_Destroyed, destroyed);
  EXPECT_EQ(impl->RefCount(), 1);
  EXPECT_EQ(impl->Release(), 0u);
  EXPECT_EQ(NUVTestGreeterImpl::_Destroyed, destroyed + 1);
}

TEST(NUVTieFunctions, ThePrivateTieOfAZeroShareFlag_IsNeverFoundAgain) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVTestGreeterTIE::Options privateTie;
  // A zero keeps the TIE out of the component's parts: it serves impl, yet impl has no first part
  // and the TIE has no successor.
  privateTie.Shared = 0;
  NUVITestGreeter* tie = NUVTestGreeterTIE::Make(impl, nullptr, privateTie);
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(tie->GetImpl(0), impl);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), nullptr);
  EXPECT_EQ(tie->SecondObject(), nullptr);
  // The private TIE is still alive here, so a different address proves a second object; after a
  // release the address could have been used again.
  NUVITestGreeter* other = NUVTestGreeterTIE::Make(impl, nullptr, {});
  EXPECT_NE(other, tie);
  other->Release();
  tie->Release();
  impl->Release();
}

TEST(NUVTieFunctions, TieLink_TakesOnlyALiveTieOfTheSameImplementationAndInterface) {
  NUVTestGreeterImpl* a = new NUVTestGreeterImpl;
  NUVTestGreeterImpl* b = new NUVTestGreeterImpl;
  NUVITestGreeter* tieA = NUVTestGreeterTIE::Make(a, nullptr, {});
  // Three refusals, each with one argument that differs from the successful call below: the
  // interface, the implementation, and a null in the implementation's place.
  EXPECT_EQ(Tie_Link(a, NUVComponentRuntime::FirstPart(a), IID_NUVIExternalLink), nullptr);
  EXPECT_EQ(Tie_Link(b, NUVComponentRuntime::FirstPart(a), IID_NUVITestGreeter), nullptr);
  EXPECT_EQ(Tie_Link(nullptr, NUVComponentRuntime::FirstPart(a), IID_NUVITestGreeter), nullptr);
  IUnknown* found = Tie_Link(a, NUVComponentRuntime::FirstPart(a), IID_NUVITestGreeter);
  EXPECT_EQ(AsRoot(found), tieA);
  EXPECT_EQ(tieA->RefCount(), 2) << "one reference for the caller";
  AsRoot(found)->Release();
  tieA->Release();
  a->Release();
  b->Release();
}

TEST(NUVTieFunctions, AnImplementationOfAnotherClass_IsReplacedByWhatSelfCreationMakes) {
  const int destroyed = NUVTestGreeterImpl::_Destroyed;
  NUVTestExternalLink* stranger = new NUVTestExternalLink;
  NUVTestGreeterTIE::Options options;
  // The result tells who answers: an implementation from CreateSeven greets with 7, a
  // default-built one with 42.
  options.CreateItself = &NUVTestGreeterImpl::CreateSeven;
  NUVITestGreeter* tie = NUVTestGreeterTIE::Make(stranger, nullptr, options);
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(tie->Greet(), 7);
  EXPECT_NE(tie->GetImpl(0), stranger);
  EXPECT_EQ(stranger->RefCount(), 1) << "the stranger is not served";
  tie->Release();
  // The TIE had the only reference to the implementation that CreateSeven made, so releasing the
  // TIE destroys both.
  EXPECT_EQ(NUVTestGreeterImpl::_Destroyed, destroyed + 1) << "the TIE held the one it made";

  options.CreateItself = nullptr;  // no self-creation: the TIE serves nothing
  tie = NUVTestGreeterTIE::Make(nullptr, nullptr, options);
  ASSERT_NE(tie, nullptr);
  // With nothing behind the TIE, Greet gives -1 and GetImpl(0) answers the TIE itself rather than
  // null.
  EXPECT_EQ(tie->Greet(), -1);
  EXPECT_EQ(tie->GetImpl(0), tie);
  tie->Release();
  stranger->Release();
}

TEST(NUVTieFunctions, AnImplementationKindOtherThanImplementation_IsNotServed) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVTestGreeterTIE::Options options;
  // The kind alone rules out serving. CreateSeven is on offer too, yet Greet gives -1 and not 7,
  // and impl keeps its single reference.
  options.ImplKind = NUVTypeOfClass_Extension;
  options.CreateItself = &NUVTestGreeterImpl::CreateSeven;
  NUVITestGreeter* tie = NUVTestGreeterTIE::Make(impl, nullptr, options);
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(tie->Greet(), -1);
  EXPECT_EQ(impl->RefCount(), 1);
  tie->Release();
  impl->Release();
}

TEST(NUVTieFunctions, TieQuery_WithoutIdentity_AnswersTheRootsIdentifiersWithTheTie) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVTestGreeterTIE::Options options;
  // With 0 the TIE answers IID_IUnknown with itself. The direct Tie_Query below passes 1 as its
  // fifth argument and gets impl for the same identifier.
  options.Identity = 0;
  NUVITestGreeter* tie = NUVTestGreeterTIE::Make(impl, nullptr, options);
  ASSERT_NE(tie, nullptr);
  void* found = nullptr;
  EXPECT_EQ(tie->QueryInterface(IID_IUnknown, &found), S_OK);
  EXPECT_EQ(found, tie);
  // A successful query hands over a reference, so it is given back before found is overwritten by
  // the next query.
  AsRoot(found)->Release();
  EXPECT_EQ(Tie_Query(tie, impl, nullptr, NUVTestGreeterTIE::TieMeta(), 1, IID_IUnknown, &found),
            S_OK);
  EXPECT_EQ(found, impl);
  AsRoot(found)->Release();
  EXPECT_EQ(Tie_Query(tie, impl, nullptr, NUVTestGreeterTIE::TieMeta(), 1, IID_IUnknown, nullptr),
            E_POINTER);
  // Without an implementation only the TIE's own identifiers are answered.
  found = this;
  // An identifier made up for this test. Because found holds a non-null value before the call, the
  // null check afterwards proves that a refused query clears it.
  const IID foreign = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  EXPECT_EQ(Tie_Query(tie, nullptr, nullptr, NUVTestGreeterTIE::TieMeta(), 1, foreign, &found),
            E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(
      Tie_Query(tie, nullptr, nullptr, NUVTestGreeterTIE::TieMeta(), 1, IID_NUVBaseUnknown, &found),
      S_OK);
  EXPECT_EQ(found, tie);
  AsRoot(found)->Release();
  tie->Release();
  impl->Release();
}

TEST(NUVTieFunctions, TheLastRelease_TakesTheTieOutOfItsComponentsParts) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVITestGreeter* older = NUVTestGreeterTIE::Make(impl, nullptr, {});
  ASSERT_NE(older, nullptr);
  // A second part in front of it: an extension of the same component.
  IUnknown* made =
      ToCreateBOA(impl, NUVComponentRuntime::FirstPart(impl), NUVTestGreeterExtension::MetaObject(),
                  IID_NUVITestGreeter, &NUVTestGreeterExtension::Create);
  NUVBaseUnknown* extension = AsRoot(made);
  ASSERT_NE(extension, nullptr);
  // The newer part goes to the front, so the chain now runs from the extension to the older TIE.
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), extension);
  EXPECT_EQ(extension->SecondObject(), older);
  // The TIE is last in the chain, so taking it out has to change the extension's SecondObject and
  // leave the component's first part alone.
  EXPECT_EQ(older->Release(), 0u);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), extension);
  EXPECT_EQ(extension->SecondObject(), nullptr) << "its successor took its place";
  extension->Release();
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), nullptr);
  EXPECT_EQ(impl->RefCount(), 1);
  impl->Release();
}

TEST(NUVTieFunctions, AutomationOperations_AreNotOffered) {
  // The 5 shows that the refused call leaves its output as it was.
  unsigned int count = 5;
  EXPECT_EQ(Tie_GetTypeInfoCount(nullptr, nullptr, &count), E_NOTIMPL);
  EXPECT_EQ(count, 5u);
  EXPECT_EQ(Tie_GetTypeInfo(nullptr, nullptr, 0, 0, nullptr), E_NOTIMPL);
  EXPECT_EQ(Tie_GetIDsOfNames(nullptr, nullptr, IID_IUnknown, nullptr, 0, 0, nullptr), E_NOTIMPL);
  EXPECT_EQ(Tie_Invoke(nullptr, nullptr, 0, IID_IUnknown, 0, 0, nullptr, nullptr, nullptr, nullptr),
            E_NOTIMPL);
}

TEST(NUVTieFunctions, CountingWithAKindOtherThanTIE_StopsTheProcess) {
  long count = 1;
  // EXPECT_DEATH runs its statement in a child process and matches the text against what that
  // process wrote to stderr, so count is still 1 for the next check.
  EXPECT_DEATH(Tie_AddRef(nullptr, NUVTypeOfClass_Implementation, &count), "kind of a TIE");
  int destroy = 0;
  EXPECT_DEATH(Tie_Release(&destroy, nullptr, nullptr, NUVTypeOfClass_System, &count),
               "kind of a TIE");
  // The kind is now the right one, so the count of 0 is what must stop the process.
  count = 0;
  EXPECT_DEATH(Tie_Release(&destroy, nullptr, nullptr, NUVTypeOfClass_TIE, &count),
               "more often than referenced");
  EXPECT_DEATH(Tie_Destruct(nullptr, nullptr, NUVTypeOfClass_TIE, 2), "still referenced");
}

TEST(NUVTieFunctions, TieConstruct_GivesTheInstalledContextOrNull) {
  NUVTieContext* context = new NUVTieContext;
  // Installing takes the count from 1 to 2 and installing null brings it back to 1, which leaves
  // the test's own release to free the context.
  NUVComponentRuntime::SetTieContext(context);
  EXPECT_EQ(context->RefCount(), 2) << "the runtime holds it while it is installed";
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVITestGreeter* tie = NUVTestGreeterTIE::Make(impl, nullptr, {});
  EXPECT_EQ(NUVTestGreeterTIE::_LastContext, context);
  tie->Release();
  // The context is state of the whole process: left installed, it would still be there for the
  // TIEs of later tests.
  NUVComponentRuntime::SetTieContext(nullptr);
  EXPECT_EQ(NUVComponentRuntime::TieContext(), nullptr);
  EXPECT_EQ(context->RefCount(), 1);
  tie = NUVTestGreeterTIE::Make(impl, nullptr, {});
  EXPECT_EQ(NUVTestGreeterTIE::_LastContext, nullptr);
  tie->Release();
  impl->Release();
  context->Release();
}

}  // namespace
