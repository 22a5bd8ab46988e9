// The editor: its two sets and the frame's current editor.
#include <gtest/gtest.h>

#include "NUVCSO.h"
#include "NUVFrmEditor.h"
#include "NUVHSO.h"

namespace {

// Follows reference counts through the editor's setters: a new object starts with its creator's
// reference, and a setter adds one for as long as the object is held. The tests read this from
// RefCount and give the creator's references back with Release. The current editor is static and
// shared between tests, so the tests that set it end by setting null, which the next one may rely
// on.
TEST(FrmEditor, NewEditor_HasNoSets) {
  NUVFrmEditor* editor = new NUVFrmEditor;
  EXPECT_EQ(nullptr, editor->GetCSO());
  EXPECT_EQ(nullptr, editor->GetHSO());
  editor->Release();
}

TEST(FrmEditor, SetSets_HoldsOneReferenceEachAndReleasesReplacedOnes) {
  NUVFrmEditor* editor = new NUVFrmEditor;
  NUVCSO* cso = new NUVCSO;
  NUVHSO* hso = new NUVHSO;
  editor->SetCSO(cso);
  editor->SetHSO(hso);
  EXPECT_EQ(cso, editor->GetCSO());
  EXPECT_EQ(hso, editor->GetHSO());
  EXPECT_EQ(2, cso->RefCount());
  EXPECT_EQ(2, hso->RefCount());

  editor->SetCSO(cso);  // the same set again is held once
  EXPECT_EQ(2, cso->RefCount());
  editor->SetCSO(nullptr);
  EXPECT_EQ(nullptr, editor->GetCSO());
  EXPECT_EQ(1, cso->RefCount());

  editor->Release();  // lets its highlight set go
  EXPECT_EQ(1, hso->RefCount());
  cso->Release();
  hso->Release();
}

TEST(FrmEditor, CurrentEditor_IsHeldByTheFrameUntilReplaced) {
  EXPECT_EQ(nullptr, NUVFrmEditor::GetCurrentEditor());
  NUVFrmEditor* first = new NUVFrmEditor;
  NUVFrmEditor* second = new NUVFrmEditor;

  NUVFrmEditor::SetCurrentEditor(first);
  EXPECT_EQ(first, NUVFrmEditor::GetCurrentEditor());
  EXPECT_EQ(2, first->RefCount());
  NUVFrmEditor::SetCurrentEditor(second);
  EXPECT_EQ(second, NUVFrmEditor::GetCurrentEditor());
  EXPECT_EQ(1, first->RefCount());

  NUVFrmEditor::SetCurrentEditor(nullptr);
  EXPECT_EQ(nullptr, NUVFrmEditor::GetCurrentEditor());
  EXPECT_EQ(1, second->RefCount());
  first->Release();
  second->Release();
}

TEST(FrmEditor, CurrentEditorMadeCurrentAgain_SurvivesWhenFrameHoldsTheOnlyReference) {
  NUVFrmEditor* editor = new NUVFrmEditor;
  NUVFrmEditor::SetCurrentEditor(editor);
  // The frame now holds the only reference. If the next call released the old editor before
  // referencing the new one, the count would reach 0 and the object would be gone.
  editor->Release();

  NUVFrmEditor::SetCurrentEditor(editor);
  ASSERT_EQ(editor, NUVFrmEditor::GetCurrentEditor());
  EXPECT_EQ(1, editor->RefCount());
  // This gives up the last reference, so editor must not be used afterwards.
  NUVFrmEditor::SetCurrentEditor(nullptr);
}

}  // namespace
