// NUVBenchLinkTable: rows of five texts modelling links between documents
// (pointing document, pointed document, link type, status, element), made by
// a seeded generator or read from a CSV file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct NUVBenchLinkTable {
  static constexpr int kColumnCount = 5;
  typedef std::array<std::string, kColumnCount> Row;

  // The column titles, as the CSV header row writes them.
  static const std::array<const char*, kColumnCount>& Titles();

  // iLines rows, the same for the same seed: about iLines/20 distinct
  // pointing documents, iLines/50 distinct pointed documents, 8 link types,
  // 4 statuses (about 70% "OK"), element names mostly distinct and about
  // 10% empty.
  static NUVBenchLinkTable Generate(int iLines, std::uint64_t iSeed);

  std::vector<Row> rows;
};
