// NUVBenchDataSet: the lines of one benchmark size, made once and shared by
// every case of that size: the line objects for the library, and the same
// texts extracted once as plain standard strings for the lower bounds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "NUVBenchLinkTable.h"
#include "NUVListValNUVBaseUnknown_var.h"

struct NUVBenchOptions {
  std::string dataFile;  // empty: the seeded generator
  std::uint64_t seed = 20240611;
  std::vector<int> sizes;  // the sizes to run
};

class NUVBenchDataSet {
 public:
  static constexpr int kColumnCount = NUVBenchLinkTable::kColumnCount;
  typedef std::array<std::vector<std::u16string>, kColumnCount> Keys;

  // Where the lines come from; set once, before any Get.
  static void Configure(const NUVBenchOptions& iOptions);
  // The rows of the CSV file given, or null when the generator is used.
  static const NUVBenchLinkTable* FileTable();

  // The data set of iLines lines (the first iLines rows of the CSV file, or
  // the generator's rows for that size), made on first use and kept.
  static const NUVBenchDataSet& Get(int iLines);

  int LineCount() const { return _Lines.Size(); }
  // One NUVBenchLine per row, in row order; one reference each.
  const NUVListValNUVBaseUnknown_var& Lines() const { return _Lines; }
  // keys[c][k]: the text of row k in column c + 1 (both from 0), UTF-16.
  const Keys& ColumnKeys() const { return _Keys; }

 private:
  explicit NUVBenchDataSet(const std::vector<NUVBenchLinkTable::Row>& iRows, int iCount);

  NUVListValNUVBaseUnknown_var _Lines;
  Keys _Keys;
};
