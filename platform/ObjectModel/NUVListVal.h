// NUVListVal<T>: the platform's value list, indexed from 1. Copies are deep
// (each copy of a smart-pointer entry holds a reference of its own).
//
// Out-of-range positions are programming errors: the process stops with a
// message (NUVFatalError) instead of reading or writing outside the list.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "NUVFatalError.h"

template <class T>
class NUVListVal {
 public:
  // The comparison of QuickSort: below 0 when the first element goes first.
  typedef int (*CompareFunction)(T*, T*);

  NUVListVal() = default;

  int Size() const noexcept { return static_cast<int>(_Items.size()); }

  // Element i itself, 1 <= i <= Size().
  T& operator[](int i) {
    Check(i, Size());
    return _Items[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    Check(i, Size());
    return _Items[static_cast<std::size_t>(i - 1)];
  }

  void Append(const T& iValue) { _Items.push_back(iValue); }
  void Append(T&& iValue) { _Items.push_back(std::move(iValue)); }

  // Makes iValue element i, 1 <= i <= Size() + 1; the elements from i on move
  // one place back (i = Size() + 1 appends).
  void InsertAt(int i, const T& iValue) {
    Check(i, Size() + 1);
    _Items.insert(_Items.begin() + (i - 1), iValue);
  }

  // Removes element i, 1 <= i <= Size().
  void RemovePosition(int i) {
    Check(i, Size());
    _Items.erase(_Items.begin() + (i - 1));
  }

  // The first position from iFrom on whose element equals iValue; 0 if none.
  int Locate(const T& iValue, int iFrom = 1) const {
    if (iFrom < 1) iFrom = 1;
    for (std::size_t k = static_cast<std::size_t>(iFrom - 1); k < _Items.size(); ++k) {
      if (_Items[k] == iValue) return static_cast<int>(k + 1);
    }
    return 0;
  }

  // Empties the list; smart-pointer entries release their references.
  // iMemory 1 keeps the storage for the next fill, 0 gives it back.
  void RemoveAll(int iMemory = 1) {
    _Items.clear();
    if (iMemory == 0) _Items.shrink_to_fit();
  }

  // Room for iCount elements without further allocation.
  void Reserve(int iCount) {
    if (iCount > 0) _Items.reserve(static_cast<std::size_t>(iCount));
  }

  // Sorts in place. A stable merge sort: elements that compare equal keep
  // their order. It ends, and leaves a permutation of the list, whatever
  // iCompare answers (inconsistent or cyclic answers included), since every
  // step of a merge takes exactly one element from one of two runs. About
  // n*log2(n) comparisons; one buffer of n elements per call.
  void QuickSort(CompareFunction iCompare) {
    const std::size_t n = _Items.size();
    if (n < 2 || !iCompare) return;
    std::unique_ptr<T[]> buffer(new T[n]);
    T* from = _Items.data();
    T* to = buffer.get();
    bool inBuffer = false;
    for (std::size_t width = 1; width < n; width *= 2) {
      for (std::size_t left = 0; left < n; left += 2 * width) {
        std::size_t mid = left + width < n ? left + width : n;
        std::size_t right = left + 2 * width < n ? left + 2 * width : n;
        Merge(from, left, mid, right, to, iCompare);
      }
      std::swap(from, to);
      inBuffer = !inBuffer;
    }
    if (inBuffer) {
      for (std::size_t k = 0; k < n; ++k) _Items[k] = std::move(buffer[k]);
    }
  }

  friend bool operator==(const NUVListVal& iA, const NUVListVal& iB) {
    return iA._Items == iB._Items;
  }
  friend bool operator!=(const NUVListVal& iA, const NUVListVal& iB) { return !(iA == iB); }

 private:
  static void Check(int i, int iMax) {
    if (i < 1 || i > iMax) NUVFatalError("NUVListVal: position outside the list");
  }

  static void Merge(T* iFrom, std::size_t iLeft, std::size_t iMid, std::size_t iRight, T* oTo,
                    CompareFunction iCompare) {
    std::size_t i = iLeft, j = iMid, k = iLeft;
    while (i < iMid && j < iRight) {
      // Taking the left element unless the right one must go first keeps equal
      // elements in order.
      if (iCompare(&iFrom[j], &iFrom[i]) < 0) {
        oTo[k++] = std::move(iFrom[j++]);
      } else {
        oTo[k++] = std::move(iFrom[i++]);
      }
    }
    while (i < iMid) oTo[k++] = std::move(iFrom[i++]);
    while (j < iRight) oTo[k++] = std::move(iFrom[j++]);
  }

  std::vector<T> _Items;
};
