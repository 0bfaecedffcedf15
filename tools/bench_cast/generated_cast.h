// The generated cast of the benchmark programs: twelve columns of a typical converted file,
// and the 11-character fixed-point texts of its ASCII rows.
#pragma once

#include <charconv>
#include <cmath>
#include <string>

namespace castflow::bench {

inline constexpr const char* kCastColumns[12][2] = {
    {"prDM", "Pressure, Digiquartz [db]"},       {"t090C", "Temperature [ITS-90, deg C]"},
    {"t190C", "Temperature, 2 [ITS-90, deg C]"}, {"c0S/m", "Conductivity [S/m]"},
    {"c1S/m", "Conductivity, 2 [S/m]"},          {"sal00", "Salinity, Practical [PSU]"},
    {"sal11", "Salinity, Practical, 2 [PSU]"},   {"depSM", "Depth [salt water, m]"},
    {"timeS", "Time, Elapsed [seconds]"},        {"density00", "Density [density, kg/m^3]"},
    {"scan", "Scan Count"},                      {"flag", "flag"},
};

// Appends an 11-character fixed-point text of value.
inline void AppendFixed(std::string& row, double value, int decimals) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::size_t n = static_cast<std::size_t>(result.ptr - text);
  row.append(11 - n, ' ');
  row.append(text, n);
}

// The header of the cast, up to and including "*END*"; fileType "ascii" or "binary".
inline std::string CastHeader(long scans, const char* fileType) {
  std::string header = "* Tidewell Data File:\r\n# nquan = 12\r\n# nvalues = " + std::to_string(scans) +
                       "\r\n# units = specified\r\n";
  for (int i = 0; i < 12; ++i)
    header += "# name " + std::to_string(i) + " = " + kCastColumns[i][0] + ": " + kCastColumns[i][1] + "\r\n";
  for (int i = 0; i < 12; ++i) header += "# span " + std::to_string(i) + " =      0.000,      0.000\r\n";
  header += "# interval = seconds: 0.0416667\r\n# start_time = Dec 16 2026 10:00:00\r\n"
            "# bad_flag = -9.990e-29\r\n# file_type = ";
  return header + fileType + "\r\n*END*\r\n";
}

// Pressure of scan i of `scans`: down to 2000 dbar over 70% of the scans and back up over
// the rest, with ship heave.
inline double CastPressure(long i, long scans) {
  const long turn = scans * 7 / 10;
  const double p = i <= turn ? 2000.0 * i / turn : 2000.0 * (scans - i) / (scans - turn);
  return p + 0.05 * std::sin(i * 0.7);
}

}  // namespace castflow::bench
