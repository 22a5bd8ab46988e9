// NUVListVal<T>: the platform's value list, indexed from 1. Copies are deep
// (each copy of a smart-pointer entry holds a reference of its own).
//
// Out-of-range positions are programming errors: the process stops with a
// message (NUVFatalError) instead of reading or writing outside the list.
//
// Elements that go (RemovePosition, RemoveAll, an assignment onto the list)
// are destroyed once the list is complete without them: a smart-pointer
// entry's last Release runs its object's destructor, host code that may
// read or change this very list.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "NUVAllocationHook.h"
#include "NUVFatalError.h"
#include "NUVListRunSort.h"

template <class T>
class NUVListVal {
 public:
  // The comparison of QuickSort: below 0 when the first element goes first.
  typedef int (*CompareFunction)(T*, T*);

  NUVListVal() = default;
  NUVListVal(const NUVListVal&) = default;
  NUVListVal(NUVListVal&&) noexcept = default;
  // The copy is made aside, then takes the place of the elements, which go
  // after.
  NUVListVal& operator=(const NUVListVal& iOther) {
    if (this != &iOther) {
      std::vector<T> items(iOther._Items);
      _Items.swap(items);
    }
    return *this;
  }
  NUVListVal& operator=(NUVListVal&& iOther) noexcept {
    if (this != &iOther) {
      std::vector<T> old = std::move(_Items);
      _Items = std::move(iOther._Items);
      iOther._Items.clear();
    }
    return *this;
  }
  ~NUVListVal() {
    // The elements leave before they are destroyed.
    std::vector<T> old = std::move(_Items);
  }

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
    [[maybe_unused]] T gone = std::move(_Items[static_cast<std::size_t>(i - 1)]);
    _Items.erase(_Items.begin() + (i - 1));
  }

  // The first position (from 1) from iFrom on whose element equals iValue; 0
  // if none.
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
    std::vector<T> old = std::move(_Items);
    _Items.clear();
    old.clear();
    // The storage comes back when the elements' destructors added nothing.
    if (iMemory != 0 && _Items.empty()) _Items.swap(old);
  }

  // Room for iCount elements without further allocation, when the memory
  // can be had: a count it cannot hold leaves the list as it was (the list
  // still grows element by element).
  void Reserve(int iCount) {
    if (iCount <= 0) return;
    const std::size_t count = static_cast<std::size_t>(iCount);
    if (count <= _Items.capacity() || count > _Items.max_size()) return;
    if (NUVAllocationHook::CanAllocate(count * sizeof(T))) _Items.reserve(count);
  }

  // Sorts in place. A stable merge sort: elements that compare equal keep
  // their order. It ends, and leaves a permutation of the list, whatever
  // iCompare answers (inconsistent or cyclic answers included): every step of
  // a merge takes exactly one element from one of two runs, and every search
  // stays inside its own range. If iCompare throws, the exception goes on to
  // the caller with every element still in the list exactly once, in an
  // unspecified order.
  //
  // It takes the runs already in the list: an ascending run, or a strictly
  // descending one (turned round), is kept as it is, so that a list already
  // in order, or in reverse order, costs n - 1 comparisons. Runs shorter than
  // a minimum of 16 to 32 elements are lengthened by binary insertion; runs
  // are merged as they come, on a stack whose lengths keep the merges
  // balanced (about n*log2(n) comparisons at most). A merge first skips, by
  // an exponential then binary search, the head of the left run and the tail
  // of the right run that are already in place, then moves the shorter of
  // the two runs into a buffer (at most n/2 elements, one allocation per
  // call; none up to 32 elements) and merges back into the list.
  //
  // The elements are sorted aside: a comparison (host code) that calls back
  // into this list finds it without them, so that what it adds, removes or
  // sorts there never moves the elements being sorted; once the sort ends,
  // or the comparison throws, the elements come back before whatever it
  // added meanwhile.
  void QuickSort(CompareFunction iCompare) {
    const std::size_t n = _Items.size();
    if (n < 2 || !iCompare) return;
    SortedAside aside(_Items);
    NUVListRunSort<T>(aside.Data(), n, iCompare).Sort();
  }

  friend bool operator==(const NUVListVal& iA, const NUVListVal& iB) {
    return iA._Items == iB._Items;
  }
  friend bool operator!=(const NUVListVal& iA, const NUVListVal& iB) { return !(iA == iB); }

 private:
  // The elements of a list taken out for the length of a sort, and put back
  // in front of what the list holds then.
  class SortedAside {
   public:
    explicit SortedAside(std::vector<T>& ioItems) : _List(ioItems), _Items(std::move(ioItems)) {
      ioItems.clear();
    }
    SortedAside(const SortedAside&) = delete;
    SortedAside& operator=(const SortedAside&) = delete;
    ~SortedAside() {
      std::vector<T> added = std::move(_List);
      _List = std::move(_Items);
      _List.insert(_List.end(), std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
    }
    T* Data() { return _Items.data(); }

   private:
    std::vector<T>& _List;
    std::vector<T> _Items;
  };

  // Stops the process, naming the position and the size, when i is not
  // between 1 and iMax.
  void Check(int i, int iMax) const {
    if (i < 1 || i > iMax) NUVFatalPosition("NUVListVal", i, Size());
  }

  std::vector<T> _Items;
};
