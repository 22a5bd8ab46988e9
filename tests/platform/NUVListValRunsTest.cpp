// NUVListVal::QuickSort on input that already holds runs (in order, in
// reverse order, in blocks), and with a comparison that throws: the order is
// std::stable_sort's, runs cost few comparisons, and a throw leaves every
// element in the list exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "NUVCaseName.h"
#include "NUVListValNUVBaseUnknown_var.h"
#include "NUVTestObject.h"

namespace {

// An element and the place it started at, to see stability.
struct Entry {
  int key = 0;
  int origin = 0;
  friend bool operator==(const Entry& iA, const Entry& iB) {
    return iA.key == iB.key && iA.origin == iB.origin;
  }
};

long gComparisons = 0;

int ByKey(Entry* iA, Entry* iB) {
  ++gComparisons;
  return iA->key < iB->key ? -1 : (iA->key > iB->key ? 1 : 0);
}

struct Shape {
  std::string name;
  // The key of element k of n.
  std::function<int(int k, int n, std::mt19937& random)> key;
  // The most comparisons allowed for n elements.
  std::function<long(long n)> maxComparisons;
};

void PrintTo(const Shape& iShape, std::ostream* oStream) {
  *oStream << iShape.name;
}

long NLog2N(long iN) {
  long bits = 0;
  while ((1L << bits) < iN) ++bits;
  return iN * bits;
}

const Shape kShapes[] = {
    {"Ascending", [](int k, int, std::mt19937&) { return k; }, [](long n) { return n - 1; }},
    {"AscendingWithTies", [](int k, int, std::mt19937&) { return k / 7; },
     [](long n) { return n - 1; }},
    {"StrictlyDescending", [](int k, int n, std::mt19937&) { return n - k; },
     [](long n) { return n - 1; }},
    // Equal keys in a falling list: the runs must not be turned round whole.
    {"DescendingWithTies", [](int k, int n, std::mt19937&) { return (n - k) / 5; },
     [](long n) { return NLog2N(n); }},
    {"TwoAscendingHalves",
     [](int k, int n, std::mt19937&) { return k < n / 2 ? 2 * k : 2 * (k - n / 2) + 1; },
     [](long n) { return 2 * n + 64; }},
    // Ascending blocks of 1,000 in a shuffled order of blocks.
    {"ShuffledAscendingBlocks",
     [](int k, int, std::mt19937&) { return (k / 1000 * 7919) % 20011 * 1000 + k % 1000; },
     [](long n) { return n + NLog2N(n / 1000 + 1) * 1000; }},
    {"OrganPipe", [](int k, int n, std::mt19937&) { return k < n / 2 ? k : n - k; },
     [](long n) { return 3 * n; }},
    {"RandomFewKeys", [](int, int, std::mt19937& random) { return static_cast<int>(random() % 4); },
     [](long n) { return NLog2N(n); }},
    {"Random", [](int, int, std::mt19937& random) { return static_cast<int>(random()); },
     [](long n) { return NLog2N(n); }},
};

class NUVQuickSortRuns : public ::testing::TestWithParam<Shape> {};

TEST_P(NUVQuickSortRuns, GivesStdStableSortsOrder_WithinItsComparisons) {
  for (int n : {31, 32, 33, 63, 64, 65, 1000, 20000}) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::vector<Entry> elements;
    for (int k = 0; k < n; ++k) elements.push_back(Entry{GetParam().key(k, n, random), k});
    NUVListVal<Entry> list;
    for (const Entry& element : elements) list.Append(element);
    gComparisons = 0;
    list.QuickSort(ByKey);

    std::vector<Entry> expected = elements;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Entry& iA, const Entry& iB) { return iA.key < iB.key; });
    ASSERT_EQ(list.Size(), n);
    for (int i = 1; i <= n; ++i) ASSERT_EQ(list[i], expected[i - 1]) << n << " elements, at " << i;
    // Below 32 elements the list is sorted by binary insertion alone, and
    // runs are lengthened to 16 at least; the shapes' bounds count from
    // 1,000 elements on.
    if (n >= 1000) {
      EXPECT_LE(gComparisons, GetParam().maxComparisons(n)) << n << " elements";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, NUVQuickSortRuns, ::testing::ValuesIn(kShapes), NUVCaseName());

// --- a comparison that throws ---

long gThrowAt = 0;  // the comparison that throws, counted from 1

struct ComparisonFailed : std::runtime_error {
  ComparisonFailed() : std::runtime_error("comparison failed") {}
};

int ThrowingByValue(NUVBaseUnknown_var* iA, NUVBaseUnknown_var* iB) {
  if (++gComparisons == gThrowAt) throw ComparisonFailed();
  const int a = static_cast<NUVTestObject*>(iA->Get())->Value();
  const int b = static_cast<NUVTestObject*>(iB->Get())->Value();
  return a < b ? -1 : (a > b ? 1 : 0);
}

struct ThrowCase {
  std::string name;
  std::function<int(int k, std::mt19937& random)> value;
};

void PrintTo(const ThrowCase& iCase, std::ostream* oStream) {
  *oStream << iCase.name;
}

const ThrowCase kThrowCases[] = {
    {"Random", [](int, std::mt19937& random) { return static_cast<int>(random() % 500); }},
    {"Sawtooth", [](int k, std::mt19937&) { return k % 150; }},
    {"Descending", [](int k, std::mt19937&) { return 1000 - k; }},
};

class NUVQuickSortThrow : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(NUVQuickSortThrow, ThrowAtAnyComparison_KeepsEveryElementOnce) {
  constexpr int kCount = 600;
  std::mt19937 random(5);
  std::vector<NUVBaseUnknown_var> objects;
  for (int k = 0; k < kCount; ++k)
    objects.push_back(NUVTestObject::Make(GetParam().value(k, random)));
  const long live = NUVBaseUnknown::LiveObjectCount();

  // The number of comparisons of a whole sort, then a throw at each
  // seventh of them, the first and the last included.
  NUVListValNUVBaseUnknown_var list;
  for (const NUVBaseUnknown_var& object : objects) list.Append(object);
  gComparisons = 0;
  gThrowAt = 0;
  list.QuickSort(ThrowingByValue);
  const long total = gComparisons;
  ASSERT_GT(total, 0);

  std::vector<long> throwPoints;
  for (long at = 1; at < total; at += 7) throwPoints.push_back(at);
  throwPoints.push_back(total);
  for (long at : throwPoints) {
    list.RemoveAll();
    for (const NUVBaseUnknown_var& object : objects) list.Append(object);
    gComparisons = 0;
    gThrowAt = at;
    EXPECT_THROW(list.QuickSort(ThrowingByValue), ComparisonFailed) << "at comparison " << at;
    ASSERT_EQ(list.Size(), kCount);
    std::set<NUVBaseUnknown*> seen;
    for (int i = 1; i <= list.Size(); ++i) {
      ASSERT_TRUE(list[i].Get() != nullptr) << "a moved-from entry at " << i << ", throw at " << at;
      seen.insert(list[i].Get());
    }
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kCount)) << "throw at " << at;
    for (const NUVBaseUnknown_var& object : objects) {
      ASSERT_EQ(object->RefCount(), 2) << "one for the test, one for the list; throw at " << at;
    }
  }
  gThrowAt = 0;
  list.RemoveAll();
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live);
}

INSTANTIATE_TEST_SUITE_P(Inputs, NUVQuickSortThrow, ::testing::ValuesIn(kThrowCases),
                         NUVCaseName());

}  // namespace
