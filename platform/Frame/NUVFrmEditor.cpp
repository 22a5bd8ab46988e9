// The editor and the frame's record of the current editor.
#include "NUVFrmEditor.h"

#include "NUVCSO.h"
#include "NUVHSO.h"

namespace {
NUVFrmEditor* gCurrentEditor = nullptr;  // holds one reference when not null

// Stores iNew in ioHeld: a reference to the new object first, then the old
// one's released, so that storing the object already held keeps it alive.
template <class T>
void Replace(T*& ioHeld, T* iNew) {
  if (iNew) iNew->AddRef();
  T* old = ioHeld;
  ioHeld = iNew;
  if (old) old->Release();
}
}  // namespace

NUVFrmEditor::NUVFrmEditor() : _CSO(nullptr), _HSO(nullptr) {}

NUVFrmEditor::~NUVFrmEditor() {
  Replace(_CSO, static_cast<NUVCSO*>(nullptr));
  Replace(_HSO, static_cast<NUVHSO*>(nullptr));
}

NUVFrmEditor* NUVFrmEditor::GetCurrentEditor() {
  return gCurrentEditor;
}

void NUVFrmEditor::SetCurrentEditor(NUVFrmEditor* iEditor) {
  Replace(gCurrentEditor, iEditor);
}

NUVCSO* NUVFrmEditor::GetCSO() const {
  return _CSO;
}

NUVHSO* NUVFrmEditor::GetHSO() const {
  return _HSO;
}

void NUVFrmEditor::SetCSO(NUVCSO* iSet) {
  Replace(_CSO, iSet);
}

void NUVFrmEditor::SetHSO(NUVHSO* iSet) {
  Replace(_HSO, iSet);
}
