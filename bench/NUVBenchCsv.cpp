// RFC 4180 reader and writer of link tables.
#include "NUVBenchCsv.h"

#include <fstream>
#include <sstream>

namespace {

// Splits iText into records of fields. Line breaks may be CRLF or LF; inside
// quotes they belong to the field.
bool ParseRecords(const std::string& iText, NUVBenchLinkTable& oTable, std::string& oError) {
  NUVBenchLinkTable::Row row;
  std::string field;
  int column = 0;
  bool quoted = false;         // inside a quoted field
  bool recordStarted = false;  // something of the current record was read
  bool header = true;
  long lineNumber = 1;

  auto endField = [&]() {
    if (column < NUVBenchLinkTable::kColumnCount) row[static_cast<std::size_t>(column)].swap(field);
    field.clear();
    ++column;
  };
  auto endRecord = [&]() {
    endField();
    if (!header) oTable.rows.push_back(std::move(row));
    header = false;
    row = NUVBenchLinkTable::Row();
    column = 0;
    recordStarted = false;
  };

  const std::size_t n = iText.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = iText[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < n && iText[i + 1] == '"') {
          field.push_back('"');
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++lineNumber;
        field.push_back(c);
      }
      continue;
    }
    switch (c) {
      case '"':
        quoted = true;
        recordStarted = true;
        break;
      case ',':
        endField();
        recordStarted = true;
        break;
      case '\r':
        if (i + 1 < n && iText[i + 1] == '\n') break;  // the LF ends the record
        endRecord();
        ++lineNumber;
        break;
      case '\n':
        endRecord();
        ++lineNumber;
        break;
      default:
        field.push_back(c);
        recordStarted = true;
    }
  }
  if (quoted) {
    oError = "a quoted field is not closed (line " + std::to_string(lineNumber) + ")";
    return false;
  }
  if (recordStarted || !field.empty() || column > 0) endRecord();
  return true;
}

void WriteField(std::string& ioOut, const std::string& iField) {
  if (iField.find_first_of(",\"\r\n") == std::string::npos) {
    ioOut += iField;
    return;
  }
  ioOut.push_back('"');
  for (char c : iField) {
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

bool NUVBenchReadCsv(const std::string& iPath, NUVBenchLinkTable& oTable, std::string& oError) {
  std::ifstream in(iPath, std::ios::binary);
  if (!in) {
    oError = "cannot open " + iPath;
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) {
    oError = "cannot read " + iPath;
    return false;
  }
  oTable.rows.clear();
  if (!ParseRecords(content.str(), oTable, oError)) {
    oError = iPath + ": " + oError;
    return false;
  }
  return true;
}

bool NUVBenchWriteCsv(const std::string& iPath, const NUVBenchLinkTable& iTable,
                      std::string& oError) {
  std::string out;
  NUVBenchLinkTable::Row titles;
  for (std::size_t j = 0; j < titles.size(); ++j) titles[j] = NUVBenchLinkTable::Titles()[j];
  WriteRecord(out, titles);
  for (const NUVBenchLinkTable::Row& row : iTable.rows) WriteRecord(out, row);
  std::ofstream file(iPath, std::ios::binary | std::ios::trunc);
  if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
    oError = "cannot write " + iPath;
    return false;
  }
  return true;
}
