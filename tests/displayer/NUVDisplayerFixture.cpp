// The displayer tests' model and editor.
#include "NUVDisplayerFixture.h"

#include "NUVCSO.h"
#include "NUVFrmEditor.h"
#include "NUVHSO.h"
#include "NUVPathElement.h"

void NUVDisplayerFixture::SetUp() {
  // Each object is given its parent, so the chain is made from the root down. A path built without
  // a context follows it: for _Element that is Root/Product/Part/Element.
  _Root = MakeObject("Root", nullptr);
  _Product = MakeObject("Product", _Root);
  _Part = MakeObject("Part", _Product);
  _Element = MakeObject("Element", _Part);
  _Editor = MakeEditor(1, 1);
  _CSO = _Editor->GetCSO();
  _HSO = _Editor->GetHSO();
  NUVFrmEditor::SetCurrentEditor(_Editor);
}

// Runs before the fixture's members are destroyed, so the editor is no longer current when _Kept
// drops its reference.
void NUVDisplayerFixture::TearDown() {
  NUVFrmEditor::SetCurrentEditor(nullptr);
}

NUVTestModelObject* NUVDisplayerFixture::MakeObject(const char* iName,
                                                    NUVTestModelObject* iParent) {
  NUVTestModelObject* object = new NUVTestModelObject(iName, iParent);
  // _Kept takes its reference before the creator's is released, so the count goes 1, 2, 1.
  // Released first, the object would be destroyed and the returned pointer would dangle.
  _Kept.Append(NUVBaseUnknown_var(object));
  object->Release();
  return object;
}

NUVPathElement* NUVDisplayerFixture::MakePath(std::initializer_list<NUVTestModelObject*> iObjects) {
  NUVPathElement* path = new NUVPathElement;
  for (NUVTestModelObject* object : iObjects) path->AddChildElement(object);
  _Kept.Append(NUVBaseUnknown_var(path));
  path->Release();
  return path;
}

NUVFrmEditor* NUVDisplayerFixture::MakeEditor(int iWithCSO, int iWithHSO) {
  NUVFrmEditor* editor = new NUVFrmEditor;
  if (iWithCSO) {
    NUVCSO* set = new NUVCSO;
    editor->SetCSO(set);
    // The creator's reference goes once the editor has the set.
    set->Release();
  }
  if (iWithHSO) {
    NUVHSO* set = new NUVHSO;
    editor->SetHSO(set);
    set->Release();
  }
  _Kept.Append(NUVBaseUnknown_var(editor));
  editor->Release();
  return editor;
}

std::vector<NUVBaseUnknown*> NUVDisplayerFixture::Held(const NUVSetOfObjects* iSet) {
  std::vector<NUVBaseUnknown*> held;
  if (!iSet) return held;
  // Positions in a set count from 1 to GetSize() inclusive.
  for (int i = 1; i <= iSet->GetSize(); ++i) held.push_back(iSet->GetElement(i));
  return held;
}

std::string NUVDisplayerFixture::Describe(const NUVBaseUnknown* iPath) {
  const NUVPathElement* path = dynamic_cast<const NUVPathElement*>(iPath);
  if (!path) return "";
  std::string names;
  for (int i = 1; i <= path->GetSize(); ++i) {
    const NUVTestModelObject* object = dynamic_cast<const NUVTestModelObject*>(path->GetItem(i));
    if (!names.empty()) names += "/";
    // An item that is null or no NUVTestModelObject shows as "?", so its place in the path stays
    // visible.
    names += object ? object->Name() : "?";
  }
  return names;
}
