// The displayer's context path (SetContext) and Highlight inside the path of
// a context element.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "NUVBaseUnknown_var.h"
#include "NUVCSO.h"
#include "NUVCaseName.h"
#include "NUVDisplayerFixture.h"
#include "NUVFecDisplayer.h"
#include "NUVHSO.h"
#include "NUVPathElement.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Answer = NUVTestModelObject::Answer;
using DisplayerSetContext = NUVDisplayerFixture;
using DisplayerContextElement = NUVDisplayerFixture;

// A count of 2 is the fixture's reference plus the displayer's; back at 1, the displayer has let
// go. The counts alone do not show which context is in use, so the Highlight at the end checks
// that the element is built in the second one.
TEST_F(DisplayerSetContext, HoldsOneReferenceAndReleasesThePreviousOne) {
  NUVPathElement* first = MakePath({_Root});
  NUVPathElement* second = MakePath({_Root, _Product});
  NUVFecDisplayer displayer;

  EXPECT_EQ(S_OK, displayer.SetContext(first));
  EXPECT_EQ(2, first->RefCount());
  EXPECT_EQ(S_OK, displayer.SetContext(second));
  EXPECT_EQ(1, first->RefCount());
  EXPECT_EQ(2, second->RefCount());

  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  ASSERT_EQ(1u, _Element->BuildCalls().size());
  EXPECT_EQ(second, _Element->BuildCalls()[0].context);
}

// A context whose destructor gives the displayer another context: the
// context let go is released once the new one is in place, so the nested
// call finds a whole displayer and its context stays.
class NUVContextSettingPath : public NUVPathElement {
 public:
  NUVContextSettingPath(NUVFecDisplayer& ioDisplayer, NUVPathElement* iNext)
      : _Displayer(ioDisplayer), _Next(iNext) {}
  // Runs inside the release of the last reference, so the displayer must still exist at that
  // moment.
  ~NUVContextSettingPath() override { _Displayer.SetContext(_Next); }

 private:
  NUVFecDisplayer& _Displayer;
  // Borrowed: the test has to keep this path alive by other means, here through the fixture's
  // MakePath.
  NUVPathElement* _Next;
};

// SetContext(second) stores second (count 2) and then releases first, whose destructor calls
// SetContext(third). That nested call takes third (count 2) and releases second (back to 1). If
// the old context were released before the new one was stored, the outer call would finish last
// and overwrite third with second.
TEST_F(DisplayerSetContext, AContextLetGoThatSetsAnother_LeavesThatOneInPlace) {
  NUVPathElement* second = MakePath({_Root});
  NUVPathElement* third = MakePath({_Root, _Product});
  NUVFecDisplayer displayer;
  // Made with new and not MakePath: a reference kept by the fixture would put off the destructor
  // until after the test body.
  NUVContextSettingPath* first = new NUVContextSettingPath(displayer, third);
  displayer.SetContext(first);
  first->Release();  // the displayer holds the only reference
  EXPECT_EQ(S_OK, displayer.SetContext(second));
  EXPECT_EQ(1, second->RefCount()) << "replaced by the destructor's context";
  EXPECT_EQ(2, third->RefCount());
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  ASSERT_EQ(1u, _Element->BuildCalls().size());
  EXPECT_EQ(third, _Element->BuildCalls()[0].context);
}

// The count stays at 2, the fixture's and the displayer's; a reference leaked by the second call
// would make it 3.
TEST_F(DisplayerSetContext, SamePathAgain_IsHeldOnce) {
  NUVPathElement* context = MakePath({_Root});
  NUVFecDisplayer displayer;
  displayer.SetContext(context);
  EXPECT_EQ(S_OK, displayer.SetContext(context));
  EXPECT_EQ(2, context->RefCount());
}

// With a count of 1, releasing the old context before taking the new one would destroy the very
// path being set. The Highlight afterwards proves that the path is still usable: its Root is
// followed directly by Element.
TEST_F(DisplayerSetContext, SamePathAgain_SurvivesWhenDisplayerHoldsTheOnlyReference) {
  NUVPathElement* context = new NUVPathElement;
  context->AddChildElement(_Root);
  NUVFecDisplayer displayer;
  displayer.SetContext(context);
  context->Release();  // from here on only the displayer holds it

  EXPECT_EQ(S_OK, displayer.SetContext(context));
  EXPECT_EQ(1, context->RefCount());
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  EXPECT_EQ(context, _Element->BuildCalls()[0].context);
  EXPECT_EQ("Root/Element", Describe(_Element->LastPath()));
}

TEST_F(DisplayerSetContext, Null_DropsTheContext) {
  NUVPathElement* context = MakePath({_Root});
  NUVFecDisplayer displayer;
  displayer.SetContext(context);

  EXPECT_EQ(S_OK, displayer.SetContext(nullptr));
  EXPECT_EQ(1, context->RefCount());
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  // The recorded calls show that the element was asked without a context, which a check of the
  // resulting path alone would not tell apart from a context that was passed and ignored.
  EXPECT_THAT(_Element->Calls(),
              ElementsAre("QueryInterface NUVIBuildPath", "QueryInterface NUVIPathAccess",
                          "BuildPathElement without context"));
}

// A new context counts for the next Highlight only. The set still holds the same path, no further
// notification was sent, and the path keeps its two references, the set's and the displayer's.
TEST_F(DisplayerSetContext, LeavesWhatIsShownAlone) {
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  NUVPathElement* shown = _Element->LastPath();
  const long notifications = _HSO->GetNotificationCount();

  displayer.SetContext(MakePath({_Root}));
  EXPECT_THAT(Held(_HSO), ElementsAre(shown));
  EXPECT_EQ(notifications, _HSO->GetNotificationCount());
  EXPECT_EQ(2, shown->RefCount());
}

TEST_F(DisplayerContextElement, ObjectIsBuiltInsideContextElementPath) {
  NUVPathElement* context = MakePath({_Root});
  NUVFecDisplayer displayer;
  displayer.SetContext(context);

  // The cast selects the overload that takes a context element; kNoPath selects the one that takes
  // a context path.
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, static_cast<const NUVBaseUnknown*>(_Product)));

  // The product's path is built in the displayer's context...
  ASSERT_EQ(1u, _Product->BuildCalls().size());
  EXPECT_EQ(context, _Product->BuildCalls()[0].context);
  // ...and the element's inside the product's, which only the call held.
  ASSERT_EQ(1u, _Element->BuildCalls().size());
  // The context seen is neither null nor the displayer's, which leaves the path built for the
  // product. Only the pointer's value is compared, and the count is the one recorded during the
  // build, because that path need not outlive the call.
  EXPECT_NE(nullptr, _Element->BuildCalls()[0].context);
  EXPECT_NE(context, _Element->BuildCalls()[0].context);
  EXPECT_EQ(1, _Element->BuildCalls()[0].contextRefCount);
  EXPECT_THAT(Held(_HSO), ElementsAre(_Element->LastPath()));
  // Element follows the context path directly, so Part is missing here although it is the
  // element's parent.
  EXPECT_EQ("Root/Product/Element", Describe(_Element->LastPath()));
  EXPECT_EQ(2, context->RefCount());
}

// The product has no context to start from, so its path comes from its own parents, Root/Product,
// and Element is then added to that.
TEST_F(DisplayerContextElement, WithoutDisplayerContext_ContextElementPathIsBuiltFromItsRoot) {
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, static_cast<const NUVBaseUnknown*>(_Product)));
  EXPECT_EQ(nullptr, _Product->BuildCalls()[0].context);
  EXPECT_EQ("Root/Product/Element", Describe(_Element->LastPath()));
}

// A context element that gives no path, whatever its answer.
struct NoPathCase {
  const char* name;
  // Applied to the context element before the Highlight, so that it yields no path.
  void (*prepare)(NUVTestModelObject* ioContextElement);
  int displayerContext;  // the displayer's context is Root
};

// Failure messages name the row.
void PrintTo(const NoPathCase& iRow, std::ostream* oStream) {
  *oStream << iRow.name;
}

class DisplayerContextElementWithoutPath : public NUVDisplayerFixture,
                                           public ::testing::WithParamInterface<NoPathCase> {};

// A context element without a path is no error: Highlight still answers S_OK. With the displayer's
// context Root the element's path is Root/Element; with none it follows the parents,
// Root/Product/Part/Element. The two results differ, so each row shows which fallback was taken.
TEST_P(DisplayerContextElementWithoutPath, FallsBackToDisplayerContextElseNoContext) {
  const NoPathCase& row = GetParam();
  row.prepare(_Product);
  NUVPathElement* context = MakePath({_Root});
  NUVFecDisplayer displayer;
  if (row.displayerContext) displayer.SetContext(context);

  ASSERT_EQ(S_OK, displayer.Highlight(_Element, static_cast<const NUVBaseUnknown*>(_Product)));

  ASSERT_EQ(1u, _Element->BuildCalls().size());
  if (row.displayerContext) {
    EXPECT_EQ(context, _Element->BuildCalls()[0].context);
    // Ours, the displayer's, and the one taken for the call.
    EXPECT_EQ(3, _Element->BuildCalls()[0].contextRefCount);
    EXPECT_EQ("Root/Element", Describe(_Element->LastPath()));
    // The reference taken for the call is gone again: 3 during the build, 2 after it.
    EXPECT_EQ(2, context->RefCount());
  } else {
    EXPECT_EQ(nullptr, _Element->BuildCalls()[0].context);
    EXPECT_EQ("Root/Product/Part/Element", Describe(_Element->LastPath()));
  }
  EXPECT_THAT(Held(_HSO), ElementsAre(_Element->LastPath()));
}

// An object prepared this way cannot be highlighted itself either;
// FailingObject_LeavesNothingShownAndReturnsEFail uses the same call to obtain E_FAIL.
void OffersNothing(NUVTestModelObject* ioObject) {
  ioObject->Offer(0, 0);
}
void AnswersEFail(NUVTestModelObject* ioObject) {
  // Both answers are set alike, so the row does not depend on which of them the displayer meets.
  ioObject->SetBuildAnswers(Answer::Fail, Answer::Fail);
}
void AnswersOtherFailure(NUVTestModelObject* ioObject) {
  ioObject->SetBuildAnswers(Answer::OtherFailure, Answer::OtherFailure);
}
// The answer is a success but no path comes with it, so the result code alone is not enough to
// decide whether there is a context.
void SucceedsWithoutPath(NUVTestModelObject* ioObject) {
  ioObject->SetBuildAnswers(Answer::SucceedWithoutPath, Answer::SucceedWithoutPath);
}

// Each of the four ways to give no path appears twice, with the displayer's context (1) and
// without it (0).
INSTANTIATE_TEST_SUITE_P(
    ContextElements, DisplayerContextElementWithoutPath,
    ::testing::Values(NoPathCase{"OffersNothing_DisplayerContext", OffersNothing, 1},
                      NoPathCase{"OffersNothing_NoContext", OffersNothing, 0},
                      NoPathCase{"AnswersEFail_DisplayerContext", AnswersEFail, 1},
                      NoPathCase{"AnswersEFail_NoContext", AnswersEFail, 0},
                      NoPathCase{"AnswersOtherFailure_DisplayerContext", AnswersOtherFailure, 1},
                      NoPathCase{"AnswersOtherFailure_NoContext", AnswersOtherFailure, 0},
                      NoPathCase{"SucceedsWithoutPath_DisplayerContext", SucceedsWithoutPath, 1},
                      NoPathCase{"SucceedsWithoutPath_NoContext", SucceedsWithoutPath, 0}),
    NUVCaseName());

// A null context element counts as none given, not as a failure. The count of 3 during the build
// is the fixture's reference, the displayer's and the call's.
TEST_F(DisplayerContextElement, NullContextElement_UsesDisplayerContext) {
  NUVPathElement* context = MakePath({_Root, _Product});
  NUVFecDisplayer displayer;
  displayer.SetContext(context);

  ASSERT_EQ(S_OK, displayer.Highlight(_Element, static_cast<const NUVBaseUnknown*>(nullptr)));
  ASSERT_EQ(1u, _Element->BuildCalls().size());
  EXPECT_EQ(context, _Element->BuildCalls()[0].context);
  EXPECT_EQ(3, _Element->BuildCalls()[0].contextRefCount);
  EXPECT_EQ(2, context->RefCount());
}

TEST_F(DisplayerContextElement, NullContextElementAndNoContext_BuildsWithoutContext) {
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, static_cast<const NUVBaseUnknown*>(nullptr)));
  ASSERT_EQ(1u, _Element->BuildCalls().size());
  EXPECT_EQ(nullptr, _Element->BuildCalls()[0].context);
}

// The product could give a context, so the failure comes from the object alone: first one that
// offers nothing, then a null one. The part shown before is removed all the same, and the count of
// 1 is the reference of the local variable, so both the set and the displayer let go.
TEST_F(DisplayerContextElement, FailingObject_LeavesNothingShownAndReturnsEFail) {
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Part, kNoPath));
  NUVBaseUnknown_var first(_Part->LastPath());
  _Element->Offer(0, 0);

  EXPECT_EQ(E_FAIL, displayer.Highlight(_Element, static_cast<const NUVBaseUnknown*>(_Product)));
  EXPECT_EQ(E_FAIL, displayer.Highlight(nullptr, static_cast<const NUVBaseUnknown*>(_Product)));
  EXPECT_THAT(Held(_HSO), IsEmpty());
  EXPECT_EQ(1, first->RefCount());
}

// With CurrentSO the path goes to the editor's CSO, which is why _CSO is checked here and not
// _HSO. The old path is left with the local variable's reference, the new one has the set's and
// the displayer's.
TEST_F(DisplayerContextElement, ReplacesPreviousElement) {
  NUVFecDisplayer displayer(NUVFecDisplayer::CurrentSO);
  ASSERT_EQ(S_OK, displayer.Highlight(_Part, kNoPath));
  NUVBaseUnknown_var first(_Part->LastPath());

  ASSERT_EQ(S_OK, displayer.Highlight(_Element, static_cast<const NUVBaseUnknown*>(_Product)));
  EXPECT_THAT(Held(_CSO), ElementsAre(_Element->LastPath()));
  EXPECT_EQ(1, first->RefCount());
  EXPECT_EQ(2, _Element->LastPath()->RefCount());
}

}  // namespace

// Highlight given, borrowed, the element it shows now (the host took it from
// the highlight set): the call keeps it alive until it is done with it.
struct ShownElementCase {
  const char* name;
  // Highlights inside, or of, iShown; answers the result.
  HRESULT(*highlight)
  (NUVFecDisplayer& ioDisplayer, NUVTestModelObject* iObject, NUVPathElement* iShown);
  const char* path;  // the path then shown; "" for none (a path element has none)
};

void PrintTo(const ShownElementCase& iRow, std::ostream* oStream) {
  *oStream << iRow.name;
}

class DisplayerShownElementAsArgument : public NUVDisplayerFixture,
                                        public ::testing::WithParamInterface<ShownElementCase> {};

// The test takes no reference of its own to the shown path. The two that exist belong to the set
// and the displayer, and both go when the shown element is replaced, so without a hold for the
// call the argument could be destroyed while still in use.
TEST_P(DisplayerShownElementAsArgument, IsHeldUntilTheCallIsDone) {
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Product, kNoPath));
  NUVPathElement* shown = _Product->LastPath();
  ASSERT_THAT(Held(_HSO), ElementsAre(shown));
  ASSERT_EQ(2, shown->RefCount());  // the set's and the displayer's

  const HRESULT hr = GetParam().highlight(displayer, _Element, shown);
  const std::string expected = GetParam().path;
  // An empty expected path stands for failure: E_FAIL and an empty set.
  EXPECT_EQ(expected.empty() ? E_FAIL : S_OK, hr);
  if (expected.empty()) {
    EXPECT_THAT(Held(_HSO), IsEmpty());
  } else {
    EXPECT_THAT(Held(_HSO), ElementsAre(_Element->LastPath()));
    EXPECT_EQ(expected, Describe(_Element->LastPath()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, DisplayerShownElementAsArgument,
    ::testing::Values(
        ShownElementCase{
            "ContextPath",
            [](NUVFecDisplayer& ioDisplayer, NUVTestModelObject* iObject, NUVPathElement* iShown) {
              // The shown path is Root/Product, and used as the context path it gets Element added
              // to its end.
              return ioDisplayer.Highlight(iObject, static_cast<const NUVPathElement*>(iShown));
            },
            "Root/Product/Element"},
        ShownElementCase{
            "ContextElement",
            [](NUVFecDisplayer& ioDisplayer, NUVTestModelObject* iObject, NUVPathElement* iShown) {
              // The same pointer passed as a context element gives no path, and this displayer has
              // no context to fall back on, so the element's parents decide and Part is included.
              return ioDisplayer.Highlight(iObject, static_cast<const NUVBaseUnknown*>(iShown));
            },
            "Root/Product/Part/Element"},
        ShownElementCase{
            "Object",
            [](NUVFecDisplayer& ioDisplayer, NUVTestModelObject*, NUVPathElement* iShown) {
              // Here the shown path is itself the object to highlight. It has no path of its own,
              // so the call fails and what was shown is removed.
              return ioDisplayer.Highlight(iShown, static_cast<const NUVPathElement*>(nullptr));
            },
            ""}),
    NUVCaseName());

namespace {

// The path building, host code, lets go of the displayer's context (the
// displayer holds its only reference) while it is given that context: the
// context lives until the call returns, and the path is built in it.
TEST_F(DisplayerSetContext, ContextLetGoByThePathBuilding_LivesForTheCall) {
  // MakePath would leave a reference in _Kept, and the path would then survive without the
  // displayer's help.
  NUVPathElement* own = new NUVPathElement;
  own->AddChildElement(_Root);
  NUVFecDisplayer displayer;
  displayer.SetContext(own);
  own->Release();  // the displayer holds the only reference
  long refCountSeen = 0;
  // The callback runs during the element's path building, in the middle of Highlight.
  // SetContext(nullptr) drops the displayer's reference, so reading the count on the next line is
  // only valid because the call holds one.
  _Element->SetOnBuild([&] {
    displayer.SetContext(nullptr);
    refCountSeen = own->RefCount();
  });
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  EXPECT_EQ(1, refCountSeen) << "the reference taken for the call";
  // Without the context the path would be Root/Product/Part/Element, so this shows that dropping
  // it midway did not change the build under way.
  EXPECT_EQ("Root/Element", Describe(_Element->LastPath()));
  EXPECT_THAT(Held(_HSO), ElementsAre(_Element->LastPath()));
}

}  // namespace
