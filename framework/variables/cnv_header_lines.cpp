/*
 * Cuts the header into lines byte by byte and sorts them by their first character, each call going
 * on from where the last one left the FILE.
 */
#include "framework/variables/cnv_header_lines.h"

#include <cstring>

namespace castflow {

CnvHeaderLines::Kind CnvHeaderLines::Next(std::string& line, std::string& error) {
  for (;;) {
    // A line ends at a line feed that follows a carriage return.
    line.clear();
    for (;;) {
      const int c = std::getc(file_);
      if (c == EOF) {
        error = "Unexpected end of file";
        return kError;
      }
      if (c == '\n' && !line.empty() && line.back() == '\r') break;
      // Tested after the line end, so 512 characters including the carriage return still pass.
      if (line.size() >= kMaxLine) {
        error = "Header line length exceeds buffer length";
        return kError;
      }
      line.push_back(static_cast<char>(c));
    }
    // A first character exists, because a line ends only after a stored carriage return.
    const char first = line[0];
    if (first == '#' || first == ' ' || first == '\r') return kEntry;
    if (first == '*') {
      if (line.compare(0, 5, "*END*") == 0) return kEnd;
      continue;
    }
    error = "Required header *END* line not found";
    return kError;
  }
}

bool EntryIs(const std::string& line, const char* keyword) {
  const std::size_t length = std::strlen(keyword);
  // The length test also keeps compare from throwing on a line shorter than two characters.
  return line.size() >= 2 + length && line.compare(2, length, keyword) == 0;
}

}  // namespace castflow
