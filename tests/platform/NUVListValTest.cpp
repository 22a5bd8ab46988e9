// NUVListVal and its three named lists: 1-based access, insertion, search,
// emptying, deep copies, and the stop on an out-of-range position.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <utility>

#include <vector>

#include "NUVCaseName.h"
#include "NUVListValNUVBaseUnknown_var.h"
#include "NUVListValNUVString.h"
#include "NUVListValNUVUnicodeString.h"
#include "NUVTestObject.h"
#include "NUVTestObjectPair.h"

namespace {

typedef NUVListVal<int> IntList;

// Element k + 1 of the result is iValues[k], because each Append adds at the end; an empty vector
// gives an empty list. The list is returned by value, so the out-of-range tests can index the
// temporary directly.
IntList ListOf(const std::vector<int>& iValues) {
  IntList list;
  for (int value : iValues) list.Append(value);
  return list;
}

// Reads each element back through the list's const index. The loop runs from 1 up to and including
// Size(), so an empty list never enters it; starting at 0 would hit the stop for an out-of-range
// position.
std::vector<int> ValuesOf(const IntList& iList) {
  std::vector<int> values;
  for (int i = 1; i <= iList.Size(); ++i) values.push_back(iList[i]);
  return values;
}

TEST(NUVListVal, Elements_AreNumberedFromOne) {
  IntList list = ListOf({10, 20, 30});
  EXPECT_EQ(list.Size(), 3);
  EXPECT_EQ(list[1], 10);
  EXPECT_EQ(list[3], 30);
  list[2] = 99;  // the element itself
  EXPECT_EQ(ValuesOf(list), (std::vector<int>{10, 99, 30}));
}

TEST(NUVListVal, NewList_IsEmpty) {
  // The list is const, so this also requires Size and Locate to be callable on a list that cannot
  // be changed.
  const NUVListValNUVUnicodeString list;
  EXPECT_EQ(list.Size(), 0);
  // 0 is the answer for "not found". It cannot be mistaken for a position, since positions begin
  // at 1.
  EXPECT_EQ(list.Locate(NUVUnicodeString(), 1), 0);
}

struct InsertCase {
  const char* name;
  int position;
  std::vector<int> expected;
  // GoogleTest finds this overload by argument-dependent lookup and prints the case by its name
  // instead of dumping the bytes of the struct.
  friend void PrintTo(const InsertCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVListValInsertAt : public ::testing::TestWithParam<InsertCase> {};

// Each case starts from a fresh {1, 2, 3}. Position 2 pushes 2 and 3 on to positions 3 and 4,
// giving {1, 9, 2, 3}. Position 4, which is Size() + 1, is the highest one accepted and amounts to
// an append; one further belongs to the death tests below.
TEST_P(NUVListValInsertAt, InsertAt_MakesTheValueThatElement) {
  IntList list = ListOf({1, 2, 3});
  list.InsertAt(GetParam().position, 9);
  EXPECT_EQ(ValuesOf(list), GetParam().expected);
  EXPECT_EQ(list[GetParam().position], 9);
}

INSTANTIATE_TEST_SUITE_P(Positions, NUVListValInsertAt,
                         ::testing::Values(InsertCase{"First", 1, {9, 1, 2, 3}},
                                           InsertCase{"Second", 2, {1, 9, 2, 3}},
                                           InsertCase{"Last", 3, {1, 2, 9, 3}},
                                           InsertCase{"PastTheEndAppends", 4, {1, 2, 3, 9}}),
                         NUVCaseName());

TEST(NUVListVal, InsertAt_IntoAnEmptyList_AtOne) {
  IntList list;
  // For an empty list Size() + 1 is 1, so this is the one position that can be inserted at.
  list.InsertAt(1, 5);
  EXPECT_EQ(ValuesOf(list), (std::vector<int>{5}));
}

TEST(NUVListVal, InsertAt_OfOneOfItsOwnElements_InsertsItsValue) {
  NUVListValNUVUnicodeString list;
  list.Append("a");
  list.Append("b");
  // The argument is an element of the very list being changed, so its value has to be taken before
  // the elements shift or their storage is replaced. The list goes from a, b to b, a, b here, and
  // the Append of list[1] below makes it b, a, b, b.
  list.InsertAt(1, list[2]);
  list.Append(list[1]);
  ASSERT_EQ(list.Size(), 4);
  EXPECT_EQ(list[1], "b");
  EXPECT_EQ(list[2], "a");
  EXPECT_EQ(list[4], "b");
}

TEST(NUVListVal, RemovePosition_ClosesTheGap) {
  IntList list = ListOf({1, 2, 3});
  // The 3 moves down from position 3 to position 2, so positions stay consecutive and code that
  // removes while looping must allow for the shift.
  list.RemovePosition(2);
  EXPECT_EQ(ValuesOf(list), (std::vector<int>{1, 3}));
}

struct LocateCase {
  const char* name;
  int value;
  // The first position looked at, itself included in the search.
  int from;
  // The 1-based position found, or 0 for none.
  int expected;
  friend void PrintTo(const LocateCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVListValLocate : public ::testing::TestWithParam<LocateCase> {};

// In {5, 7, 5, 9} the value 5 is at positions 1 and 3. A start of 1 gives 1, a start of 2 passes
// the first one and gives 3, and a start of 4 leaves only the 9 and gives 0.
TEST_P(NUVListValLocate, Locate_GivesTheFirstEqualPositionFromTheStart) {
  const IntList list = ListOf({5, 7, 5, 9});
  EXPECT_EQ(list.Locate(GetParam().value, GetParam().from), GetParam().expected);
}

// Unlike an index, the start is not held to the range of the list: 0 searches from the first
// element, and 99 finds nothing and gives 0. Neither stops the process.
INSTANTIATE_TEST_SUITE_P(
    Cases, NUVListValLocate,
    ::testing::Values(LocateCase{"FirstOfTwo", 5, 1, 1}, LocateCase{"SecondOfTwo", 5, 2, 3},
                      LocateCase{"NoneAfterTheStart", 5, 4, 0}, LocateCase{"Last", 9, 1, 4},
                      LocateCase{"StartingOnIt", 9, 4, 4}, LocateCase{"Absent", 8, 1, 0},
                      LocateCase{"StartBelowOne", 5, 0, 1},
                      LocateCase{"StartPastTheEnd", 5, 99, 0}),
    NUVCaseName());

// Equality is by whole text and by case: "part" passes over "Part" and is found at 3, and "Parts"
// does not match on its first four letters. An empty text is an ordinary element, equal to a
// default-constructed string, so it is found at 2.
TEST(NUVListVal, TextList_LocatesByExactEquality) {
  NUVListValNUVUnicodeString list;
  list.Append("Part");
  list.Append("");
  list.Append("part");
  EXPECT_EQ(list.Locate("part", 1), 3);
  EXPECT_EQ(list.Locate(NUVUnicodeString(), 1), 2);
  EXPECT_EQ(list.Locate("Parts", 1), 0);
}

TEST(NUVListVal, NarrowTextList_AppendsAndLocates) {
  NUVListValNUVString list;
  list.Append("MultiList");
  list.Append("Combo");
  EXPECT_EQ(list.Size(), 2);
  EXPECT_EQ(list.Locate("Combo", 1), 2);
  // Compares the characters; EXPECT_EQ on two char pointers would compare their addresses.
  EXPECT_STREQ(list[1].CastToCharPtr(), "MultiList");
}

class NUVListValObjects : public NUVTestObjectPair {};

// The fixture's own variable accounts for one reference to each object. The two entries of _A
// bring its count to 3, and the single entry of _B brings that to 2. The counts are read after
// InsertAt has moved both _A entries up, so the move may neither add nor lose a reference.
TEST_F(NUVListValObjects, EachEntry_HoldsAReferenceOfItsOwn) {
  NUVListValNUVBaseUnknown_var list;
  list.Append(_A);
  list.Append(_A);
  list.InsertAt(1, _B);
  EXPECT_EQ(_A->RefCount(), 3);
  EXPECT_EQ(_B->RefCount(), 2);
  EXPECT_EQ(list[1], _B);
}

// A null variable takes up a position like any other entry. It is counted by Size, found by Locate
// at 2, and passed over without harm when the search for _B goes on to 3. The last search starts
// behind the only _A and therefore gives 0.
TEST_F(NUVListValObjects, NullEntries_CountAndCanBeLocated) {
  NUVListValNUVBaseUnknown_var list;
  list.Append(_A);
  list.Append(NUVBaseUnknown_var());
  list.Append(_B);
  EXPECT_EQ(list.Size(), 3);
  EXPECT_EQ(!list[2], 1);
  EXPECT_EQ(list.Locate(NUVBaseUnknown_var(), 1), 2);
  EXPECT_EQ(list.Locate(_B, 1), 3);
  EXPECT_EQ(list.Locate(_A, 2), 0);
}

TEST_F(NUVListValObjects, RemoveAll_ReleasesEveryReference) {
  NUVListValNUVBaseUnknown_var list;
  list.Append(_A);
  list.Append(_A);
  list.Append(_B);
  // Both values of the argument must release the entries and leave the list usable. The Append at
  // the end of the first pass gives the second pass something to release; the entry added by the
  // last pass is released by the list's own destructor.
  for (int memory : {1, 0}) {
    list.RemoveAll(memory);
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(_A->RefCount(), 1);
    EXPECT_EQ(_B->RefCount(), 1);
    list.Append(_A);
  }
}

TEST_F(NUVListValObjects, RemoveAll_DestroysObjectsThatOnlyTheListHeld) {
  NUVListValNUVBaseUnknown_var list;
  list.Append(NUVTestObject::Make(1));
  list.Append(NUVTestObject::Make(2));
  // Read after the appends, so the fixture's objects are in both counts and cancel out. The drop
  // of 2 is then just the two objects whose last references were the list's.
  const long live = NUVBaseUnknown::LiveObjectCount();
  list.RemoveAll(1);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live - 2);
}

TEST_F(NUVListValObjects, Copy_HoldsItsOwnReferencesAndEntries) {
  NUVListValNUVBaseUnknown_var list;
  list.Append(_A);
  {
    NUVListValNUVBaseUnknown_var copy(list);
    // One reference each for the fixture, list and copy.
    EXPECT_EQ(_A->RefCount(), 3);
    // Overwriting the entry releases the copy's reference to _A, which takes the count from 3 back
    // to 2. That is why the assignment to assigned below brings it to 3 again and not to 4.
    copy[1] = _B;
    copy.Append(_B);
    EXPECT_EQ(list.Size(), 1);
    EXPECT_EQ(list[1], _A);

    NUVListValNUVBaseUnknown_var assigned;
    assigned = list;
    EXPECT_EQ(_A->RefCount(), 3);
    // The lists are compared by their entries: assigned and list both hold just _A, while copy by
    // now holds _B twice.
    EXPECT_TRUE(assigned == list);
    EXPECT_TRUE(assigned != copy);
  }
  // Both copies ended with the block, leaving the fixture's reference and the list's. _B has only
  // the fixture's left.
  EXPECT_EQ(_A->RefCount(), 2);
  EXPECT_EQ(_B->RefCount(), 1);
}

TEST(NUVListVal, TextListCopy_IsIndependentOfTheOriginal) {
  NUVListValNUVUnicodeString list;
  list.Append("one");
  NUVListValNUVUnicodeString copy = list;
  copy[1] = "changed";
  copy.Append("two");
  EXPECT_EQ(list.Size(), 1);
  EXPECT_EQ(list[1], "one");
  // Assignment replaces the old contents instead of adding to them, so the size becomes 2 and not
  // 3.
  list = copy;
  EXPECT_EQ(list.Size(), 2);
  EXPECT_EQ(list[1], "changed");
}

// --- positions outside the list ---

typedef void (*OutOfRangeAccess)();

struct OutOfRangeCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table below must not capture anything; each
  // builds the list it misuses.
  OutOfRangeAccess access;
  friend void PrintTo(const OutOfRangeCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

// GoogleTest runs suites whose names end in DeathTest before the others, since starting a child
// process is more reliable while few threads exist.
class NUVListValDeathTest : public ::testing::TestWithParam<OutOfRangeCase> {};

// EXPECT_DEATH runs the access in a child process and matches the pattern against its error
// output, so the test program itself goes on. The optional minus sign in the pattern is for the
// IndexNegative case.
TEST_P(NUVListValDeathTest, OutOfRangePosition_StopsTheProcess) {
  // \w, not a bracket expression: GoogleTest's own regular expressions (on
  // Windows) know no brackets.
  EXPECT_DEATH(GetParam().access(),
               "NUVListVal: position outside the list \\(position -?\\w+, size \\w+");
}

// The stop names the position and the size.
TEST(NUVListValPositionDeathTest, TheMessageNamesThePositionAndTheSize) {
  EXPECT_DEATH(ListOf({1, 2})[3] = 5, "position 3, size 2");
  EXPECT_DEATH(IntList()[1] = 5, "position 1, size 0");
  // With one element, InsertAt takes positions 1 and 2, so 3 is the first one refused.
  EXPECT_DEATH(ListOf({1}).InsertAt(3, 5), "position 3, size 1");
}

// Room for more elements than the memory holds leaves the list as it was,
// without an exception; the list still grows.
TEST(NUVListValReserve, MoreThanTheMemoryHolds_ChangesNothing) {
  struct Page {
    // 4096 bytes times INT_MAX is about 8.8 * 10^12 bytes, far beyond ordinary memory, while a
    // single Page is still cheap to append.
    char bytes[4096];
    bool operator==(const Page&) const = default;
  };
  NUVListVal<Page> pages;
  pages.Reserve(INT_MAX);  // 8 TB
  pages.Append(Page{});
  EXPECT_EQ(pages.Size(), 1);
  IntList numbers = ListOf({1, 2});
  // A negative request is ignored as well: the list keeps 1 and 2, and the Append after it still
  // works.
  numbers.Reserve(-1);
  numbers.Append(3);
  EXPECT_EQ(numbers, ListOf({1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(
    Accesses, NUVListValDeathTest,
    ::testing::Values(OutOfRangeCase{"IndexZero",
                                     [] {
                                       ListOf({1, 2})[0] = 5;
                                     }},
                      OutOfRangeCase{"IndexNegative",
                                     [] {
                                       ListOf({1, 2})[-1] = 5;
                                     }},
                      OutOfRangeCase{"IndexPastTheEnd",
                                     [] {
                                       ListOf({1, 2})[3] = 5;
                                     }},
                      OutOfRangeCase{"IndexIntoEmpty", [] { IntList()[1] = 5; }},
                      OutOfRangeCase{"ConstIndexPastTheEnd",
                                     [] {
                                       const IntList list = ListOf({1});
                                       // Only the evaluation of the const index matters; the cast
                                       // states that the result is dropped on purpose.
                                       static_cast<void>(list[2]);
                                     }},
                      OutOfRangeCase{"InsertAtZero", [] { ListOf({1}).InsertAt(0, 5); }},
                      OutOfRangeCase{"InsertAtTwoPastTheEnd", [] { ListOf({1}).InsertAt(3, 5); }},
                      OutOfRangeCase{"RemovePositionZero", [] { ListOf({1}).RemovePosition(0); }},
                      OutOfRangeCase{"RemovePositionPastTheEnd",
                                     [] { ListOf({1}).RemovePosition(2); }},
                      OutOfRangeCase{"VarListPastTheEnd",
                                     [] {
                                       // The same check holds for a list of reference-holding
                                       // variables: with no entries, position 1 is already
                                       // outside.
                                       NUVListValNUVBaseUnknown_var list;
                                       list[1] = NUVBaseUnknown_var();
                                     }}),
    NUVCaseName());

}  // namespace

namespace {

// An object whose destructor runs an action of the test's: host code that
// reads or changes the list that let it go.
class NUVDyingObject : public NUVBaseUnknown {
 public:
  explicit NUVDyingObject(std::function<void()> iOnDestroy) : _OnDestroy(std::move(iOnDestroy)) {}
  ~NUVDyingObject() override {
    // The test for an empty function is needed because calling one throws std::bad_function_call,
    // and an exception leaving a destructor ends the process. The action runs before _OnDestroy
    // and the base part are destroyed, so the function is still whole while it runs.
    if (_OnDestroy) _OnDestroy();
  }

 private:
  std::function<void()> _OnDestroy;
};

struct NUVListRelease {
  const char* name;
  void (*release)(NUVListValNUVBaseUnknown_var& ioList);
  int after;  // the entries the list has once the change is made
};

// Each change is applied to a list of five entries whose first is the dying object.
// RemovePosition(1) leaves 4, both forms of RemoveAll leave 0, the copy assignment leaves the one
// null entry of its source, and the move from an empty list leaves 0.
const NUVListRelease kListReleases[] = {
    {"RemovePosition", [](NUVListValNUVBaseUnknown_var& ioList) { ioList.RemovePosition(1); }, 4},
    {"RemoveAll", [](NUVListValNUVBaseUnknown_var& ioList) { ioList.RemoveAll(1); }, 0},
    {"RemoveAllGivingTheStorageBack",
     [](NUVListValNUVBaseUnknown_var& ioList) { ioList.RemoveAll(0); }, 0},
    {"CopyAssignment",
     [](NUVListValNUVBaseUnknown_var& ioList) {
       NUVListValNUVBaseUnknown_var other;
       other.Append(NUVBaseUnknown_var());
       ioList = other;
     },
     1},
    {"MoveAssignment",
     [](NUVListValNUVBaseUnknown_var& ioList) {
       NUVListValNUVBaseUnknown_var other;
       ioList = std::move(other);
     },
     0},
};

class NUVListValReleaseTest : public ::testing::TestWithParam<NUVListRelease> {};

// The object's destructor finds the list complete after the change (every
// entry readable, its size the final one) and may append to it.
TEST_P(NUVListValReleaseTest, ADestructorThatCallsBack_FindsTheListAfterTheChange) {
  // Taken outside the block, so everything created inside, the dying object and kept included,
  // must be gone when the count is compared at the end.
  const long live = NUVBaseUnknown::LiveObjectCount();
  {
    NUVListValNUVBaseUnknown_var list;
    // No list has this size, so a destructor that never ran fails the comparison below.
    int seen = -1;
    NUVTestObject* kept = new NUVTestObject(7);
    // The action refers to seen, list and kept by reference, so all three must still exist when it
    // runs. It does run in time: the change made through GetParam() destroys the object inside
    // this block.
    NUVDyingObject* dying = new NUVDyingObject([&] {
      seen = list.Size();
      for (int k = 1; k <= list.Size(); ++k) static_cast<void>(list[k].Get());
      list.Append(NUVBaseUnknown_var(kept));  // reallocates while the change is made
    });
    list.Append(NUVBaseUnknown_var(dying));
    // Gives up the reference from creation, so the list's entry is the only one left and the
    // change below runs the destructor. The matching reference of kept is held until the end,
    // because the action still needs that object.
    dying->Release();
    list.Append(NUVBaseUnknown_var(kept));
    for (int n = 0; n < 3; ++n) list.Append(NUVBaseUnknown_var());
    GetParam().release(list);
    EXPECT_EQ(seen, GetParam().after);
    // The destructor's own append comes on top of the final size. For RemovePosition it sees 4
    // entries and the list ends with 5; for RemoveAll it sees 0 and the list ends with 1. The
    // appended entry must be the last one and must survive the rest of the change.
    EXPECT_EQ(list.Size(), GetParam().after + 1);
    EXPECT_EQ(list[list.Size()].Get(), kept);
    // Drops the test's own reference; those held by the list go when the list is destroyed at the
    // end of the block.
    kept->Release();
  }
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
}

INSTANTIATE_TEST_SUITE_P(Changes, NUVListValReleaseTest, ::testing::ValuesIn(kListReleases),
                         NUVCaseName());

}  // namespace
