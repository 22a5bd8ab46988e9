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
  // iCompare answers (inconsistent or cyclic answers included): every step of
  // a merge takes exactly one element from one of two runs, and an insertion
  // only searches and shifts inside its own range. About n*log2(n)
  // comparisons; one buffer of n elements per call (none up to
  // kInsertionRange elements).
  //
  // Top-down: each half is sorted into the other array (the list or the
  // buffer, by turns), then the halves are merged back, so no pass copies a
  // range back and each range is finished while its elements are still in
  // the cache. Ranges of at most kInsertionRange elements are sorted by
  // binary insertion, which keeps the comparisons near log2(n!).
  void QuickSort(CompareFunction iCompare) {
    const std::size_t n = _Items.size();
    if (n < 2 || !iCompare) return;
    if (n <= kInsertionRange) {
      InsertionSort(_Items.data(), 0, n, iCompare);
      return;
    }
    std::unique_ptr<T[]> buffer(new T[n]);
    SortInPlace(_Items.data(), buffer.get(), 0, n, iCompare);
  }

  friend bool operator==(const NUVListVal& iA, const NUVListVal& iB) {
    return iA._Items == iB._Items;
  }
  friend bool operator!=(const NUVListVal& iA, const NUVListVal& iB) { return !(iA == iB); }

 private:
  static void Check(int i, int iMax) {
    if (i < 1 || i > iMax) NUVFatalError("NUVListVal: position outside the list");
  }

  static constexpr std::size_t kInsertionRange = 8;

  // Sorts ioData[iBegin, iEnd), using ioScratch[iBegin, iEnd) as room.
  static void SortInPlace(T* ioData, T* ioScratch, std::size_t iBegin, std::size_t iEnd,
                          CompareFunction iCompare) {
    if (iEnd - iBegin <= kInsertionRange) {
      InsertionSort(ioData, iBegin, iEnd, iCompare);
      return;
    }
    const std::size_t mid = iBegin + (iEnd - iBegin) / 2;
    SortInto(ioData, ioScratch, iBegin, mid, iCompare);
    SortInto(ioData, ioScratch, mid, iEnd, iCompare);
    Merge(ioScratch, iBegin, mid, iEnd, ioData, iCompare);
  }

  // Moves ioData[iBegin, iEnd) into oTo[iBegin, iEnd), sorted; ioData's range
  // is used as room and left with moved-from elements.
  static void SortInto(T* ioData, T* oTo, std::size_t iBegin, std::size_t iEnd,
                       CompareFunction iCompare) {
    if (iEnd - iBegin <= kInsertionRange) {
      InsertionSortInto(ioData, oTo, iBegin, iEnd, iCompare);
      return;
    }
    const std::size_t mid = iBegin + (iEnd - iBegin) / 2;
    SortInPlace(ioData, oTo, iBegin, mid, iCompare);
    SortInPlace(ioData, oTo, mid, iEnd, iCompare);
    Merge(ioData, iBegin, mid, iEnd, oTo, iCompare);
  }

  // The place of iValue in the sorted ioData[iBegin, iEnd): after every
  // element that iValue does not go before, so that equal elements keep
  // their order. The result is in [iBegin, iEnd] whatever iCompare answers.
  static std::size_t InsertionPoint(T* ioData, std::size_t iBegin, std::size_t iEnd, T* iValue,
                                    CompareFunction iCompare) {
    while (iBegin < iEnd) {
      const std::size_t mid = iBegin + (iEnd - iBegin) / 2;
      if (iCompare(iValue, &ioData[mid]) < 0) {
        iEnd = mid;
      } else {
        iBegin = mid + 1;
      }
    }
    return iBegin;
  }

  // Stable binary insertion sort of ioData[iBegin, iEnd).
  static void InsertionSort(T* ioData, std::size_t iBegin, std::size_t iEnd,
                            CompareFunction iCompare) {
    for (std::size_t i = iBegin + 1; i < iEnd; ++i) {
      T value = std::move(ioData[i]);
      const std::size_t place = InsertionPoint(ioData, iBegin, i, &value, iCompare);
      for (std::size_t k = i; k > place; --k) ioData[k] = std::move(ioData[k - 1]);
      ioData[place] = std::move(value);
    }
  }

  // Stable binary insertion of ioData[iBegin, iEnd), one after the other,
  // into oTo[iBegin, iEnd).
  static void InsertionSortInto(T* ioData, T* oTo, std::size_t iBegin, std::size_t iEnd,
                                CompareFunction iCompare) {
    for (std::size_t i = iBegin; i < iEnd; ++i) {
      const std::size_t place = InsertionPoint(oTo, iBegin, i, &ioData[i], iCompare);
      for (std::size_t k = i; k > place; --k) oTo[k] = std::move(oTo[k - 1]);
      oTo[place] = std::move(ioData[i]);
    }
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
