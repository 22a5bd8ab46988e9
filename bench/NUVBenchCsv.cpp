// The RFC 4180 writer of link tables.
#include "NUVBenchCsv.h"

#include <fstream>

namespace {

void WriteField(std::string& ioOut, const std::string& iField) {
  // Fields with none of these four characters go out as they are; an empty field is written as
  // nothing between its commas.
  if (iField.find_first_of(",\"\r\n") == std::string::npos) {
    ioOut += iField;
    return;
  }
  ioOut.push_back('"');
  for (char c : iField) {
    // The extra quote goes before the quote itself: a"b becomes "a""b".
    if (c == '"') ioOut.push_back('"');
    ioOut.push_back(c);
  }
  ioOut.push_back('"');
}

void WriteRecord(std::string& ioOut, const NUVBenchLinkTable::Row& iFields) {
  for (std::size_t j = 0; j < iFields.size(); ++j) {
    if (j) ioOut.push_back(',');
    WriteField(ioOut, iFields[j]);
  }
  ioOut += "\r\n";
}

}  // namespace

bool NUVBenchWriteCsv(const std::string& iPath, const NUVBenchLinkTable& iTable,
                      std::string& oError) {
  // The whole text is built in memory first, then written with a single call.
  std::string out;
  NUVBenchLinkTable::Row titles;
  for (std::size_t j = 0; j < titles.size(); ++j) titles[j] = NUVBenchLinkTable::Titles()[j];
  WriteRecord(out, titles);
  for (const NUVBenchLinkTable::Row& row : iTable.rows) WriteRecord(out, row);
  // Binary mode keeps the CRLF as written; a text stream on Windows would turn it into CR CR LF.
  std::ofstream file(iPath, std::ios::binary | std::ios::trunc);
  if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
    oError = "cannot write " + iPath;
    return false;
  }
  return true;
}
