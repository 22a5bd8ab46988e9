// The lists' thread rule: the sort step's state is class-wide, so a sort
// that starts while another thread's sort runs stops the process; a list
// handed over to a worker between sorts sorts there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "NUVFecListTest.h"

using ::testing::ElementsAre;

class NUVFecThreadTest : public NUVFecListTest {
 protected:
  NUVFecThreadTest() {
    AddLine({"b"});
    AddLine({"c"});
    AddLine({"a"});
    _List.SetOrderingColumn(1);
  }
};

TEST_F(NUVFecThreadTest, HandOver_AListSortsOnTheWorkerItWasHandedTo) {
  _List.UpdateVisu(1);
  _List.SetOrderingColumn(-1);
  // The worker takes the list after this thread's last use and gives it back
  // by ending (the join).
  HRESULT workerResult = E_FAIL;
  std::thread worker([&] { workerResult = _List.UpdateVisu(1); });
  worker.join();
  EXPECT_EQ(S_OK, workerResult);
  EXPECT_THAT(Column(1), ElementsAre("c", "b", "a"));
  _List.SetOrderingColumn(1);
  ASSERT_EQ(S_OK, _List.UpdateVisu(1));
  EXPECT_THAT(Column(1), ElementsAre("a", "b", "c"));
  ExpectNoSortRunning();
}

// A thread whose list sorts and stays inside its sort (in a line's text)
// until the process ends: this thread's sort starts while the other's runs.
void SortWhileAnotherThreadSorts(NUVFecMultiList& ioList) {
  // Never destroyed: the other thread waits on them until the process ends.
  static std::mutex mutex;
  static std::condition_variable changed;
  static bool inside = false;
  std::thread other([] {
    NUVDialog dialog(nullptr, "OtherDialog");
    NUVFecMultiList list(&dialog, "Other", 0);
    NUVFecTestLine* first = new NUVFecTestLine({"y"});
    NUVFecTestLine* second = new NUVFecTestLine({"x"});
    second->SetOnText([](int) {
      std::unique_lock<std::mutex> lock(mutex);
      inside = true;
      changed.notify_all();
      changed.wait(lock, [] { return false; });  // until the process ends
    });
    list.AddLine(first);
    list.AddLine(second);
    first->Release();
    second->Release();
    list.SetOrderingColumn(1);
    list.UpdateVisu(1);
  });
  other.detach();
  {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [] { return inside; });
  }
  ioList.UpdateVisu(1);
}

TEST_F(NUVFecThreadTest, ConcurrentSorts_StopTheProcessNamingTheRule) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(SortWhileAnotherThreadSorts(_List),
               "a list sorts on one thread while a list sorts on another; every list of a "
               "process belongs to one thread at a time");
}
