// NUVBenchListView: a host window with one NUVFecMultiList of five titled
// columns that holds the lines of a data set, as a links dialog builds it.
#pragma once

#include "NUVDialog.h"
#include "NUVFecMultiList.h"

class NUVBenchDataSet;

class NUVBenchListView {
 public:
  explicit NUVBenchListView(const NUVBenchDataSet& iData);
  NUVBenchListView(const NUVBenchListView&) = delete;
  NUVBenchListView& operator=(const NUVBenchListView&) = delete;

  NUVFecMultiList& List() { return _List; }

 private:
  NUVDialog _Window;
  NUVFecMultiList _List;
};
