/*
 * Reads .cnv files back for checks: the data rows as numbers, one header value as text, or the
 * whole text in a form two runs can share. Each function reads the file afresh and keeps no state.
 */
#include "tests/support/cnv_read.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "tests/support/temp_home.h"

namespace castflow::test {

std::vector<std::vector<double>> CnvRows(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // Consumes the "*END*" line as well; without one, the result has no rows.
  while (std::getline(in, line) && line.rfind("*END*", 0) != 0) {
  }
  std::vector<std::vector<double>> rows;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<double> row;
    // A remainder shorter than 11 characters is ignored: 25 characters give two values.
    for (std::size_t at = 0; at + 11 <= line.size(); at += 11) {
      std::string field = line.substr(at, 11);
      // from_chars does not skip leading blanks, so without this a padded field would stay 0.
      field.erase(0, field.find_first_not_of(' '));
      double value = 0;
      std::from_chars(field.data(), field.data() + field.size(), value);
      row.push_back(value);
    }
    rows.push_back(row);
  }
  return rows;
}

std::string CnvHeaderValue(const std::string& path, const std::string& key) {
  const std::string text = ReadWholeFile(path);
  const std::size_t at = text.find("# " + key + " = ");
  if (at == std::string::npos) return "<missing>";
  // The 5 covers "# " and " = ": for nquan the value starts 10 characters after the match.
  const std::size_t from = at + key.size() + 5;
  std::string value = text.substr(from, text.find('\r', from) - from);
  value.erase(value.find_last_not_of(' ') + 1);
  return value;
}

std::string ComparableText(const std::filesystem::path& file, const std::string& folder, const std::string& as) {
  std::istringstream in(ReadWholeFile(file));
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.find("_date = ") != std::string::npos) continue;
    // The search resumes behind the inserted text, so an `as` that contains `folder` is not
    // replaced again without end.
    for (std::size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at + as.size()))
      line.replace(at, folder.size(), as);
    kept += line + "\n";
  }
  return kept;
}

}  // namespace castflow::test
