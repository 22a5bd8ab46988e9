// NUVAllocationSweep: runs an operation once with each of its allocations
// through the model's allocator failing in turn (the 1st, the 2nd, ...), then
// once with none failing, and checks that no run leaves a platform object
// alive.
#pragma once

#include <functional>

class NUVAllocationSweep {
 public:
  // One run: makes what it needs, calls FailNth() just before the operation
  // under test and EndOperation() just after it, then checks the outcome and
  // lets go of everything it made.
  typedef std::function<void(NUVAllocationSweep&)> Run;

  // Calls iRun with the 1st, 2nd, ... allocation of its operation failing
  // until a run in which the hook failed nothing (the operation had no more
  // allocations). A run that leaves a different number of live objects than
  // it found fails the test. Returns the number of runs in which an
  // allocation was failed: the operation's allocation count.
  static int Sweep(const Run& iRun);

  // Plans the failure of this run's allocation: the Nth from now.
  void FailNth();
  // Ends the plan; true when the hook failed the planned allocation.
  bool EndOperation();
  // The allocation of the operation that this run fails (from 1).
  long Nth() const { return _Nth; }

 private:
  explicit NUVAllocationSweep(long iNth) : _Nth(iNth) {}

  long _Nth;
  bool _Armed = false;
  bool _Ended = false;
  bool _Failed = false;
};
