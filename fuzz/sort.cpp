// Fuzz target: QuickSort ends and keeps a permutation whatever its comparison
// answers, and equals std::stable_sort whenever the answers are a strict weak
// ordering (keys taken from the input).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "NUVListValNUVUnicodeString.h"

namespace {

// The comparison functions receive only the two items, so whatever they answer from has to reach
// them through these globals, set before QuickSort is called.
const std::uint8_t* gAnswers = nullptr;
std::size_t gAnswerCount = 0;
std::size_t gNext = 0;
const std::vector<int>* gKeys = nullptr;

struct Item {
  int id = -1;
};

int AnswerFromInput(Item*, Item*) {
  if (gAnswerCount == 0) return 0;
  // The bytes are used in a cycle, so the answers never run out. Each becomes -1, 0 or 1: a byte
  // of 5 gives 5 % 3 = 2, hence 1. The items are ignored, so answers may contradict each other.
  const std::uint8_t byte = gAnswers[gNext++ % gAnswerCount];
  return static_cast<int>(byte % 3) - 1;
}

int CompareByKey(Item* a, Item* b) {
  const int ka = (*gKeys)[static_cast<std::size_t>(a->id)];
  const int kb = (*gKeys)[static_cast<std::size_t>(b->id)];
  return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

int CompareTexts(NUVUnicodeString* a, NUVUnicodeString* b) {
  return NUVUnicodeString::Compare(*a, *b);
}

void Fail() {
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int mode = data[0] % 3;
  const std::size_t n = data[1];
  data += 2;
  size -= 2;

  if (mode == 2) {
    // Texts made of the input's bytes, a few each.
    NUVListValNUVUnicodeString list;
    std::vector<NUVUnicodeString> reference;
    for (std::size_t i = 0; i + 2 <= size; i += 2) {
      const char text[3] = {static_cast<char>(data[i]), static_cast<char>(data[i + 1]), 0};
      list.Append(NUVUnicodeString(text));
      reference.push_back(NUVUnicodeString(text));
    }
    list.QuickSort(CompareTexts);
    std::stable_sort(reference.begin(), reference.end());
    for (int i = 1; i <= list.Size(); ++i) {
      // The list counts from 1 and the vector from 0.
      if (list[i] != reference[static_cast<std::size_t>(i - 1)]) Fail();
    }
    return 0;
  }

  NUVListVal<Item> list;
  // Each id is the item's starting position, which later identifies it; n comes from one byte, so
  // it is at most 255.
  for (std::size_t i = 0; i < n; ++i) list.Append(Item{static_cast<int>(i)});

  if (mode == 0) {
    gAnswers = data;
    gAnswerCount = size;
    gNext = 0;
    list.QuickSort(AnswerFromInput);
    std::vector<int> seen(n, 0);
    if (static_cast<std::size_t>(list.Size()) != n) Fail();
    for (int i = 1; i <= list.Size(); ++i) {
      const int id = list[i].id;
      // The range tests come first because they guard the index into seen. The increment yields
      // the old count, so a second sight of an id fails; with the size equal to n, no id can then
      // be missing.
      if (id < 0 || static_cast<std::size_t>(id) >= n || seen[static_cast<std::size_t>(id)]++)
        Fail();
    }
    return 0;
  }

  std::vector<int> keys(n);
  // Only 16 distinct keys are possible, so ties are frequent and the order of equal items gets
  // tested. With no bytes left, every key is 0, and i % size is not evaluated.
  for (std::size_t i = 0; i < n; ++i) keys[i] = size ? data[i % size] % 16 : 0;
  gKeys = &keys;
  list.QuickSort(CompareByKey);
  std::vector<int> reference(n);
  for (std::size_t i = 0; i < n; ++i) reference[i] = static_cast<int>(i);
  std::stable_sort(reference.begin(), reference.end(), [&](int a, int b) {
    return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
  });
  for (std::size_t i = 0; i < n; ++i) {
    if (list[static_cast<int>(i + 1)].id != reference[i]) Fail();
  }
  gKeys = nullptr;
  return 0;
}
