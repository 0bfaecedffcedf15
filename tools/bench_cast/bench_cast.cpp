#include "tools/bench_cast/bench_cast.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace castflow::bench {

namespace {

const char* const kColumns[12][2] = {
    {"prDM", "Pressure, Digiquartz [db]"},   {"t090C", "Temperature [ITS-90, deg C]"},
    {"t190C", "Temperature, 2 [ITS-90, deg C]"}, {"c0S/m", "Conductivity [S/m]"},
    {"c1S/m", "Conductivity, 2 [S/m]"},      {"sal00", "Salinity, Practical [PSU]"},
    {"sal11", "Salinity, Practical, 2 [PSU]"}, {"depSM", "Depth [salt water, m]"},
    {"timeS", "Time, Elapsed [seconds]"},    {"density00", "Density [density, kg/m^3]"},
    {"scan", "Scan Count"},                  {"flag", "flag"},
};

// An 11-character fixed-point text.
void AppendFixed(std::string& row, double value, int decimals) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::size_t n = static_cast<std::size_t>(result.ptr - text);
  row.append(11 - n, ' ');
  row.append(text, n);
}

}  // namespace

// A cast down to 2000 dbar over 70% of the scans and back up over the rest.
void WriteBenchCast(const std::filesystem::path& path, long scans) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::string header = "* Tidewell Data File:\r\n# nquan = 12\r\n# nvalues = " + std::to_string(scans) +
                       "\r\n# units = specified\r\n";
  for (int i = 0; i < 12; ++i)
    header += "# name " + std::to_string(i) + " = " + kColumns[i][0] + ": " + kColumns[i][1] + "\r\n";
  for (int i = 0; i < 12; ++i) header += "# span " + std::to_string(i) + " =      0.000,      0.000\r\n";
  header += "# interval = seconds: 0.0416667\r\n# start_time = Dec 16 2026 10:00:00\r\n"
            "# bad_flag = -9.990e-29\r\n# file_type = ascii\r\n*END*\r\n";
  std::fwrite(header.data(), 1, header.size(), file);
  std::string block;
  long turn = scans * 7 / 10;
  for (long i = 0; i < scans; ++i) {
    double p = i <= turn ? 2000.0 * i / turn : 2000.0 * (scans - i) / (scans - turn);
    p += 0.05 * std::sin(i * 0.7);  // ship heave
    double t = 20.0 - p / 150.0;
    double s = 34.0 + p / 2000.0;
    AppendFixed(block, p, 3);
    AppendFixed(block, t, 4);
    AppendFixed(block, t + 0.001, 4);
    AppendFixed(block, 4.0 + t / 20.0, 6);
    AppendFixed(block, 4.0 + t / 20.0 + 1e-5, 6);
    AppendFixed(block, s, 4);
    AppendFixed(block, s + 0.001, 4);
    AppendFixed(block, p * 0.99, 3);
    AppendFixed(block, i * 0.0416667, 3);
    AppendFixed(block, 1025.0 + p / 200.0, 4);
    AppendFixed(block, static_cast<double>(i + 1), 0);
    block += " 0.0000e+00\r\n";
    if (block.size() > (1 << 20)) {
      std::fwrite(block.data(), 1, block.size(), file);
      block.clear();
    }
  }
  std::fwrite(block.data(), 1, block.size(), file);
  std::fclose(file);
}


}  // namespace castflow::bench
