// How the displayer obtains an object's path element: in the context, then
// without context, then through NUVIPathAccess, stopping at any answer other
// than E_FAIL; and which context it builds in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "NUVBaseUnknown_var.h"
#include "NUVCaseName.h"
#include "NUVDisplayerFixture.h"
#include "NUVFecDisplayer.h"
#include "NUVHSO.h"
#include "NUVPathElement.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Answer = NUVTestModelObject::Answer;

const char* const kAskBuild = "QueryInterface NUVIBuildPath";
const char* const kAskAccess = "QueryInterface NUVIPathAccess";
const char* const kInContext = "BuildPathElement in context";
const char* const kWithout = "BuildPathElement without context";
const char* const kAccess = "GetPathElement";

struct PathCase {
  const char* name;
  int offersBuild;
  int offersAccess;
  Answer inContext;
  Answer withoutContext;
  int accessGivesPath;
  int givenContext;  // Highlight is given the context path Root/Product
  HRESULT expected;
  std::vector<std::string> calls;
  const char* shown;  // the shown path's objects; "" when nothing is shown
};

// Failure messages name the row.
void PrintTo(const PathCase& iRow, std::ostream* oStream) {
  *oStream << iRow.name;
}

class DisplayerPathFallback : public NUVDisplayerFixture,
                              public ::testing::WithParamInterface<PathCase> {};

TEST_P(DisplayerPathFallback, Highlight_TriesEachWayInTurn) {
  const PathCase& row = GetParam();
  _Element->Offer(row.offersBuild, row.offersAccess);
  _Element->SetBuildAnswers(row.inContext, row.withoutContext);
  _Element->SetAccessGivesPath(row.accessGivesPath);
  NUVPathElement* context = row.givenContext ? MakePath({_Root, _Product}) : nullptr;
  const long elementRefs = _Element->RefCount();
  NUVFecDisplayer displayer;

  EXPECT_EQ(row.expected, displayer.Highlight(_Element, context));

  EXPECT_EQ(row.calls, _Element->Calls());
  for (const NUVTestModelObject::BuildCall& call : _Element->BuildCalls()) {
    EXPECT_TRUE(call.context == nullptr || call.context == context);
  }
  const int shown = *row.shown ? 1 : 0;
  if (shown) {
    ASSERT_THAT(Held(_HSO), ElementsAre(_Element->LastPath()));
    EXPECT_EQ(row.shown, Describe(_Element->LastPath()));
    EXPECT_EQ(2, _Element->LastPath()->RefCount());
  } else {
    EXPECT_THAT(Held(_HSO), IsEmpty());
  }
  // Both interface objects are let go on every return: only the shown path
  // still holds the element.
  EXPECT_EQ(elementRefs + shown, _Element->RefCount());
  if (context) {
    EXPECT_EQ(1, context->RefCount());
  }
}

// clang-format off
// Columns: offers NUVIBuildPath, offers NUVIPathAccess; build answers in the
// context and without; NUVIPathAccess gives a path; Highlight given a context.
const PathCase kPathCases[] = {
    {"BuiltInContext", 1, 1, Answer::Build, Answer::Build, 1, 1,
     S_OK, {kAskBuild, kAskAccess, kInContext}, "Root/Product/Element"},
    {"FalseWithPath_IsSuccess", 1, 1, Answer::BuildWithFalse, Answer::Build, 1, 1,
     S_OK, {kAskBuild, kAskAccess, kInContext}, "Root/Product/Element"},
    {"EFailInContext_BuiltWithoutContext", 1, 1, Answer::Fail, Answer::Build, 1, 1,
     S_OK, {kAskBuild, kAskAccess, kInContext, kWithout}, "Root/Product/Part/Element"},
    {"EFailBoth_PathAccessGivesPath", 1, 1, Answer::Fail, Answer::Fail, 1, 1,
     S_OK, {kAskBuild, kAskAccess, kInContext, kWithout, kAccess}, "Root/Product/Part/Element"},
    {"EFailBoth_PathAccessGivesNull", 1, 1, Answer::Fail, Answer::Fail, 0, 1,
     E_FAIL, {kAskBuild, kAskAccess, kInContext, kWithout, kAccess}, ""},
    {"EFailBoth_NoPathAccess", 1, 0, Answer::Fail, Answer::Fail, 1, 1,
     E_FAIL, {kAskBuild, kAskAccess, kInContext, kWithout}, ""},
    {"OtherFailureInContext_IsFinal", 1, 1, Answer::OtherFailure, Answer::Build, 1, 1,
     E_FAIL, {kAskBuild, kAskAccess, kInContext}, ""},
    {"OtherFailureWithoutContext_IsFinal", 1, 1, Answer::Fail, Answer::OtherFailure, 1, 1,
     E_FAIL, {kAskBuild, kAskAccess, kInContext, kWithout}, ""},
    {"SuccessWithoutPathInContext_IsFailure", 1, 1, Answer::SucceedWithoutPath, Answer::Build, 1, 1,
     E_FAIL, {kAskBuild, kAskAccess, kInContext}, ""},
    {"SuccessWithoutPathWithoutContext_IsFailure", 1, 1, Answer::Fail, Answer::SucceedWithoutPath, 1, 1,
     E_FAIL, {kAskBuild, kAskAccess, kInContext, kWithout}, ""},
    {"NoContext_BuiltOnce", 1, 1, Answer::Build, Answer::Build, 1, 0,
     S_OK, {kAskBuild, kAskAccess, kWithout}, "Root/Product/Part/Element"},
    {"NoContext_EFailTriesWithoutContextAgain", 1, 1, Answer::Fail, Answer::Fail, 1, 0,
     S_OK, {kAskBuild, kAskAccess, kWithout, kWithout, kAccess}, "Root/Product/Part/Element"},
    {"OnlyPathAccess", 0, 1, Answer::Build, Answer::Build, 1, 1,
     S_OK, {kAskBuild, kAskAccess, kAccess}, "Root/Product/Part/Element"},
    {"NeitherInterface", 0, 0, Answer::Build, Answer::Build, 1, 1,
     E_FAIL, {kAskBuild, kAskAccess}, ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Ways, DisplayerPathFallback, ::testing::ValuesIn(kPathCases),
                         NUVCaseName());

// Which context the object's path is built in, from the context path given to
// Highlight and the displayer's own context.
struct ContextCase {
  const char* name;
  int displayerContext;  // the displayer's context is Root
  int givenContext;      // Highlight is given Root/Product
  const char* shown;
};

// Failure messages name the row.
void PrintTo(const ContextCase& iRow, std::ostream* oStream) {
  *oStream << iRow.name;
}

class DisplayerContextChoice : public NUVDisplayerFixture,
                               public ::testing::WithParamInterface<ContextCase> {};

TEST_P(DisplayerContextChoice, Highlight_BuildsInGivenElseDisplayerContext) {
  const ContextCase& row = GetParam();
  NUVPathElement* own = MakePath({_Root});
  NUVPathElement* given = MakePath({_Root, _Product});
  NUVFecDisplayer displayer;
  if (row.displayerContext) displayer.SetContext(own);

  ASSERT_EQ(S_OK, displayer.Highlight(_Element, row.givenContext ? given : kNoPath));

  const NUVPathElement* expected = row.givenContext ? given : row.displayerContext ? own : nullptr;
  ASSERT_EQ(1u, _Element->BuildCalls().size());
  EXPECT_EQ(expected, _Element->BuildCalls()[0].context);
  EXPECT_EQ(row.shown, Describe(_Element->LastPath()));
  EXPECT_EQ(row.displayerContext ? 2 : 1, own->RefCount());
  EXPECT_EQ(1, given->RefCount());
}

INSTANTIATE_TEST_SUITE_P(Contexts, DisplayerContextChoice,
                         ::testing::Values(ContextCase{"None", 0, 0, "Root/Product/Part/Element"},
                                           ContextCase{"DisplayerOnly", 1, 0, "Root/Element"},
                                           ContextCase{"GivenOnly", 0, 1, "Root/Product/Element"},
                                           ContextCase{"GivenOverridesDisplayer", 1, 1,
                                                       "Root/Product/Element"}),
                         NUVCaseName());

}  // namespace
