// NUVFecMultiListWork: an operation of a list in progress, one that calls
// host code (a line's GetColumnText, a line's destructor, an observer).
//
// While it lasts:
//   - it holds a reference to its list, so that host code that releases the
//     list's last reference destroys the list only once the operation is
//     done (then, after it has stopped touching the list);
//   - the list's destructor, reached some other way (delete, a list on the
//     stack or in a member going away), finds it and stops the process with
//     a message rather than leave the operation on freed memory;
//   - an assignment onto the list marks it, so that a refresh that host code
//     assigned onto keeps what the assignment copied instead of mixing it
//     with what it was building;
//   - the refill asks its shown lines without a reference of its own: it
//     names the line it asks, and an assignment, which lets the shown lines
//     go, first gives that line a reference that the refill lets go when it
//     ends, once the line's call has returned.
//
// Operations belong to the dialog thread, as the lists do, and end in the
// reverse order of their start (they live on the stack).
#pragma once

#include "NUVFatalError.h"
#include "NUVFecMultiList.h"

class NUVFecMultiListWork {
 public:
  explicit NUVFecMultiListWork(NUVFecMultiList& ioList) : _List(ioList), _Outer(_Innermost) {
    _List.AddRef();
    _Innermost = this;
  }
  NUVFecMultiListWork(const NUVFecMultiListWork&) = delete;
  NUVFecMultiListWork& operator=(const NUVFecMultiListWork&) = delete;
  // The last thing the operation does: it lets go of the line it kept (its
  // destructor finds the list complete), then it may destroy the list.
  ~NUVFecMultiListWork() {
    _Innermost = _Outer;
    if (_Kept) _Kept->Release();
    _List.Release();
  }

  // True once the list was assigned onto since the operation began.
  bool Assigned() const noexcept { return _Assigned; }

  // To be called when iList is assigned onto.
  static void NoteAssignment(const NUVFecMultiList& iList) noexcept {
    for (NUVFecMultiListWork* work = _Innermost; work; work = work->_Outer) {
      if (&work->_List == &iList) work->_Assigned = true;
    }
  }
  // The line (borrowed) whose text the operation asks now; null between
  // calls.
  void Asking(NUVBaseUnknown* iLine) noexcept { _Asking = iLine; }
  // To be called by an assignment onto iList before it lets its lines go:
  // each line that an operation of iList asks now is kept (one reference)
  // until that operation ends.
  static void HoldAskedLines(const NUVFecMultiList& iList) {
    for (NUVFecMultiListWork* work = _Innermost; work; work = work->_Outer) {
      if (&work->_List != &iList || !work->_Asking || work->_Kept) continue;
      work->_Kept = work->_Asking;
      work->_Kept->AddRef();
    }
  }
  // To be called first by the list's destructor.
  static void CheckNotWorking(const NUVFecMultiList& iList) {
    for (NUVFecMultiListWork* work = _Innermost; work; work = work->_Outer) {
      if (&work->_List == &iList) {
        NUVFatalError(
            "NUVFecMultiList destroyed while it asks its lines (a line's code, or an observer's, "
            "deleted it or ended its scope during UpdateVisu, GetPossibleFilters, HideIfEmpty, "
            "SetLines, RemoveLines or an assignment): release the list's reference instead; the "
            "list then goes once the call returns");
      }
    }
  }

 private:
  NUVFecMultiList& _List;
  NUVFecMultiListWork* _Outer;  // the operation that began before this one
  bool _Assigned = false;
  NUVBaseUnknown* _Asking = nullptr;  // borrowed
  NUVBaseUnknown* _Kept = nullptr;    // the asked line kept by an assignment: one reference
  static inline NUVFecMultiListWork* _Innermost = nullptr;
};
