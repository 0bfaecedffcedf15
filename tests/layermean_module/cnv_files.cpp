/*
 * Builds the text of small converted files in memory: one function lays out a header and
 * fixed-width rows from column names and values, the other derives those values from a fixed list
 * of pressures.
 */
#include "tests/layermean_module/cnv_files.h"

#include <charconv>

namespace castflow::test {

std::string SmallCnvText(const SmallCnv& cnv) {
  std::string text = "* Castflow test cast\r\n";
  text += "# nquan = " + std::to_string(cnv.columns.size()) + "\r\n";
  // With no rows the header still gives 1, not 0.
  text += "# nvalues = " + std::to_string(cnv.rows.empty() ? 1 : cnv.rows.size()) + "\r\n";
  text += "# units = specified\r\n";
  for (std::size_t i = 0; i < cnv.columns.size(); ++i)
    text += "# name " + std::to_string(i) + " = " + cnv.columns[i] + ": column " + std::to_string(i) + "\r\n";
  text += "# interval = " + cnv.interval + "\r\n";
  text += "# start_time = Dec 16 2026 10:00:00\r\n# bad_flag = -9.990e-29\r\n# file_type = ascii\r\n*END*\r\n";
  for (const std::vector<double>& row : cnv.rows) {
    for (double value : row) {
      // Locale-free fixed text, right-aligned in 11 characters.
      char field[32];
      const auto printed = std::to_chars(field, field + sizeof field, value, std::chars_format::fixed, 4);
      const std::size_t n = static_cast<std::size_t>(printed.ptr - field);
      // A text of 11 characters or more gets no padding and is written whole.
      if (n < 11) text.append(11 - n, ' ');
      text.append(field, n);
    }
    text += "\r\n";
  }
  return text;
}

SmallCnv ShortCast(std::vector<std::string> columns) {
  SmallCnv cnv;
  cnv.columns = std::move(columns);
  // Seven scans go down in steps of 0.6 to 4.2, then four come up in steps of 0.8.
  const double pressures[] = {0.6, 1.2, 1.8, 2.4, 3.0, 3.6, 4.2, 3.4, 2.6, 1.8, 1.0};
  for (double p : pressures) {
    std::vector<double> row;
    for (const std::string& column : cnv.columns) {
      if (column == "flag") row.push_back(0.0);
      else if (column == "t090C") row.push_back(20.0 - p);
      else row.push_back(p);
    }
    cnv.rows.push_back(row);
  }
  return cnv;
}

}  // namespace castflow::test
