// Tests of the dialog tree: identity of a dialog, its children in order, and
// what happens to the tree when either end is destroyed or copied.
#include <gtest/gtest.h>

#include <vector>

#include "NUVAllocationHook.h"
#include "NUVDialog.h"

namespace {

// The children of iParent, in order, as a vector (borrowed pointers).
std::vector<NUVDialog*> ChildrenOf(const NUVDialog& iParent) {
  // Comparing these vectors checks number, order and identity of the children in one step, because
  // the elements are compared as addresses and not by identifier.
  std::vector<NUVDialog*> children;
  for (int i = 0; i < iParent.GetChildCount(); ++i) children.push_back(iParent.GetChild(i));
  return children;
}

TEST(NUVDialogIdentity, KeepsParentIdentifierAndStyleAsGiven) {
  // The style has its highest and its lowest bit set, so a style cut to 32 bits anywhere on the
  // way would come back as 1 and fail the check below.
  NUVDialog window(nullptr, "LinksWindow", 0x8000000000000001ull);
  NUVDialog frame(&window, "LinksFrame");

  EXPECT_EQ(window.GetParent(), nullptr);
  EXPECT_EQ(window.GetIdentifier(), NUVString("LinksWindow"));
  EXPECT_EQ(window.GetStyle(), 0x8000000000000001ull);
  EXPECT_EQ(frame.GetParent(), &window);
  EXPECT_EQ(frame.GetStyle(), 0u);
}

TEST(NUVDialogIdentity, TitleIsEmptyUntilSet) {
  NUVDialog window(nullptr, "LinksWindow");
  EXPECT_TRUE(window.GetTitle().IsNull());

  window.SetTitle("Links of Engine.product");
  EXPECT_EQ(window.GetTitle(), NUVUnicodeString("Links of Engine.product"));
}

class NUVDialogTree : public ::testing::Test {
 protected:
  // As a member of the fixture, the window is made before the test body runs and destroyed after
  // its locals, so children on the stack go before their parent.
  NUVDialog _Window{nullptr, "Window"};
};

TEST_F(NUVDialogTree, ChildrenAreListedInTheOrderTheyWereMade) {
  NUVDialog first(&_Window, "First");
  NUVDialog second(&_Window, "Second");
  // Made between the second and the third child of the window, so a child registered with the
  // wrong level would show in both lists.
  NUVDialog grandchild(&first, "Grandchild");
  NUVDialog third(&_Window, "Third");

  EXPECT_EQ(ChildrenOf(_Window), (std::vector<NUVDialog*>{&first, &second, &third}));
  EXPECT_EQ(ChildrenOf(first), (std::vector<NUVDialog*>{&grandchild}));
  EXPECT_EQ(grandchild.GetChildCount(), 0);
}

TEST_F(NUVDialogTree, GetChildOutsideTheChildrenIsNull) {
  NUVDialog only(&_Window, "Only");
  // With one child the only valid index is 0, so -1 and 1 are the nearest values outside the range
  // on either side.
  EXPECT_EQ(_Window.GetChild(-1), nullptr);
  EXPECT_EQ(_Window.GetChild(1), nullptr);
  EXPECT_EQ(only.GetChild(0), nullptr);
}

TEST_F(NUVDialogTree, FindChildGivesTheFirstDirectChildWithThatIdentifier) {
  NUVDialog frame(&_Window, "Frame");
  // Made before the two direct children of the same identifier: a search that went down into the
  // frame would meet this one first.
  NUVDialog nested(&frame, "Combo");
  NUVDialog first(&_Window, "Combo");
  NUVDialog second(&_Window, "Combo");

  EXPECT_EQ(_Window.FindChild("Combo"), &first);
  EXPECT_EQ(_Window.FindChild("Frame"), &frame);
  EXPECT_EQ(frame.FindChild("Combo"), &nested);
  EXPECT_EQ(_Window.FindChild("Missing"), nullptr);
  EXPECT_EQ(_Window.FindChild(""), nullptr);
}

TEST_F(NUVDialogTree, AChildLeavesItsParentWhenDestroyed) {
  NUVDialog first(&_Window, "First");
  NUVDialog third(&_Window, "Third");
  {
    // The inner block ends this child's life while the window and both siblings live on: the count
    // goes from 3 back to 2, and the others keep their order.
    NUVDialog middle(&_Window, "Middle");
    EXPECT_EQ(_Window.GetChildCount(), 3);
  }
  EXPECT_EQ(ChildrenOf(_Window), (std::vector<NUVDialog*>{&first, &third}));
}

TEST_F(NUVDialogTree, AReleasedChildLeavesItsParent) {
  auto* child = new NUVDialog(&_Window, "Child");  // one reference, released below
  // A failed allocation gives null here instead of an exception, so the test must stop before it
  // calls Release through the pointer.
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(_Window.GetChild(0), child);

  child->Release();
  EXPECT_EQ(_Window.GetChildCount(), 0);
}

TEST_F(NUVDialogTree, AFailedAllocationAddsNoChild) {
  // With a null result from operator new the constructor is not run, so the child never reaches
  // the point where it would join the window.
  NUVAllocationHook::FailAt(1);
  NUVDialog* child = new NUVDialog(&_Window, "Child");  // null: nothing to release
  NUVAllocationHook::Reset();

  EXPECT_EQ(child, nullptr);
  EXPECT_EQ(_Window.GetChildCount(), 0);
}

TEST(NUVDialogOrphans, ChildrenOfADestroyedParentHaveNoParent) {
  auto* parent = new NUVDialog(nullptr, "Parent");  // one reference, released below
  ASSERT_NE(parent, nullptr);
  NUVDialog first(parent, "First");
  NUVDialog second(parent, "Second");
  NUVDialog grandchild(&first, "Grandchild");

  // This drops the only reference and destroys the parent while its children on the stack still
  // live, an order that plain scoping would not give.
  parent->Release();

  EXPECT_EQ(first.GetParent(), nullptr);
  EXPECT_EQ(second.GetParent(), nullptr);
  EXPECT_EQ(grandchild.GetParent(), &first);
  EXPECT_EQ(first.GetChild(0), &grandchild);
  // The orphans are destroyed last, at the end of the scope: they must not
  // reach for the parent that is gone (the sanitizer build would tell).
}

TEST_F(NUVDialogTree, ACopyIsANewSiblingWithTheSameIdentifierStyleAndTitle) {
  NUVDialog original(&_Window, "Combo", 6);
  original.SetTitle("Status");
  NUVDialog after(&_Window, "After");
  NUVDialog child(&original, "Child");

  // The copy joins the parent at the end of its children, after the dialog made in between, and
  // not next to its original.
  NUVDialog copy(original);

  EXPECT_EQ(copy.GetParent(), &_Window);
  EXPECT_EQ(ChildrenOf(_Window), (std::vector<NUVDialog*>{&original, &after, &copy}));
  EXPECT_EQ(copy.GetIdentifier(), NUVString("Combo"));
  EXPECT_EQ(copy.GetStyle(), 6u);
  EXPECT_EQ(copy.GetTitle(), NUVUnicodeString("Status"));
  EXPECT_EQ(copy.GetChildCount(), 0);  // children stay with the original
  EXPECT_EQ(original.GetChildCount(), 1);
}

TEST(NUVDialogCopy, ACopyOfAWindowIsAWindowOfItsOwn) {
  NUVDialog window(nullptr, "Window");
  NUVDialog copy(window);
  EXPECT_EQ(copy.GetParent(), nullptr);
  EXPECT_EQ(window.GetChildCount(), 0);
}

TEST_F(NUVDialogTree, AssignmentCopiesTheTitleOnly) {
  NUVDialog frame(&_Window, "Frame");
  NUVDialog source(&frame, "Source", 3);
  source.SetTitle("Status");
  NUVDialog target(&_Window, "Target", 5);

  // The two dialogs have different parents, styles and identifiers, so anything taken over besides
  // the title would show in one of the checks below.
  target = source;

  EXPECT_EQ(target.GetTitle(), NUVUnicodeString("Status"));
  EXPECT_EQ(target.GetParent(), &_Window);
  EXPECT_EQ(target.GetIdentifier(), NUVString("Target"));
  EXPECT_EQ(target.GetStyle(), 5u);
  EXPECT_EQ(ChildrenOf(frame), (std::vector<NUVDialog*>{&source}));
  EXPECT_EQ(ChildrenOf(_Window), (std::vector<NUVDialog*>{&frame, &target}));
}

}  // namespace
