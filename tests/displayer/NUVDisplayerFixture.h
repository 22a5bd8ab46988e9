// NUVDisplayerFixture: the world a displayer test runs in: a small model
// (root, product, part, element) and a current editor with both of its sets.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "NUVListValNUVBaseUnknown_var.h"
#include "NUVTestModelObject.h"

class NUVCSO;
class NUVFrmEditor;
class NUVHSO;
class NUVPathElement;
class NUVSetOfObjects;

class NUVDisplayerFixture : public ::testing::Test {
 protected:
  // A null context path, typed so that the path overload of Highlight is chosen.
  static constexpr const NUVPathElement* kNoPath = nullptr;

  void SetUp() override;
  // Makes no editor current, so that the frame lets the editor go.
  void TearDown() override;

  // The objects that the Make functions give are borrowed: the fixture holds
  // one reference to each until the test ends.
  NUVTestModelObject* MakeObject(const char* iName, NUVTestModelObject* iParent);
  // A path through iObjects, root first.
  NUVPathElement* MakePath(std::initializer_list<NUVTestModelObject*> iObjects);
  // An editor with the sets asked for; not made current.
  NUVFrmEditor* MakeEditor(int iWithCSO, int iWithHSO);

  // What iSet holds, in order (borrowed pointers); empty for a null set.
  static std::vector<NUVBaseUnknown*> Held(const NUVSetOfObjects* iSet);
  // The names of the objects on a path, "Root/Product/Element"; "" for null.
  static std::string Describe(const NUVBaseUnknown* iPath);

  NUVTestModelObject* _Root = nullptr;
  NUVTestModelObject* _Product = nullptr;
  NUVTestModelObject* _Part = nullptr;
  NUVTestModelObject* _Element = nullptr;
  NUVFrmEditor* _Editor = nullptr;  // current from SetUp on
  NUVCSO* _CSO = nullptr;           // _Editor's
  NUVHSO* _HSO = nullptr;           // _Editor's

 private:
  NUVListValNUVBaseUnknown_var _Kept;  // one reference per object made
};
