// Writing link tables as CSV, in the links browser's format: a header row,
// then one row of five fields per link; fields follow RFC 4180 (quoted when
// they hold a comma, a quote or a line break; a quote inside is doubled).
// Such files are read back with the browser's reader (NUVLinksCsvReader).
#pragma once

#include <string>

#include "NUVBenchLinkTable.h"

// Writes iTable to iPath, records ended by CRLF. False, with a message in
// oError, when the file cannot be written.
bool NUVBenchWriteCsv(const std::string& iPath, const NUVBenchLinkTable& iTable,
                      std::string& oError);
