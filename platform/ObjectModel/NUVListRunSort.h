// NUVListRunSort<T>: the sort of NUVListVal::QuickSort, a stable merge sort
// that takes the runs already in its input (see QuickSort for what it
// guarantees). It sorts an array in place with a comparison of the list's
// form: below 0 when the first element goes first. The comparison is a
// function pointer by default; a function object type (Compare) lets the
// compiler put its code in the sort's loops.
//
// Exception safety: elements leave their slots only for a local variable of
// an insertion or for the merge buffer, and a guard puts them back in the
// array's free slots if a comparison throws. Moves and swaps of T must not
// throw.
#pragma once

// First: it stops a compilation in a C++ older than 20 with a plain message.
#include "NUVPlatformExport.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

template <class T, class Compare = int (*)(T*, T*)>
class NUVListRunSort {
 public:
  typedef Compare CompareFunction;

  NUVListRunSort(T* ioData, std::size_t iCount, CompareFunction iCompare)
      : _Data(ioData), _Count(iCount), _Compare(iCompare) {}
  NUVListRunSort(const NUVListRunSort&) = delete;
  NUVListRunSort& operator=(const NUVListRunSort&) = delete;

  void Sort() {
    if (_Count < 2) return;
    const std::size_t minRun = MinRun(_Count);
    std::size_t start = 0;
    while (start < _Count) {
      std::size_t length = CountRun(start);
      if (length < minRun) {
        const std::size_t forced = (std::min)(minRun, _Count - start);
        InsertionSort(start, start + length, start + forced);
        length = forced;
      }
      _Runs[_RunCount++] = Run{start, length};
      Collapse();
      start += length;
    }
    while (_RunCount > 1) {
      std::size_t k = _RunCount - 2;
      if (k > 0 && _Runs[k - 1].length < _Runs[k + 1].length) --k;
      MergeAt(k);
    }
  }

 private:
  struct Run {
    std::size_t base;
    std::size_t length;
  };

  // The elements ahead of a merge whose objects are fetched into the cache
  // before their comparison: a comparison of list entries reaches the
  // objects they point to, scattered over the heap.
  static constexpr std::size_t kPrefetchDistance = 5;

  // Runs are at least 16 elements when there are 32 or more: n / minRun is
  // then a power of two or just below one, which balances the merges. Short
  // runs keep the binary insertion's moves few.
  static std::size_t MinRun(std::size_t iCount) {
    std::size_t low = 0;
    while (iCount >= 32) {
      low |= iCount & 1;
      iCount >>= 1;
    }
    return iCount + low;
  }

  bool Before(T* iA, T* iB) const { return _Compare(iA, iB) < 0; }

  static void Prefetch(const T* iElement) {
    if constexpr (requires(const T& iEntry) { iEntry.Prefetch(); }) {
      iElement->Prefetch();
    } else if constexpr (requires(const T& iEntry) { iEntry.Get(); }) {
      __builtin_prefetch(iElement->Get());
    }
  }

  // The length of the run from iStart: ascending (each element not before
  // the previous one), or strictly descending, which is then turned round
  // (no equal elements in it, so the order stays stable).
  std::size_t CountRun(std::size_t iStart) {
    std::size_t end = iStart + 1;
    if (end == _Count) return 1;
    if (Before(&_Data[end], &_Data[iStart])) {
      ++end;
      while (end < _Count && Before(&_Data[end], &_Data[end - 1])) ++end;
      std::reverse(_Data + iStart, _Data + end);
    } else {
      ++end;
      while (end < _Count && !Before(&_Data[end], &_Data[end - 1])) ++end;
    }
    return end - iStart;
  }

  // Puts a moved-out element back into a free slot of the array when the
  // comparison it waits for throws.
  struct HeldElement {
    T value;
    T* slot;
    ~HeldElement() {
      if (slot) *slot = std::move(value);
    }
  };

  // [iBegin, iSorted) is sorted; the elements of [iSorted, iEnd) are inserted
  // one after the other, each after the elements it does not go before.
  void InsertionSort(std::size_t iBegin, std::size_t iSorted, std::size_t iEnd) {
    for (std::size_t i = iSorted; i < iEnd; ++i) {
      HeldElement held{std::move(_Data[i]), &_Data[i]};
      std::size_t low = iBegin, high = i;
      while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (Before(&held.value, &_Data[mid])) {
          high = mid;
        } else {
          low = mid + 1;
        }
      }
      for (std::size_t k = i; k > low; --k) _Data[k] = std::move(_Data[k - 1]);
      held.slot = &_Data[low];
    }
  }

  // Merges neighbouring runs until the lengths on the stack, from the top,
  // grow at least as fast as Fibonacci numbers (the rule proven to hold for
  // the whole stack, not only its top).
  void Collapse() {
    while (_RunCount > 1) {
      std::size_t k = _RunCount - 2;
      const bool below = k > 0 && _Runs[k - 1].length <= _Runs[k].length + _Runs[k + 1].length;
      const bool further = k > 1 && _Runs[k - 2].length <= _Runs[k - 1].length + _Runs[k].length;
      if (below || further) {
        if (_Runs[k - 1].length < _Runs[k + 1].length) --k;
      } else if (_Runs[k].length > _Runs[k + 1].length) {
        break;
      }
      MergeAt(k);
    }
  }

  // The first place in the sorted iRun[0, iLength) that iKey goes before;
  // iLength when none. Probes at 0, 1, 3, 7... from the start, then a binary
  // search between the last two probes: one comparison when iKey goes first.
  std::size_t FirstAfter(T* iKey, T* iRun, std::size_t iLength) const {
    std::size_t low = 0, high = iLength;  // the answer is in [low, high]
    for (std::size_t probe = 0, step = 1; probe < iLength; probe += step, step *= 2) {
      if (Before(iKey, &iRun[probe])) {
        high = probe;
        break;
      }
      low = probe + 1;
    }
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (Before(iKey, &iRun[mid])) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    return low;
  }

  // The number of elements at the start of the sorted iRun[0, iLength) that
  // go before iKey. Probes at 1, 2, 4, 8... from the end, then a binary
  // search: one comparison when the last element goes before iKey.
  std::size_t CountBefore(T* iKey, T* iRun, std::size_t iLength) const {
    std::size_t low = 0, high = iLength;  // the answer is in [low, high]
    for (std::size_t offset = 1, step = 1; offset <= iLength; offset += step, step *= 2) {
      const std::size_t probe = iLength - offset;
      if (Before(&iRun[probe], iKey)) {
        low = probe + 1;
        break;
      }
      high = probe;
    }
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (Before(&iRun[mid], iKey)) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    return low;
  }

  // Merges run k with run k + 1.
  void MergeAt(std::size_t k) {
    std::size_t base = _Runs[k].base;
    std::size_t left = _Runs[k].length;
    std::size_t right = _Runs[k + 1].length;
    _Runs[k].length = left + right;
    if (k + 2 < _RunCount) _Runs[k + 1] = _Runs[k + 2];
    --_RunCount;

    // The head of the left run that the right run's first element does not
    // go before, and the tail of the right run that goes before no element
    // of the left run, are in place already.
    const std::size_t skipped = FirstAfter(&_Data[base + left], &_Data[base], left);
    base += skipped;
    left -= skipped;
    if (left == 0) return;
    right = CountBefore(&_Data[base + left - 1], &_Data[base + left], right);
    if (right == 0) return;
    if (left <= right) {
      MergeLow(base, left, right);
    } else {
      MergeHigh(base, left, right);
    }
  }

  // Room for the shorter of two runs: at most half the array, made at the
  // first merge that needs it.
  T* Buffer() {
    if (!_Buffer) _Buffer.reset(new T[_Count / 2]);
    return _Buffer.get();
  }

  // The buffer's elements that the merge has not placed yet, [*from, *end),
  // moved into the array's free slots that start at *to when the merge ends,
  // whether it ends normally or by a comparison that throws.
  struct WaitingElements {
    T* const& from;
    T* const& end;
    T* const& to;
    ~WaitingElements() { std::move(from, end, to); }
  };

  // The left run (the shorter) goes into the buffer and the merge fills the
  // array from the left.
  void MergeLow(std::size_t iBase, std::size_t iLeft, std::size_t iRight) {
    T* buffer = Buffer();
    std::move(_Data + iBase, _Data + iBase + iLeft, buffer);
    T* a = buffer;  // the left run's next element
    T* const aEnd = buffer + iLeft;
    T* b = _Data + iBase + iLeft;  // the right run's next element
    T* const bEnd = b + iRight;
    T* out = _Data + iBase;  // the free slots: [out, b), as many as [a, aEnd)
    const WaitingElements waiting{a, aEnd, out};
    while (a < aEnd && b < bEnd) {
      if (a + kPrefetchDistance < aEnd) Prefetch(a + kPrefetchDistance);
      if (b + kPrefetchDistance < bEnd) Prefetch(b + kPrefetchDistance);
      // The left element goes first unless the right one goes before it:
      // equal elements keep their order.
      if (Before(b, a)) {
        *out++ = std::move(*b++);
      } else {
        *out++ = std::move(*a++);
      }
    }
  }

  // The right run (the shorter) goes into the buffer and the merge fills the
  // array from the right.
  void MergeHigh(std::size_t iBase, std::size_t iLeft, std::size_t iRight) {
    T* const buffer = Buffer();
    std::move(_Data + iBase + iLeft, _Data + iBase + iLeft + iRight, buffer);
    T* const aBegin = _Data + iBase;
    T* a = aBegin + iLeft;   // one past the left run's next element
    T* b = buffer + iRight;  // one past the right run's next element
    T* out = a + iRight;     // the free slots: [a, out), as many as [buffer, b)
    const WaitingElements waiting{buffer, b, a};
    while (a > aBegin && b > buffer) {
      if (a - aBegin > static_cast<std::ptrdiff_t>(kPrefetchDistance)) {
        Prefetch(a - 1 - kPrefetchDistance);
      }
      if (b - buffer > static_cast<std::ptrdiff_t>(kPrefetchDistance)) {
        Prefetch(b - 1 - kPrefetchDistance);
      }
      // From the right, the right element goes last unless it goes before
      // the left one: equal elements keep their order.
      if (Before(b - 1, a - 1)) {
        *--out = std::move(*--a);
      } else {
        *--out = std::move(*--b);
      }
    }
  }

  T* _Data;
  std::size_t _Count;
  CompareFunction _Compare;
  // Lengths grow at least as fast as Fibonacci numbers from the top down:
  // 90 runs are more than any array of addressable size makes.
  Run _Runs[90] = {};
  std::size_t _RunCount = 0;
  std::unique_ptr<T[]> _Buffer;
};
