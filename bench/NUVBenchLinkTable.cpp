// The seeded generator of link rows.
#include "NUVBenchLinkTable.h"

#include <algorithm>
#include <cstdio>

#include "NUVBenchRandom.h"

namespace {

// Pads the number with zeros to at least five digits, so 7 with "Part_" and ".part" gives
// "Part_00007.part", and names sort as text in number order up to 99999.
std::string Numbered(const char* iPrefix, std::uint32_t iNumber, const char* iSuffix) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s%05u%s", iPrefix, static_cast<unsigned>(iNumber),
                iSuffix);
  return buffer;
}

const char* const kLinkTypes[] = {"Instance", "Publication", "Import",    "Copy with link",
                                  "Context",  "Constraint",  "Parameter", "Design table"};

// Cumulative shares out of 100: OK 70, Broken 12, Not loaded 10, Out of date 8.
const char* StatusOf(std::uint32_t iPercent) {
  // Expects 0 to 99. Each bound is the sum of the shares so far: 69 is "OK", 70 "Broken", 82 "Not
  // loaded", 92 "Out of date".
  if (iPercent < 70) return "OK";
  if (iPercent < 82) return "Broken";
  if (iPercent < 92) return "Not loaded";
  return "Out of date";
}

const char* const kElementKinds[] = {"Pad",   "Pocket", "Hole",    "Sketch", "Plane", "Point",
                                     "Shaft", "Fillet", "Chamfer", "Body",   "Line",  "Surface"};

}  // namespace

const std::array<const char*, NUVBenchLinkTable::kColumnCount>& NUVBenchLinkTable::Titles() {
  static const std::array<const char*, kColumnCount> titles = {
      "Pointing document", "Pointed document", "Link type", "Status", "Element"};
  return titles;
}

NUVBenchLinkTable NUVBenchLinkTable::Generate(int iLines, std::uint64_t iSeed) {
  NUVBenchLinkTable table;
  // Must precede the cast below, which would turn -1 into 4294967295 rows.
  if (iLines <= 0) return table;
  NUVBenchRandom random(iSeed);
  const std::uint32_t lines = static_cast<std::uint32_t>(iLines);
  // Below 20 lines the division gives 0; the floor of 1 keeps one name to draw from.
  const std::uint32_t pointing = std::max<std::uint32_t>(1, lines / 20);
  const std::uint32_t pointed = std::max<std::uint32_t>(1, lines / 50);
  const std::uint32_t elementNumbers = lines * 16;  // few repeats among the names
  table.rows.reserve(lines);
  for (std::uint32_t k = 0; k < lines; ++k) {
    Row row;
    // The draws share one sequence, so adding, removing or reordering one changes the rows made
    // from a given seed.
    row[0] = Numbered("Part_", random.Below(pointing), ".part");
    row[1] = Numbered("Product_", random.Below(pointed), ".product");
    // The bound must match the number of entries in kLinkTypes.
    row[2] = kLinkTypes[random.Below(8)];
    row[3] = StatusOf(random.Below(100));
    if (random.Below(10) != 0) {
      // Drawn in its own statement, so the kind surely comes before the number.
      const char* kind = kElementKinds[random.Below(12)];
      row[4] = std::string(kind) + "." + std::to_string(1 + random.Below(elementNumbers));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}
