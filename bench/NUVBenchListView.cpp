// The benchmarks' links window.
#include "NUVBenchListView.h"

#include <array>

#include "NUVBenchDataSet.h"
#include "NUVBenchLinkTable.h"

// Parents the list to the window, which is declared first and so outlives it, then sets the column
// titles before handing over the data set's lines.
NUVBenchListView::NUVBenchListView(const NUVBenchDataSet& iData)
    : _Window(nullptr, "LinksWindow", 0), _List(&_Window, "Links", 0) {
  std::array<NUVUnicodeString, NUVBenchLinkTable::kColumnCount> titles;
  for (std::size_t c = 0; c < titles.size(); ++c) titles[c] = NUVBenchLinkTable::Titles()[c];
  _List.SetColumnTitles(static_cast<int>(titles.size()), titles.data());
  _List.SetLines(iData.Lines());
}
