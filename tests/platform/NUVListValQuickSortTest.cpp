// NUVListVal::QuickSort: a stable merge sort that ends and loses nothing
// whatever its comparison answers, in about n*log2(n) comparisons.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <random>
#include <set>
#include <vector>

#include "NUVCaseName.h"
#include "NUVListValNUVBaseUnknown_var.h"
#include "NUVListValNUVUnicodeString.h"
#include "NUVRawCollint.h"
#include "NUVTestObject.h"

namespace {

// An element that remembers where it started, to see stability.
struct Keyed {
  int key = 0;
  int origin = 0;
  // The origin is compared too, so two equal sequences also agree on the order of elements with
  // equal keys.
  friend bool operator==(const Keyed& iA, const Keyed& iB) {
    return iA.key == iB.key && iA.origin == iB.origin;
  }
};

typedef NUVListVal<Keyed> KeyedList;

// The comparison functions are plain function pointers: what they share with
// the test lives here, reset by the fixture.
long gComparisons = 0;
bool gSawBadArguments = false;
// Shared by the element maker and the random comparisons. Tests seed it before use so that a
// failure can be repeated.
std::mt19937 gRandom;

// Counts the call and checks the addresses, not the keys: a sort has no reason to compare an
// element with itself. The flag stays set until the fixture clears it, so one check at the end of
// a test covers all its sorts.
void Observe(const void* iA, const void* iB) {
  ++gComparisons;
  if (!iA || !iB || iA == iB) gSawBadArguments = true;
}

int ByKey(Keyed* iA, Keyed* iB) {
  Observe(iA, iB);
  return iA->key < iB->key ? -1 : (iA->key > iB->key ? 1 : 0);
}
int RandomAnswer(Keyed* iA, Keyed* iB) {
  Observe(iA, iB);
  // The remainder is 0, 1 or 2, so the answer is -1, 0 or 1. The same pair may get a different
  // answer next time.
  return static_cast<int>(gRandom() % 3) - 1;
}
// Puts the first argument first whichever way round the pair comes, so it contradicts itself when
// the arguments are swapped.
int AlwaysFirst(Keyed* iA, Keyed* iB) {
  Observe(iA, iB);
  return -1;
}
int AlwaysSecond(Keyed* iA, Keyed* iB) {
  Observe(iA, iB);
  return 1;
}
int ExtremeAnswers(Keyed* iA, Keyed* iB) {
  Observe(iA, iB);
  // Only the sign of an answer may matter: INT_MIN has no positive counterpart, so a sort that
  // negated it would overflow. Keys 2 and 3 add up to 5, which is odd, and give INT_MIN.
  return (iA->key + iB->key) % 2 ? INT_MIN : INT_MAX;
}
// Rock, paper, scissors: a cycle, no order exists.
int Cyclic(Keyed* iA, Keyed* iB) {
  Observe(iA, iB);
  const int a = iA->key % 3;
  const int b = iB->key % 3;
  if (a == b) return 0;
  // 0 goes before 1, 1 before 2, and 2 before 0: for a = 2 and b = 0, (2 + 1) % 3 is 0, which
  // equals b, so the answer is -1.
  return (a + 1) % 3 == b ? -1 : 1;
}
int AlwaysEqual(Keyed* iA, Keyed* iB) {
  Observe(iA, iB);
  return 0;
}

// The origin is the index in the result, hence unique. iDistinctKeys must not be 0, as it is the
// divisor; keys run from 0 to iDistinctKeys - 1.
std::vector<Keyed> RandomElements(int iCount, int iDistinctKeys) {
  std::vector<Keyed> elements;
  for (int k = 0; k < iCount; ++k) {
    elements.push_back(
        Keyed{static_cast<int>(gRandom() % static_cast<unsigned>(iDistinctKeys)), k});
  }
  return elements;
}

KeyedList ListOf(const std::vector<Keyed>& iElements) {
  KeyedList list;
  for (const Keyed& element : iElements) list.Append(element);
  return list;
}

std::vector<Keyed> ElementsOf(const KeyedList& iList) {
  std::vector<Keyed> elements;
  // The list counts its elements from 1 to Size(), unlike the vector they are copied to.
  for (int i = 1; i <= iList.Size(); ++i) elements.push_back(iList[i]);
  return elements;
}

// Origins are unique, so when the sorted origins match before and after a sort, no element was
// lost or doubled.
std::vector<int> Origins(const std::vector<Keyed>& iElements) {
  std::vector<int> origins;
  for (const Keyed& element : iElements) origins.push_back(element.origin);
  std::sort(origins.begin(), origins.end());
  return origins;
}

// Gives the smallest power of two that reaches iN: 0 and 1 give 0, 5 and 8 give 3, 9 gives 4.
long CeilLog2(long iN) {
  long bits = 0;
  while ((1L << bits) < iN) ++bits;
  return bits;
}

// The parameter is the number of elements to sort.
class NUVQuickSort : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    gComparisons = 0;
    gSawBadArguments = false;
    // The seed depends on the size alone, so each size gets the same elements at each run,
    // whichever tests ran before.
    gRandom.seed(static_cast<unsigned>(1000 + GetParam()));
  }
};

TEST_P(NUVQuickSort, StrictWeakOrdering_GivesWhatStdStableSortGives) {
  // One key makes everything a tie, three make long groups of ties, and a thousand leave few or
  // none in the smaller lists.
  for (int distinctKeys : {1, 3, 1000}) {
    const std::vector<Keyed> elements = RandomElements(GetParam(), distinctKeys);
    KeyedList list = ListOf(elements);
    list.QuickSort(ByKey);

    std::vector<Keyed> expected = elements;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Keyed& iA, const Keyed& iB) { return iA.key < iB.key; });
    // Equal keys keep their first order: the origins say it.
    EXPECT_EQ(ElementsOf(list), expected) << distinctKeys << " distinct keys";
  }
  EXPECT_FALSE(gSawBadArguments);
}

TEST_P(NUVQuickSort, ComparisonCount_StaysWithinNTimesCeilLog2N) {
  const long n = GetParam();
  for (auto compare : {ByKey, RandomAnswer}) {
    KeyedList list = ListOf(RandomElements(GetParam(), 50));
    // The counter adds up over sorts, so it restarts for each comparison function.
    gComparisons = 0;
    list.QuickSort(compare);
    // The bound must hold for random answers too. Eight elements may take 8 * 3 = 24 comparisons;
    // with 0 or 1 element the bound is 0, so the comparison must not be called.
    EXPECT_LE(gComparisons, n * CeilLog2(n));
  }
}

TEST_P(NUVQuickSort, AnyComparison_EndsAndLeavesAPermutation) {
  typedef int (*Compare)(Keyed*, Keyed*);
  const Compare comparisons[] = {RandomAnswer, AlwaysFirst, AlwaysSecond, ExtremeAnswers, Cyclic};
  for (Compare compare : comparisons) {
    // The generator runs on between rounds, so each round sorts other elements.
    for (int round = 0; round < 5; ++round) {
      const std::vector<Keyed> elements = RandomElements(GetParam(), 7);
      KeyedList list = ListOf(elements);
      list.QuickSort(compare);
      ASSERT_EQ(list.Size(), GetParam());
      // With such comparisons no order is right, so only the set of elements is checked.
      EXPECT_EQ(Origins(ElementsOf(list)), Origins(elements));
    }
  }
  EXPECT_FALSE(gSawBadArguments) << "a comparison got a null or twice the same element";
}

TEST_P(NUVQuickSort, AllEqual_KeepsTheOrder) {
  const std::vector<Keyed> elements = RandomElements(GetParam(), 1000);
  KeyedList list = ListOf(elements);
  list.QuickSort(AlwaysEqual);
  EXPECT_EQ(ElementsOf(list), elements);
}

INSTANTIATE_TEST_SUITE_P(Sizes, NUVQuickSort,
                         ::testing::Values(0, 1, 2, 3, 5, 7, 8, 9, 16, 31, 33, 100, 257, 1000,
                                           2048));

TEST(NUVQuickSortList, NoComparison_LeavesTheListAsItWas) {
  // This test does not use the fixture, so it seeds the generator itself.
  gRandom.seed(7);
  const std::vector<Keyed> elements = RandomElements(20, 5);
  KeyedList list = ListOf(elements);
  list.QuickSort(nullptr);
  EXPECT_EQ(ElementsOf(list), elements);
}

int TextOrder(NUVUnicodeString* iA, NUVUnicodeString* iB) {
  return NUVUnicodeString::Compare(*iA, *iB);
}

TEST(NUVQuickSortList, TextList_SortsByTheTextOrderEmptyFirst) {
  NUVListValNUVUnicodeString list;
  for (const char* text : {"pear", "", "Apple", "apple", "", "\xC3\xA9t\xC3\xA9"})
    list.Append(text);
  list.QuickSort(TextOrder);
  // Capitals come before small letters, and the accented text comes after the plain ones because
  // its first letter lies beyond ASCII. A dictionary order would put it before pear.
  const std::vector<std::string> expected = {"", "", "Apple", "apple", "pear", "\xC3\xA9t\xC3\xA9"};
  ASSERT_EQ(list.Size(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(list[i].ConvertToUTF8(), expected[i - 1]) << i;
}

int IntDescending(int* iA, int* iB) {
  // A positive answer puts the second first: 3 against 5 gives 2, so 5 leads. The subtraction
  // cannot overflow with the values 1 to 5 used here.
  return *iB - *iA;
}

TEST(NUVQuickSortList, RawCollint_Sorts) {
  NUVRawCollint list(0);
  for (int value : {3, 1, 2, 5, 4}) list.Append(value);
  list.QuickSort(IntDescending);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(list[i], 6 - i);
}

int RandomObjectAnswer(NUVBaseUnknown_var* iA, NUVBaseUnknown_var* iB) {
  Observe(iA, iB);
  return static_cast<int>(gRandom() % 3) - 1;
}

TEST(NUVQuickSortList, ObjectList_RandomComparison_KeepsEveryObjectAndItsReferences) {
  gRandom.seed(99);
  std::vector<NUVBaseUnknown_var> objects;
  NUVListValNUVBaseUnknown_var list;
  for (int k = 0; k < 50; ++k) {
    objects.push_back(NUVTestObject::Make(k));
    ASSERT_EQ(!objects.back(), 0);
    list.Append(objects.back());
  }
  list.Append(NUVBaseUnknown_var());  // a null entry is sorted like the others
  // Taken once everything is in place: sorting may move the pointers about, but must neither
  // create nor destroy an object.
  const long live = NUVBaseUnknown::LiveObjectCount();

  for (int round = 0; round < 10; ++round) list.QuickSort(RandomObjectAnswer);

  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
  ASSERT_EQ(list.Size(), 51);
  std::set<NUVBaseUnknown*> seen;
  for (int i = 1; i <= list.Size(); ++i) seen.insert(list[i].Get());
  // Fifty different objects and the null entry make 51; a lost or doubled entry would make the set
  // smaller.
  EXPECT_EQ(seen.size(), 51u);
  EXPECT_EQ(seen.count(nullptr), 1u);
  for (const NUVBaseUnknown_var& object : objects) {
    EXPECT_EQ(object->RefCount(), 2) << "one for the test, one for the list";
  }
}

// A comparison that calls back into the list it sorts, once, at its tenth
// call: the elements being sorted are out of the list meanwhile, so that
// nothing it does there moves them; they come back sorted, before what it
// added.
struct ReentryCase {
  const char* name;
  void (*change)(KeyedList& ioList);
  int added;  // elements the change leaves in the list
  friend void PrintTo(const ReentryCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

// A plain function pointer cannot carry the list or the change with it, so the test sets these
// globals just before sorting and clears them after.
KeyedList* gSorted = nullptr;
void (*gChange)(KeyedList&) = nullptr;
// Stays at -1 if the tenth comparison is never reached, which the expected 0 tells apart.
int gSeenSize = -1;

int ByKeyChangingTheList(Keyed* iA, Keyed* iB) {
  // The count only grows during a sort, so the change happens once.
  if (++gComparisons == 10 && gChange) {
    gSeenSize = gSorted->Size();
    gChange(*gSorted);
  }
  // Both elements are read after the change, so they must still be where the pointers say, even if
  // the list has grown or been emptied.
  return iA->key < iB->key ? -1 : (iA->key > iB->key ? 1 : 0);
}

const ReentryCase kReentries[] = {
    {"AppendsManyElements",
     [](KeyedList& ioList) {
       // The negative key marks what the change added, since the sorted elements have keys from 0
       // up.
       for (int k = 0; k < 1000; ++k) ioList.Append(Keyed{-1, 1000 + k});
     },
     1000},
    {"RemovesEveryElement", [](KeyedList& ioList) { ioList.RemoveAll(1); }, 0},
    {"IsAssignedAnotherList",
     [](KeyedList& ioList) {
       KeyedList other;
       // The assigned list is a local that is gone when the change returns, so the sorted list has
       // to keep these three elements itself.
       for (int k = 0; k < 3; ++k) other.Append(Keyed{-2, 2000 + k});
       ioList = other;
     },
     3},
    {"SortsItAgain", [](KeyedList& ioList) { ioList.QuickSort(ByKey); }, 0},
    {"ReservesRoom", [](KeyedList& ioList) { ioList.Reserve(100000); }, 0},
};

class NUVQuickSortReentry : public ::testing::TestWithParam<ReentryCase> {};

TEST_P(NUVQuickSortReentry, ComparisonChangingTheList_LeavesTheSortedElementsThenItsOwn) {
  KeyedList list;
  std::vector<Keyed> expected;
  std::mt19937 random(5);
  for (int k = 0; k < 200; ++k) {
    // Two hundred elements share twenty keys, so there are many ties and stability shows.
    list.Append(Keyed{static_cast<int>(random() % 20), k});
    expected.push_back(list[list.Size()]);
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const Keyed& iA, const Keyed& iB) { return iA.key < iB.key; });
  gComparisons = 0;
  gSorted = &list;
  gChange = GetParam().change;
  gSeenSize = -1;
  list.QuickSort(ByKeyChangingTheList);
  gChange = nullptr;
  gSorted = nullptr;

  EXPECT_EQ(gSeenSize, 0) << "the comparison finds the list without the elements it sorts";
  // RemoveAll finds the list empty at that moment, so even after it the 200 sorted elements come
  // back.
  ASSERT_EQ(list.Size(), 200 + GetParam().added);
  for (int i = 1; i <= 200; ++i) EXPECT_EQ(list[i], expected[static_cast<std::size_t>(i - 1)]);
  for (int i = 201; i <= list.Size(); ++i) EXPECT_LT(list[i].key, 0) << "added by the comparison";
}

INSTANTIATE_TEST_SUITE_P(Changes, NUVQuickSortReentry, ::testing::ValuesIn(kReentries),
                         NUVCaseName());

// A type of its own, so that no other exception can satisfy the test.
struct NUVSortError {};

int ThrowsAtTheTenth(Keyed* iA, Keyed* iB) {
  if (++gComparisons == 10) {
    // The element is added before the throw, so putting the sorted ones back must also cope with a
    // list that is no longer empty.
    gSorted->Append(Keyed{-1, 999});
    throw NUVSortError();
  }
  return iA->key < iB->key ? -1 : (iA->key > iB->key ? 1 : 0);
}

TEST(NUVQuickSortList, ComparisonThatThrows_LeavesEveryElementAndWhatItAdded) {
  KeyedList list;
  std::multiset<int> origins;
  for (int k = 0; k < 100; ++k) {
    // Keys run 0, 4, 8, 1 and so on, through all of 0 to 10 before repeating, so the input is out
    // of order and has ties.
    list.Append(Keyed{(k * 37) % 11, k});
    origins.insert(k);
  }
  gComparisons = 0;
  gSorted = &list;
  EXPECT_THROW(list.QuickSort(ThrowsAtTheTenth), NUVSortError);
  gSorted = nullptr;
  ASSERT_EQ(list.Size(), 101);
  std::multiset<int> seen;
  // After a throw the order of the first hundred is left open; each origin must be there exactly
  // once.
  for (int i = 1; i <= 100; ++i) seen.insert(list[i].origin);
  EXPECT_EQ(seen, origins);
  // What the comparison added comes last, after the elements that were being sorted.
  EXPECT_EQ(list[101].origin, 999);
}

}  // namespace
