// NUVInterfaceVar: a typed smart pointer made from an object through
// __CastTo; it holds the interface referenced, or null when it is absent.
#include <gtest/gtest.h>

#include <utility>

#include "NUVBaseUnknown_var.h"
#include "NUVInterfaceVar.h"
#include "NUVTestObject.h"

namespace {

// Checks when the smart pointer holds an interface and how many references it takes. One test
// identifier belongs to an interface NUVTestGreeter answers for in QueryInterface; the other
// belongs to one that no object here offers. The fixture makes a greeter and a plain object, each
// with its creator's reference, so counts start at 1 and each pointer that holds the object adds
// one. Copies, moves and assignments are judged by that count.
const IID IID_NUVITestGreeter = {0x4e5556ff, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x10}};
const IID IID_NUVITestAbsent = {0x4e5556ff, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x11}};

class NUVITestGreeter : public NUVBaseUnknown {
 public:
  // The identifier hangs on the type, so a template can ask for it without having an object.
  static const IID& ClassIID() { return IID_NUVITestGreeter; }
  virtual int Greet() const = 0;
};

class NUVITestAbsent : public NUVBaseUnknown {
 public:
  static const IID& ClassIID() { return IID_NUVITestAbsent; }
};

// An object that offers NUVITestGreeter itself.
class NUVTestGreeter : public NUVITestGreeter {
 public:
  using NUVBaseUnknown::QueryInterface;
  // The pointer is stored as a NUVBaseUnknown*, so a caller must read the void* back as that type
  // before casting down to the interface. The reference added here belongs to the caller. A null
  // oPPV or another identifier goes to the base class.
  HRESULT QueryInterface(REFIID iIID, void** oPPV) override {
    if (oPPV && iIID == IID_NUVITestGreeter) {
      *oPPV = static_cast<NUVBaseUnknown*>(static_cast<NUVITestGreeter*>(this));
      AddRef();
      return S_OK;
    }
    return NUVBaseUnknown::QueryInterface(iIID, oPPV);
  }
  int Greet() const override { return 42; }
};

typedef NUVInterfaceVar<NUVITestGreeter> NUVITestGreeter_var;
typedef NUVInterfaceVar<NUVITestAbsent> NUVITestAbsent_var;

class NUVInterfaceVarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _Greeter = new NUVTestGreeter;
    _Plain = new NUVTestObject;
    ASSERT_NE(_Greeter, nullptr);
    ASSERT_NE(_Plain, nullptr);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so either pointer may still be
    // null.
    if (_Greeter) _Greeter->Release();
    if (_Plain) _Plain->Release();
  }

  NUVTestGreeter* _Greeter = nullptr;  // holds the creator's reference
  NUVTestObject* _Plain = nullptr;     // holds the creator's reference
};

TEST_F(NUVInterfaceVarTest, MadeFromAnObjectOfferingTheInterface_HoldsItReferenced) {
  {
    NUVITestGreeter_var greeter(_Greeter);
    // The not operator gives an int: 0 when an interface is held, 1 when the pointer is null.
    ASSERT_EQ(!greeter, 0);
    EXPECT_EQ(greeter.Get(), static_cast<NUVITestGreeter*>(_Greeter));
    EXPECT_EQ(greeter->Greet(), 42);
    EXPECT_EQ(_Greeter->RefCount(), 2);
    EXPECT_EQ(NUVITestGreeter_var::equal_to(greeter, _Greeter), 1);
  }
  // The pointer's destructor has given its reference back, leaving the creator's.
  EXPECT_EQ(_Greeter->RefCount(), 1);
}

TEST_F(NUVInterfaceVarTest, MadeFromAnObjectLackingTheInterface_IsNull) {
  NUVITestGreeter_var fromPlain(_Plain);
  NUVITestAbsent_var fromGreeter(_Greeter);
  EXPECT_EQ(!fromPlain, 1);
  EXPECT_EQ(!fromGreeter, 1);
  EXPECT_EQ(NUVITestAbsent_var::equal_to(fromGreeter, nullptr), 1);
  EXPECT_EQ(_Plain->RefCount(), 1);
  EXPECT_EQ(_Greeter->RefCount(), 1);
}

TEST_F(NUVInterfaceVarTest, MadeFromNull_IsNull) {
  // The cast gives the null a type, so that construction from an object pointer is what gets
  // tested.
  NUVITestGreeter_var fromPointer(static_cast<const NUVBaseUnknown*>(nullptr));
  // With parentheses in place of the braces this line would declare a function.
  NUVITestGreeter_var fromVar{NUVBaseUnknown_var()};
  EXPECT_EQ(!fromPointer, 1);
  EXPECT_EQ(!fromVar, 1);
  EXPECT_EQ(NUVITestGreeter_var::__CastTo(nullptr), nullptr);
}

TEST_F(NUVInterfaceVarTest, MadeFromASmartPointer_AsksItsObject) {
  NUVBaseUnknown_var object(_Greeter);
  NUVITestGreeter_var greeter(object);
  EXPECT_EQ(greeter.Get(), static_cast<NUVITestGreeter*>(_Greeter));
  // The three references are the creator's, the one in object and the one in greeter.
  EXPECT_EQ(_Greeter->RefCount(), 3);
}

TEST_F(NUVInterfaceVarTest, CastTo_GivesOneReferenceToTheCaller) {
  NUVITestGreeter* greeter = NUVITestGreeter_var::__CastTo(_Greeter);
  ASSERT_NE(greeter, nullptr);
  EXPECT_EQ(_Greeter->RefCount(), 2);
  // __CastTo returns a raw pointer, so its reference must be released by hand. A null result
  // leaves nothing to release.
  greeter->Release();
  EXPECT_EQ(NUVITestGreeter_var::__CastTo(_Plain), nullptr);
  EXPECT_EQ(_Plain->RefCount(), 1);
}

TEST_F(NUVInterfaceVarTest, CopyMoveAndAssignment_FollowTheReferenceRules) {
  NUVITestGreeter_var first(_Greeter);
  NUVITestGreeter_var copy(first);
  EXPECT_EQ(_Greeter->RefCount(), 3);
  // A move hands the reference over: the count stays at 3 for the creator, first and moved, and
  // copy is left null.
  NUVITestGreeter_var moved(std::move(copy));
  EXPECT_EQ(_Greeter->RefCount(), 3);
  EXPECT_EQ(!copy, 1);  // NOLINT(bugprone-use-after-move)

  NUVITestGreeter_var empty;
  // Assigning a null pointer releases what moved held, from 3 to 2.
  moved = empty;
  EXPECT_EQ(_Greeter->RefCount(), 2);
  NUVITestGreeter_var& alias = first;
  first = alias;
  EXPECT_EQ(_Greeter->RefCount(), 2);
  // Moving a pointer onto itself must not empty it: the next step still takes the object out of
  // first.
  first = std::move(alias);
  EXPECT_EQ(_Greeter->RefCount(), 2);
  empty = std::move(first);
  EXPECT_EQ(_Greeter->RefCount(), 2);
  EXPECT_EQ(!first, 1);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(empty.Get(), static_cast<NUVITestGreeter*>(_Greeter));
}

using NUVInterfaceVarDeathTest = NUVInterfaceVarTest;

TEST_F(NUVInterfaceVarDeathTest, ArrowOnNull_StopsTheProcess) {
  NUVITestGreeter_var greeter(_Plain);
  // The plain object lacks the interface, so greeter is null. EXPECT_DEATH runs the call in a
  // child process and looks for the message in its error output, so the test itself goes on.
  EXPECT_DEATH(greeter->Greet(), "null smart pointer");
}

}  // namespace
