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
//   - the lines that an assignment lets go are kept by the list's outermost
//     operation, and let go when it ends: the refill asks its shown lines
//     without a reference of its own, and the line being asked stays alive
//     until its call has returned.
//
// Operations belong to the dialog thread, as the lists do, and end in the
// reverse order of their start (they live on the stack).
#pragma once

#include <utility>
#include <vector>

#include "NUVFatalError.h"
#include "NUVFecMultiList.h"
#include "NUVListValNUVBaseUnknown_var.h"

class NUVFecMultiListWork {
 public:
  explicit NUVFecMultiListWork(NUVFecMultiList& ioList) : _List(ioList), _Outer(_Innermost) {
    _List.AddRef();
    _Innermost = this;
  }
  NUVFecMultiListWork(const NUVFecMultiListWork&) = delete;
  NUVFecMultiListWork& operator=(const NUVFecMultiListWork&) = delete;
  // The last thing the operation does: it lets go of what it kept (a line's
  // destructor finds the list complete), then it may destroy the list.
  ~NUVFecMultiListWork() {
    _Innermost = _Outer;
    if (!_Kept.empty() || !_KeptHeld.empty()) LetGoKept();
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
  // Hands what an assignment onto iList let go to iList's outermost
  // operation: iLines, and iShown, lines that hold one reference each when
  // iHeld (borrowed from iLines otherwise). Let go at once when iList has no
  // operation in progress.
  static void KeepUntilDone(const NUVFecMultiList& iList, NUVListValNUVBaseUnknown_var&& iLines,
                            std::vector<NUVBaseUnknown*>&& iShown, bool iHeld) {
    NUVFecMultiListWork* outermost = nullptr;
    for (NUVFecMultiListWork* work = _Innermost; work; work = work->_Outer) {
      if (&work->_List == &iList) outermost = work;
    }
    if (!outermost) {
      const NUVListValNUVBaseUnknown_var lines = std::move(iLines);
      const std::vector<NUVBaseUnknown*> shown = std::move(iShown);
      if (iHeld) ReleaseEach(shown);
      return;
    }
    outermost->_Kept.push_back(std::move(iLines));
    if (iHeld) {
      outermost->_KeptHeld.insert(outermost->_KeptHeld.end(), iShown.begin(), iShown.end());
    }
    iShown.clear();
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
  static void ReleaseEach(const std::vector<NUVBaseUnknown*>& iLines) {
    for (NUVBaseUnknown* line : iLines) {
      if (line) line->Release();
    }
  }
  void LetGoKept() {
    const std::vector<NUVListValNUVBaseUnknown_var> kept = std::move(_Kept);
    const std::vector<NUVBaseUnknown*> keptHeld = std::move(_KeptHeld);
    _Kept.clear();
    _KeptHeld.clear();
    ReleaseEach(keptHeld);
  }

  bool _Assigned = false;
  std::vector<NUVListValNUVBaseUnknown_var> _Kept;  // what assignments let go
  std::vector<NUVBaseUnknown*> _KeptHeld;           // shown lines, one reference each
  static inline NUVFecMultiListWork* _Innermost = nullptr;
};
