// Reads generated casts (by default 1,000,000 scans of 12 columns: about 133 MB as ASCII,
// 48 MB binary) as the plotting module does, and prints the input throughput of a
// profile read (two plotted columns and the flag) and of a TS read (pressure,
// temperature, conductivity and the derived salinity and sigma-theta of pair 0).
//
//   bench_plotread [scans] [directory]
//
// The files are written to `directory` (default: the system's temporary directory) and
// removed afterwards. Run it on a quiet machine; it is not part of the test suite.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engines/CnvFile/cnv_values.h"
#include "plot/data/plot_data_file.h"

namespace {

namespace fs = std::filesystem;

const char* const kColumns[12][2] = {
    {"prDM", "Pressure, Digiquartz [db]"},       {"t090C", "Temperature [ITS-90, deg C]"},
    {"t190C", "Temperature, 2 [ITS-90, deg C]"}, {"c0S/m", "Conductivity [S/m]"},
    {"c1S/m", "Conductivity, 2 [S/m]"},          {"sal00", "Salinity, Practical [PSU]"},
    {"sal11", "Salinity, Practical, 2 [PSU]"},   {"depSM", "Depth [salt water, m]"},
    {"timeS", "Time, Elapsed [seconds]"},        {"density00", "Density [density, kg/m^3]"},
    {"scan", "Scan Count"},                      {"flag", "flag"},
};

void AppendFixed(std::string& row, double value, int decimals) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::size_t n = static_cast<std::size_t>(result.ptr - text);
  row.append(11 - n, ' ');
  row.append(text, n);
}

// A cast to 2000 dbar and back, every 50th scan flagged bad.
void WriteCast(const fs::path& path, long scans, bool binary) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::string header = "* Tidewell Data File:\r\n# nquan = 12\r\n# nvalues = " + std::to_string(scans) +
                       "\r\n# units = specified\r\n";
  for (int i = 0; i < 12; ++i)
    header += "# name " + std::to_string(i) + " = " + kColumns[i][0] + ": " + kColumns[i][1] + "\r\n";
  for (int i = 0; i < 12; ++i) header += "# span " + std::to_string(i) + " =      0.000,   2000.000\r\n";
  header += "# interval = seconds: 0.0416667\r\n# start_time = Dec 16 2026 10:00:00\r\n"
            "# bad_flag = -9.990e-29\r\n# file_type = ";
  header += binary ? "binary\r\n*END*\r\n" : "ascii\r\n*END*\r\n";
  std::fwrite(header.data(), 1, header.size(), file);
  std::string block;
  const long turn = scans * 7 / 10;
  for (long i = 0; i < scans; ++i) {
    const double p = (i <= turn ? 2000.0 * i / turn : 2000.0 * (scans - i) / (scans - turn)) + 0.05 * std::sin(i * 0.7);
    const double t = 20.0 - p / 150.0, s = 34.0 + p / 2000.0;
    const double values[12] = {p, t, t + 0.001, 4.0 + t / 20.0, 4.0 + t / 20.0 + 1e-5, s, s + 0.001, p * 0.99,
                               i * 0.0416667, 1025.0 + p / 200.0, static_cast<double>(i + 1),
                               i % 50 == 0 ? -9.990e-29 : 0.0};
    const int decimals[12] = {3, 4, 4, 6, 6, 4, 4, 3, 3, 4, 0, 0};
    for (int c = 0; c < 12; ++c) {
      if (binary) {
        char bytes[4];
        castflow::EncodeBinaryValue(values[c], 0, bytes);
        block.append(bytes, 4);
      } else if (c == 11) {
        block += values[c] == 0.0 ? " 0.0000e+00" : " -9.990e-29";
      } else {
        AppendFixed(block, values[c], decimals[c]);
      }
    }
    if (!binary) block += "\r\n";
    if (block.size() > (1 << 20)) {
      std::fwrite(block.data(), 1, block.size(), file);
      block.clear();
    }
  }
  std::fwrite(block.data(), 1, block.size(), file);
  std::fclose(file);
}

// Reads the file with buffers on `columns` (header indexes; -1 and -2 stand for the derived
// salinity and sigma-theta of pair 0) and prints the throughput.
bool Read(const fs::path& path, const char* what, std::initializer_list<int> columns) {
  CPlotDataFile file;
  if (!file.Open(path.string(), true) || !file.ReadHeader()) return false;
  for (int c : columns) {
    const int column = c == -1 ? file.GetDerivedSalinityColumn(0) : c == -2 ? file.GetDerivedDensityColumn(0) : c;
    file.AllocateBuffer(column, true);
  }
  const auto start = std::chrono::steady_clock::now();
  const bool ok = file.ReadScans();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double megabytes = static_cast<double>(fs::file_size(path)) / 1e6;
  std::printf("%-48s %7.3f s  %7.1f MB/s  %d points\n", what, seconds, megabytes / seconds, file.GetPointCount());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const long scans = argc > 1 ? std::atol(argv[1]) : 1000000;
  const fs::path directory = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
  const std::string stem = "bench_plotread_" + std::to_string(::getpid());
  const fs::path ascii = directory / (stem + "_a.cnv");
  const fs::path binary = directory / (stem + "_b.cnv");
  WriteCast(ascii, scans, false);
  WriteCast(binary, scans, true);
  std::printf("input: %ld scans x 12 columns, %.1f MB ASCII, %.1f MB binary\n", scans,
              static_cast<double>(fs::file_size(ascii)) / 1e6, static_cast<double>(fs::file_size(binary)) / 1e6);
  bool ok = true;
  ok &= Read(ascii, "ASCII, pressure and temperature with the flag", {0, 1});
  ok &= Read(ascii, "ASCII, TS with derived pair 0", {0, 1, 3, -1, -2});
  ok &= Read(binary, "binary, pressure and temperature with the flag", {0, 1});
  ok &= Read(binary, "binary, TS with derived pair 0", {0, 1, 3, -1, -2});
  std::error_code ec;
  fs::remove(ascii, ec);
  fs::remove(binary, ec);
  return ok ? 0 : 1;
}
