// NUVFecMultiListReading: a reading of a list's lines that sees them as they
// were when it began, without holding or copying them while they stay.
//
// A line's own code may change the list's lines while the line is asked
// (SetLines, AddLine, RemoveLines, operator=). Each of those first calls
// BeforeLinesChange: every reading of those lines still in progress then
// copies them into its keeping (one reference each), and goes on over the
// copy, so that it sees the same lines and each stays alive while it is
// asked. A reading during which nothing changes reads the list's own lines,
// which hold every line already: no copy, no count per line.
//
// Readings belong to the dialog thread, as the lists do, and end in the
// reverse order of their start (they live on the stack).
#pragma once

#include "NUVListValNUVBaseUnknown_var.h"

class NUVFecMultiListReading {
 public:
  explicit NUVFecMultiListReading(const NUVListValNUVBaseUnknown_var& iLines)
      : _Lines(iLines), _Count(iLines.Size()), _Outer(_Innermost) {
    _Innermost = this;
  }
  NUVFecMultiListReading(const NUVFecMultiListReading&) = delete;
  NUVFecMultiListReading& operator=(const NUVFecMultiListReading&) = delete;
  ~NUVFecMultiListReading() { _Innermost = _Outer; }

  // The number of lines when the reading began.
  int Size() const noexcept { return _Count; }
  // True once the list's lines changed during the reading (the reading then
  // keeps its own copy, and the lines it gives may be gone from the list).
  bool Copied() const noexcept { return _Copied; }
  // Line k (1 <= k <= Size()) as it was when the reading began. Ask again
  // after each call into a line's code: the place it is kept may change.
  const NUVBaseUnknown_var& operator[](int k) const { return _Copied ? _Kept[k] : _Lines[k]; }

  // To be called before iLines, the lines of a list, change.
  static void BeforeLinesChange(const NUVListValNUVBaseUnknown_var& iLines) {
    for (NUVFecMultiListReading* reading = _Innermost; reading; reading = reading->_Outer) {
      if (&reading->_Lines == &iLines && !reading->_Copied) {
        reading->_Kept = iLines;
        reading->_Copied = true;
      }
    }
  }

 private:
  const NUVListValNUVBaseUnknown_var& _Lines;  // the list's own, while unchanged
  const int _Count;
  NUVListValNUVBaseUnknown_var _Kept;  // the copy made before a change
  bool _Copied = false;
  NUVFecMultiListReading* _Outer;  // the reading that began before this one
  static inline NUVFecMultiListReading* _Innermost = nullptr;
};
