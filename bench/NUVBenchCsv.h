// Reading and writing link tables as CSV: a header row, then one row of five
// fields per link; fields follow RFC 4180 (quoted when they hold a comma, a
// quote or a line break; a quote inside is doubled).
#pragma once

#include <string>

#include "NUVBenchLinkTable.h"

// Reads iPath into oTable (its rows replaced). The first record is the
// header and is skipped. Records with fewer than five fields get empty texts,
// fields beyond the fifth are ignored; a blank last line is no record.
// False, with a message in oError, when the file cannot be read or a quoted
// field is not closed.
bool NUVBenchReadCsv(const std::string& iPath, NUVBenchLinkTable& oTable, std::string& oError);

// Writes iTable to iPath, records ended by CRLF. False, with a message in
// oError, when the file cannot be written.
bool NUVBenchWriteCsv(const std::string& iPath, const NUVBenchLinkTable& iTable,
                      std::string& oError);
