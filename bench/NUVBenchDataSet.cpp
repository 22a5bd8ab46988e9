// Making and keeping the benchmark data sets.
#include "NUVBenchDataSet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>

#include "NUVBenchLine.h"
#include "NUVLinksCsvReader.h"
#include "NUVLinksTable.h"

namespace {

NUVBenchOptions& Options() {
  static NUVBenchOptions options;
  return options;
}

// Null while the generator is in use; Get chooses its source by this.
std::unique_ptr<NUVBenchLinkTable>& LoadedFile() {
  static std::unique_ptr<NUVBenchLinkTable> table;
  return table;
}

}  // namespace

void NUVBenchDataSet::Configure(const NUVBenchOptions& iOptions) {
  Options() = iOptions;
  // Dropped before the early return, so that a configuration without a file goes back to the
  // generator.
  LoadedFile().reset();
  if (iOptions.dataFile.empty()) return;
  // Read as the links browser reads it; each line of a data set then gets
  // texts of its own, as the generator's lines do.
  NUVLinksTable links;
  NUVLinksCsvReader reader;
  if (auto error = reader.ReadFile(iOptions.dataFile, links)) {
    std::fprintf(stderr, "nuv-bench: %s\n", error->ToString().c_str());
    // Ends the program before a data set is made from a file that could not be read.
    std::exit(2);
  }
  auto table = std::make_unique<NUVBenchLinkTable>();
  table->rows.resize(static_cast<std::size_t>(links.GetRowCount()));
  for (int r = 1; r <= links.GetRowCount(); ++r) {
    const NUVLinksTable::RowTexts cells = links.GetRow(r);
    // The table counts its rows from 1 and the vector from 0: row 1 goes to rows[0].
    NUVBenchLinkTable::Row& row = table->rows[static_cast<std::size_t>(r - 1)];
    for (int c = 0; c < NUVBenchLinkTable::kColumnCount; ++c) row[c] = cells[c]->ConvertToUTF8();
  }
  LoadedFile() = std::move(table);
}

const NUVBenchLinkTable* NUVBenchDataSet::FileTable() {
  return LoadedFile().get();
}

const NUVBenchDataSet& NUVBenchDataSet::Get(int iLines) {
  // Kept until the process ends, so that no case pays for making them.
  static std::map<int, std::unique_ptr<NUVBenchDataSet>> sets;
  // A size not asked for yet gets a null entry here, which the test below takes as first use. Map
  // entries do not move, so references returned earlier stay valid when other sizes are added.
  std::unique_ptr<NUVBenchDataSet>& set = sets[iLines];
  if (!set) {
    if (const NUVBenchLinkTable* file = FileTable()) {
      // A file shorter than iLines gives all its rows: 1,000 rows asked for 5,000 lines make a set
      // whose LineCount is 1,000, kept under the key 5,000.
      set.reset(new NUVBenchDataSet(file->rows, iLines));
    } else {
      // This table lasts only for the block; the constructor takes its own copies of the texts.
      const NUVBenchLinkTable table = NUVBenchLinkTable::Generate(iLines, Options().seed);
      set.reset(new NUVBenchDataSet(table.rows, iLines));
    }
  }
  return *set;
}

NUVBenchDataSet::NUVBenchDataSet(const std::vector<NUVBenchLinkTable::Row>& iRows, int iCount) {
  const std::size_t count = std::min(iRows.size(), static_cast<std::size_t>(iCount));
  _Lines.Reserve(static_cast<int>(count));
  for (std::vector<std::u16string>& column : _Keys) column.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    NUVBenchLine::Texts texts;
    for (std::size_t c = 0; c < texts.size(); ++c) {
      texts[c] = NUVUnicodeString(std::string_view(iRows[k][c]));
      const char16_t* units = texts[c].Data();
      // Data may be null for a text without units, and a string cannot be built from a null
      // pointer, hence the empty literal with length 0.
      _Keys[c].emplace_back(units ? units : u"",
                            static_cast<std::size_t>(texts[c].GetLengthInChar()));
    }
    // The texts are moved away here, so the keys had to be copied from them in the loop above.
    NUVBenchLine* line = new NUVBenchLine(std::move(texts));
    if (!line) {
      std::fprintf(stderr, "nuv-bench: out of memory at line %zu\n", k + 1);
      std::exit(3);
    }
    _Lines.Append(NUVBaseUnknown_var(line));
    line->Release();  // the list's reference keeps it
  }
}
