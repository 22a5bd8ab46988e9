// The path element and the identity of the two path interfaces.
#include <gtest/gtest.h>

#include "NUVIBuildPath.h"
#include "NUVIPathAccess.h"
#include "NUVMetaClass.h"
#include "NUVPathElement.h"

namespace {

TEST(PathElement, AddChildElement_HoldsObjectsFromRootToLeaf) {
  NUVBaseUnknown* root = new NUVBaseUnknown;
  NUVBaseUnknown* leaf = new NUVBaseUnknown;
  NUVPathElement* path = new NUVPathElement;
  EXPECT_EQ(0, path->GetSize());

  // The path takes its own reference on each object added, so root's count goes from 1 to 2 while
  // the test keeps the creator's reference.
  path->AddChildElement(root);
  path->AddChildElement(nullptr);  // no place on a path
  path->AddChildElement(leaf);
  ASSERT_EQ(2, path->GetSize());
  // Positions count from 1, and the null left no gap: leaf was the third object offered but sits
  // at 2.
  EXPECT_EQ(root, path->GetItem(1));
  EXPECT_EQ(leaf, path->GetItem(2));
  EXPECT_EQ(2, root->RefCount());

  // This drops the path's only reference. Its destruction gives back one reference on each object,
  // which leaves the test's own for the last two releases.
  path->Release();
  EXPECT_EQ(1, root->RefCount());
  EXPECT_EQ(1, leaf->RefCount());
  root->Release();
  leaf->Release();
}

TEST(PathElement, AnswersAsItsOwnClass) {
  NUVPathElement* path = new NUVPathElement;
  EXPECT_STREQ("NUVPathElement", path->IsA());
  EXPECT_NE(0, path->IsAKindOf("NUVPathElement"));
  EXPECT_NE(0, path->IsAKindOf("NUVBaseUnknown"));
  path->Release();
}

TEST(PathInterfaces, HaveDistinctIdentifiersAndMetaObjects) {
  EXPECT_TRUE(NUVIBuildPath::ClassIID() == IID_NUVIBuildPath);
  EXPECT_TRUE(NUVIPathAccess::ClassIID() == IID_NUVIPathAccess);
  // Identifiers are what tell interfaces apart, so neither may equal the other or that of the base
  // class.
  EXPECT_FALSE(IID_NUVIBuildPath == IID_NUVIPathAccess);
  EXPECT_FALSE(IID_NUVIBuildPath == IID_NUVBaseUnknown);
  EXPECT_FALSE(IID_NUVIPathAccess == IID_NUVBaseUnknown);

  EXPECT_STREQ("NUVIBuildPath", NUVIBuildPath::MetaObject()->ClassName());
  EXPECT_TRUE(NUVIBuildPath::MetaObject()->ClassId() == IID_NUVIBuildPath);
  EXPECT_STREQ("NUVIPathAccess", NUVIPathAccess::MetaObject()->ClassName());
  EXPECT_TRUE(NUVIPathAccess::MetaObject()->ClassId() == IID_NUVIPathAccess);
  EXPECT_NE(0, NUVIBuildPath::MetaObject()->IsAKindOf("NUVBaseUnknown"));
}

}  // namespace
