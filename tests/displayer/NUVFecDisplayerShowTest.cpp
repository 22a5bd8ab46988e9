// Showing and taking out: which editor set the displayer fills, what it keeps,
// and what a failed Highlight, Unlight and destruction leave behind.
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
#include "NUVIBuildPath.h"
#include "NUVPathElement.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using DisplayerShow = NUVDisplayerFixture;

TEST_F(DisplayerShow, DefaultDisplayer_PutsPathElementIntoHighlightSet) {
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));

  NUVPathElement* path = _Element->LastPath();
  ASSERT_THAT(Held(_HSO), ElementsAre(path));
  EXPECT_THAT(Held(_CSO), IsEmpty());
  EXPECT_EQ("Root/Product/Part/Element", Describe(path));
  EXPECT_EQ(2, path->RefCount());  // the set's and the displayer's; the builder's is gone
  EXPECT_EQ(1, _HSO->GetNotificationCount());
}

struct SetTypeCase {
  const char* name;
  NUVFecDisplayer::SOType type;
  int inCSO;
  int inHSO;
};

// Failure messages name the row.
void PrintTo(const SetTypeCase& iRow, std::ostream* oStream) {
  *oStream << iRow.name;
}

class DisplayerSetType : public NUVDisplayerFixture,
                         public ::testing::WithParamInterface<SetTypeCase> {};

TEST_P(DisplayerSetType, HighlightThenUnlight_FillsAndEmptiesTheSetOfTheType) {
  const SetTypeCase& row = GetParam();
  NUVFecDisplayer displayer(row.type);

  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  NUVBaseUnknown_var path(_Element->LastPath());
  ASSERT_TRUE(!!path);
  EXPECT_EQ(row.inCSO ? 1 : 0, _CSO->GetSize());
  EXPECT_EQ(row.inHSO ? 1 : 0, _HSO->GetSize());
  EXPECT_EQ(row.inCSO ? 1 : 0, _CSO->Locate(path));
  EXPECT_EQ(row.inHSO ? 1 : 0, _HSO->Locate(path));
  // The current set of objects is called with the flag 1: its change is announced.
  EXPECT_EQ(row.inCSO ? 1 : 0, _CSO->GetNotificationCount());
  EXPECT_EQ(row.inHSO ? 1 : 0, _HSO->GetNotificationCount());
  // Ours, the displayer's record, and the set's if it went into one.
  EXPECT_EQ(2 + row.inCSO + row.inHSO, path->RefCount());

  ASSERT_EQ(S_OK, displayer.Unlight());
  EXPECT_THAT(Held(_CSO), IsEmpty());
  EXPECT_THAT(Held(_HSO), IsEmpty());
  EXPECT_EQ(row.inCSO ? 2 : 0, _CSO->GetNotificationCount());
  EXPECT_EQ(row.inHSO ? 2 : 0, _HSO->GetNotificationCount());
  EXPECT_EQ(1, path->RefCount());
}

INSTANTIATE_TEST_SUITE_P(
    Types, DisplayerSetType,
    ::testing::Values(SetTypeCase{"CurrentSO", NUVFecDisplayer::CurrentSO, 1, 0},
                      SetTypeCase{"HighlightSO", NUVFecDisplayer::HighlightSO, 0, 1},
                      SetTypeCase{"OtherValue", static_cast<NUVFecDisplayer::SOType>(2), 0, 0}),
    NUVCaseName());

TEST_F(DisplayerShow, Highlight_ReplacesPreviousElement) {
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Part, kNoPath));
  NUVBaseUnknown_var first(_Part->LastPath());

  // The element's path is built only once the part's has left the set.
  std::vector<NUVBaseUnknown*> heldWhileBuilding{_Part};
  _Element->SetOnBuild([&] { heldWhileBuilding = Held(_HSO); });
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));

  EXPECT_THAT(heldWhileBuilding, IsEmpty());
  EXPECT_THAT(Held(_HSO), ElementsAre(_Element->LastPath()));
  EXPECT_EQ(2, _Element->LastPath()->RefCount());
  EXPECT_EQ(1, first->RefCount());  // the displayer let the first one go
}

struct FailureCase {
  const char* name;
  void (*prepare)(NUVTestModelObject* ioElement);
  int passNull;  // Highlight is given a null object
};

// Failure messages name the row.
void PrintTo(const FailureCase& iRow, std::ostream* oStream) {
  *oStream << iRow.name;
}

class DisplayerFailedHighlight : public NUVDisplayerFixture,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DisplayerFailedHighlight, AfterSuccess_ReturnsEFailAndLeavesNothingShown) {
  const FailureCase& row = GetParam();
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Part, kNoPath));
  NUVBaseUnknown_var first(_Part->LastPath());
  row.prepare(_Element);

  EXPECT_EQ(E_FAIL, displayer.Highlight(row.passNull ? nullptr : _Element, kNoPath));
  EXPECT_THAT(Held(_HSO), IsEmpty());
  EXPECT_EQ(1, first->RefCount());
  // Nothing is left to take out.
  const long notifications = _HSO->GetNotificationCount();
  EXPECT_EQ(S_OK, displayer.Unlight());
  EXPECT_EQ(notifications, _HSO->GetNotificationCount());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DisplayerFailedHighlight,
    ::testing::Values(
        FailureCase{"NullObject", [](NUVTestModelObject*) {}, 1},
        FailureCase{"ImplementationRefuses",
                    [](NUVTestModelObject* ioElement) { ioElement->SetRefuses(1); }, 0},
        FailureCase{"NeitherInterface",
                    [](NUVTestModelObject* ioElement) { ioElement->Offer(0, 0); }, 0},
        FailureCase{"BuildAnswersOtherFailure",
                    [](NUVTestModelObject* ioElement) {
                      ioElement->SetBuildAnswers(NUVTestModelObject::Answer::OtherFailure,
                                                 NUVTestModelObject::Answer::OtherFailure);
                    },
                    0},
        FailureCase{"BuildSucceedsWithoutPath",
                    [](NUVTestModelObject* ioElement) {
                      ioElement->SetBuildAnswers(NUVTestModelObject::Answer::SucceedWithoutPath,
                                                 NUVTestModelObject::Answer::SucceedWithoutPath);
                    },
                    0},
        FailureCase{"PathAccessGivesNull",
                    [](NUVTestModelObject* ioElement) {
                      ioElement->Offer(0, 1);
                      ioElement->SetAccessGivesPath(0);
                    },
                    0}),
    NUVCaseName());

TEST_F(DisplayerShow, RefusingImplementation_IsNotAskedForAnyInterface) {
  _Element->SetRefuses(1);
  NUVFecDisplayer displayer;
  EXPECT_EQ(E_FAIL, displayer.Highlight(_Element, kNoPath));
  EXPECT_THAT(_Element->Calls(), IsEmpty());
}

TEST_F(DisplayerShow, InterfaceObject_IsShownThroughItsImplementation) {
  NUVIBuildPath_var presenter(_Element);
  ASSERT_TRUE(!!presenter);
  ASSERT_EQ(_Element, presenter->GetImpl(0));
  NUVFecDisplayer displayer;

  ASSERT_EQ(S_OK, displayer.Highlight(presenter, kNoPath));
  EXPECT_THAT(Held(_HSO), ElementsAre(_Element->LastPath()));
  EXPECT_EQ("Root/Product/Part/Element", Describe(_Element->LastPath()));

  // The refusal that counts is the implementation's, not the interface object's.
  _Element->SetRefuses(1);
  EXPECT_EQ(0, presenter->IsNull());
  EXPECT_EQ(E_FAIL, displayer.Highlight(presenter, kNoPath));
  EXPECT_THAT(Held(_HSO), IsEmpty());
}

struct EditorCase {
  const char* name;
  int editorCurrent;
  int withCSO;
  int withHSO;
  NUVFecDisplayer::SOType type;
};

// Failure messages name the row.
void PrintTo(const EditorCase& iRow, std::ostream* oStream) {
  *oStream << iRow.name;
}

class DisplayerMissingSet : public NUVDisplayerFixture,
                            public ::testing::WithParamInterface<EditorCase> {};

TEST_P(DisplayerMissingSet, Highlight_SucceedsAndRecordsElement) {
  const EditorCase& row = GetParam();
  NUVFrmEditor* editor = nullptr;
  if (row.editorCurrent) editor = MakeEditor(row.withCSO, row.withHSO);
  NUVFrmEditor::SetCurrentEditor(editor);
  NUVFecDisplayer displayer(row.type);

  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  NUVBaseUnknown_var path(_Element->LastPath());
  ASSERT_TRUE(!!path);
  EXPECT_EQ(2, path->RefCount());  // ours and the displayer's record: no set took it
  if (editor) {
    EXPECT_THAT(Held(editor->GetCSO()), IsEmpty());
    EXPECT_THAT(Held(editor->GetHSO()), IsEmpty());
  }

  EXPECT_EQ(S_OK, displayer.Unlight());
  EXPECT_EQ(1, path->RefCount());
}

INSTANTIATE_TEST_SUITE_P(
    Editors, DisplayerMissingSet,
    ::testing::Values(EditorCase{"NoEditor_HighlightSO", 0, 0, 0, NUVFecDisplayer::HighlightSO},
                      EditorCase{"NoEditor_CurrentSO", 0, 0, 0, NUVFecDisplayer::CurrentSO},
                      EditorCase{"NoHighlightSet", 1, 1, 0, NUVFecDisplayer::HighlightSO},
                      EditorCase{"NoCurrentSet", 1, 0, 1, NUVFecDisplayer::CurrentSO}),
    NUVCaseName());

TEST_F(DisplayerShow, UnlightWithoutEditor_EmptiesRecordButSetKeepsElement) {
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  NUVBaseUnknown_var path(_Element->LastPath());

  NUVFrmEditor::SetCurrentEditor(nullptr);
  EXPECT_EQ(S_OK, displayer.Unlight());
  EXPECT_THAT(Held(_HSO), ElementsAre(path.Get()));
  EXPECT_EQ(2, path->RefCount());  // ours and the set's

  // The record is empty: with the editor back, nothing more is taken out.
  NUVFrmEditor::SetCurrentEditor(_Editor);
  EXPECT_EQ(S_OK, displayer.Unlight());
  EXPECT_THAT(Held(_HSO), ElementsAre(path.Get()));
}

TEST_F(DisplayerShow, Unlight_TakesOutOfTheEditorCurrentAtThatTime) {
  NUVFrmEditor::SetCurrentEditor(nullptr);
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  NUVBaseUnknown_var path(_Element->LastPath());

  NUVFrmEditor* later = MakeEditor(1, 1);
  later->GetHSO()->AddElement(path);
  NUVFrmEditor::SetCurrentEditor(later);
  EXPECT_EQ(S_OK, displayer.Unlight());
  EXPECT_THAT(Held(later->GetHSO()), IsEmpty());
  EXPECT_EQ(1, path->RefCount());
}

TEST_F(DisplayerShow, Unlight_WhenNothingShown_TouchesNoSet) {
  NUVFecDisplayer displayer(NUVFecDisplayer::CurrentSO);
  EXPECT_EQ(S_OK, displayer.Unlight());
  EXPECT_EQ(0, _CSO->GetNotificationCount());
  EXPECT_EQ(0, _HSO->GetNotificationCount());
}

TEST_F(DisplayerShow, Destructor_TakesElementOutAndReleasesContext) {
  NUVPathElement* context = MakePath({_Root, _Product});
  NUVBaseUnknown_var path;
  {
    NUVFecDisplayer displayer(NUVFecDisplayer::CurrentSO);
    displayer.SetContext(context);
    ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
    path = _Element->LastPath();
    ASSERT_THAT(Held(_CSO), ElementsAre(path.Get()));
    EXPECT_EQ(2, context->RefCount());
  }
  EXPECT_THAT(Held(_CSO), IsEmpty());
  EXPECT_EQ(1, path->RefCount());
  EXPECT_EQ(1, context->RefCount());
}

}  // namespace

namespace {

// The path building of the object shown, host code, calls the displayer
// again: whatever it showed meanwhile goes, and the call that returns last
// leaves exactly its own element shown.
struct ReentryCase {
  const char* name;
  void (*reenter)(NUVFecDisplayer& ioDisplayer, NUVTestModelObject* iOther);
  friend void PrintTo(const ReentryCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class DisplayerReentry : public NUVDisplayerFixture,
                         public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(DisplayerReentry, PathBuildingThatCallsTheDisplayer_LeavesOneElementShown) {
  NUVFecDisplayer displayer;
  ASSERT_EQ(S_OK, displayer.Highlight(_Product, kNoPath));
  NUVBaseUnknown_var before(_Product->LastPath());
  bool entered = false;
  _Element->SetOnBuild([&] {
    if (entered) return;
    entered = true;
    GetParam().reenter(displayer, _Part);
  });
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  ASSERT_TRUE(entered);
  EXPECT_THAT(Held(_HSO), ElementsAre(_Element->LastPath()));
  EXPECT_EQ(2, _Element->LastPath()->RefCount()) << "the set's and the displayer's";
  EXPECT_EQ(1, before->RefCount()) << "the displayer let the product's path go";
  ASSERT_EQ(S_OK, displayer.Unlight());
  EXPECT_THAT(Held(_HSO), IsEmpty());
}

TEST_F(DisplayerShow, FailedPathBuildingThatShowedAnother_LeavesNothingShown) {
  NUVFecDisplayer displayer;
  _Element->SetBuildAnswers(NUVTestModelObject::Answer::Fail, NUVTestModelObject::Answer::Fail);
  NUVBaseUnknown_var partPath;
  _Element->SetOnBuild([&] {
    if (!!partPath) return;
    displayer.Highlight(_Part, kNoPath);
    partPath = _Part->LastPath();
  });
  EXPECT_EQ(E_FAIL, displayer.Highlight(_Element, kNoPath));
  ASSERT_TRUE(!!partPath);
  EXPECT_THAT(Held(_HSO), IsEmpty());
  EXPECT_EQ(1, partPath->RefCount()) << "the test's reference alone";
}

// A path building that fails yet writes a path element (which the interface
// says it leaves alone on a failure): the displayer gives every call a null
// out-parameter, takes no reference from a failed call and releases none of
// its own. Highlight with a context element counts only whether a path came
// out of the context element's building, whatever its result.
struct WrittenOnFailureCase {
  const char* name;
  NUVTestModelObject::Answer inContext;
  NUVTestModelObject::Answer withoutContext;
  HRESULT result;
};

void PrintTo(const WrittenOnFailureCase& iRow, std::ostream* oStream) {
  *oStream << iRow.name;
}

class DisplayerPathWrittenOnFailure : public NUVDisplayerFixture,
                                      public ::testing::WithParamInterface<WrittenOnFailureCase> {};

TEST_P(DisplayerPathWrittenOnFailure, IsNotTakenForTheCallersReference) {
  const WrittenOnFailureCase& row = GetParam();
  NUVFecDisplayer displayer;
  _Element->SetBuildAnswers(row.inContext, row.withoutContext);
  // The displayer's context, and the path that the failing call writes,
  // held by the test alone.
  NUVPathElement* context = nullptr;
  ASSERT_EQ(S_OK, _Product->BuildPathElement(nullptr, &context));
  NUVPathElement* written = nullptr;
  ASSERT_EQ(S_OK, _Part->BuildPathElement(nullptr, &written));
  _Element->SetPathToWrite(written);
  ASSERT_EQ(S_OK, displayer.SetContext(context));
  EXPECT_EQ(row.result, displayer.Highlight(_Element, kNoPath));
  for (const NUVTestModelObject::BuildCall& call : _Element->BuildCalls()) {
    EXPECT_TRUE(call.outWasNull) << "each call is given a null out-parameter";
  }
  EXPECT_EQ(1, written->RefCount()) << "the test's alone";
  if (row.result == S_OK) {
    EXPECT_THAT(Held(_HSO), ElementsAre(_Element->LastPath()));
    EXPECT_NE(written, _Element->LastPath());
  } else {
    EXPECT_THAT(Held(_HSO), IsEmpty());
  }
  ASSERT_EQ(S_OK, displayer.Unlight());
  ASSERT_EQ(S_OK, displayer.SetContext(nullptr));
  written->Release();
  context->Release();
}

using Answer = NUVTestModelObject::Answer;

INSTANTIATE_TEST_SUITE_P(
    Answers, DisplayerPathWrittenOnFailure,
    ::testing::Values(
        WrittenOnFailureCase{"ThenSucceedsWithoutAPath", Answer::FailWritingPath,
                             Answer::SucceedWithoutPath, E_FAIL},
        WrittenOnFailureCase{"ThenFails", Answer::FailWritingPath, Answer::Fail, E_FAIL},
        WrittenOnFailureCase{"ThenBuilds", Answer::FailWritingPath, Answer::Build, S_OK},
        WrittenOnFailureCase{"WithoutAContext", Answer::Fail, Answer::FailWritingPath, E_FAIL}),
    NUVCaseName());

// Path building (host code) that throws, for the object or for the context
// element: the exception passes through Highlight, which leaves nothing
// shown and holds nothing it took for the call; the displayer keeps its
// context and works again afterwards.
struct ThrowCase {
  const char* name;
  bool contextElement;  // Highlight in the part's context, else in a path
  bool partThrows;      // the part's path building throws, else the element's
};

void PrintTo(const ThrowCase& iRow, std::ostream* oStream) {
  *oStream << iRow.name;
}

class DisplayerPathBuildingThrows : public NUVDisplayerFixture,
                                    public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(DisplayerPathBuildingThrows, PassesThroughAndHoldsNothing) {
  const ThrowCase& row = GetParam();
  NUVFecDisplayer displayer;
  NUVPathElement* context = MakePath({_Root, _Product});
  ASSERT_EQ(S_OK, displayer.SetContext(context));
  ASSERT_EQ(S_OK, displayer.Highlight(_Part, kNoPath));
  const long contextRefs = context->RefCount();
  const long live = NUVBaseUnknown::LiveObjectCount();
  bool armed = true;
  (row.partThrows ? _Part : _Element)->SetOnBuild([&] {
    if (armed) throw 42;
  });
  if (row.contextElement) {
    EXPECT_THROW(displayer.Highlight(_Element, static_cast<const NUVBaseUnknown*>(_Part)), int);
  } else {
    EXPECT_THROW(displayer.Highlight(_Element, kNoPath), int);
  }
  EXPECT_THAT(Held(_HSO), IsEmpty()) << "what was shown went first";
  EXPECT_EQ(contextRefs, context->RefCount());
  // The part's path, which was shown, is gone: one object fewer.
  EXPECT_EQ(live - 1, NUVBaseUnknown::LiveObjectCount()) << "nothing built is left held";
  armed = false;
  ASSERT_EQ(S_OK, displayer.Highlight(_Element, kNoPath));
  EXPECT_EQ("Root/Product/Element", Describe(_Element->LastPath()));
  ASSERT_EQ(S_OK, displayer.Unlight());
  ASSERT_EQ(S_OK, displayer.SetContext(nullptr));
}

// An object whose destructor calls the displayer that lets go of its path,
// while the displayer is destroyed: what it shows or the context it gives
// goes too, so that the displayer leaves nothing in the editor's set and
// holds no reference once it is gone.
struct DyingCallCase {
  const char* name;
  void (*call)(NUVFecDisplayer& ioDisplayer, NUVTestModelObject* iOther, NUVPathElement* iPath);
};

void PrintTo(const DyingCallCase& iRow, std::ostream* oStream) {
  *oStream << iRow.name;
}

class DisplayerDestroyedCalledFromAPathLetGo : public NUVDisplayerFixture,
                                               public ::testing::WithParamInterface<DyingCallCase> {
};

TEST_P(DisplayerDestroyedCalledFromAPathLetGo, LeavesNothingShownOrHeld) {
  NUVPathElement* path = MakePath({_Root, _Product});
  const long pathRefs = path->RefCount();
  const long live = NUVBaseUnknown::LiveObjectCount();
  {
    NUVFecDisplayer displayer;
    // An object that only the path shown holds.
    auto* dying = new NUVTestModelObject("Dying", _Part);
    ASSERT_EQ(S_OK, displayer.Highlight(dying, kNoPath));
    dying->SetOnDestroy([&displayer, this, path] { GetParam().call(displayer, _Element, path); });
    dying->Release();
    ASSERT_EQ(1u, Held(_HSO).size());
  }
  EXPECT_THAT(Held(_HSO), IsEmpty()) << "nothing the displayer put in stays";
  EXPECT_EQ(pathRefs, path->RefCount());
  EXPECT_EQ(live, NUVBaseUnknown::LiveObjectCount()) << "nothing made meanwhile is left";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, DisplayerDestroyedCalledFromAPathLetGo,
    ::testing::Values(
        DyingCallCase{
            "Highlight",
            [](NUVFecDisplayer& ioDisplayer, NUVTestModelObject* iOther, NUVPathElement*) {
              ioDisplayer.Highlight(iOther, static_cast<const NUVPathElement*>(nullptr));
            }},
        DyingCallCase{"SetContext", [](NUVFecDisplayer& ioDisplayer, NUVTestModelObject*,
                                       NUVPathElement* iPath) { ioDisplayer.SetContext(iPath); }},
        DyingCallCase{
            "SetContextAndHighlight",
            [](NUVFecDisplayer& ioDisplayer, NUVTestModelObject* iOther, NUVPathElement* iPath) {
              ioDisplayer.SetContext(iPath);
              ioDisplayer.Highlight(iOther, static_cast<const NUVPathElement*>(nullptr));
            }}),
    NUVCaseName());

INSTANTIATE_TEST_SUITE_P(Throws, DisplayerPathBuildingThrows,
                         ::testing::Values(ThrowCase{"ObjectInAPath", false, false},
                                           ThrowCase{"ObjectInTheContextElementsPath", true, false},
                                           ThrowCase{"ContextElement", true, true}),
                         NUVCaseName());

INSTANTIATE_TEST_SUITE_P(
    Calls, DisplayerReentry,
    ::testing::Values(ReentryCase{"HighlightOfAnother",
                                  [](NUVFecDisplayer& ioDisplayer, NUVTestModelObject* iOther) {
                                    ioDisplayer.Highlight(
                                        iOther, static_cast<const NUVPathElement*>(nullptr));
                                  }},
                      ReentryCase{"HighlightInTheContextOfAnother",
                                  [](NUVFecDisplayer& ioDisplayer, NUVTestModelObject* iOther) {
                                    ioDisplayer.Highlight(
                                        iOther, static_cast<const NUVBaseUnknown*>(iOther));
                                  }},
                      ReentryCase{"Unlight", [](NUVFecDisplayer& ioDisplayer,
                                                NUVTestModelObject*) { ioDisplayer.Unlight(); }},
                      ReentryCase{"SetSOTypeThereAndBack",
                                  [](NUVFecDisplayer& ioDisplayer, NUVTestModelObject* iOther) {
                                    ioDisplayer.Highlight(
                                        iOther, static_cast<const NUVPathElement*>(nullptr));
                                    ioDisplayer.SetSOType(NUVFecDisplayer::CurrentSO);
                                    ioDisplayer.SetSOType(NUVFecDisplayer::HighlightSO);
                                  }}),
    NUVCaseName());

}  // namespace
