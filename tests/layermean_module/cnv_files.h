// Small .cnv files for the module's tests: a header with chosen columns and interval, and
// a few rows of a cast going down and back up.
#pragma once

#include <string>
#include <vector>

namespace castflow::test {

struct SmallCnv {
  std::vector<std::string> columns = {"prDM", "depSM", "t090C", "flag"};
  std::string interval = "seconds: 0.5";
  // Rows as value lists, one value per column; by default a cast of 10 scans to 4 dbar.
  std::vector<std::vector<double>> rows;
};

// The whole file text, CR LF line ends, 11-character value texts.
std::string SmallCnvText(const SmallCnv& cnv);

// Pressures of a short cast down to 4 dbar and back: one row per scan, columns filled
// from the pressure (depth = pressure, temperature falling with depth, flag 0).
SmallCnv ShortCast(std::vector<std::string> columns = {"prDM", "depSM", "t090C", "flag"});

}  // namespace castflow::test
