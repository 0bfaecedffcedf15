// Reads generated casts (by default 1,000,000 scans of 12 columns: about 133 MB as ASCII,
// 48 MB binary) as the plotting module does, and prints the input throughput of a
// profile read (two plotted columns and the flag) and of a TS read (pressure,
// temperature, conductivity and the derived salinity and sigma-theta of pair 0).
//
//   bench_plotread [scans] [directory]
//
// The files are written to `directory` (default: the system's temporary directory) and
// removed afterwards. Run it on a quiet machine; it is not part of the test suite.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "framework/cnv/cnv_values.h"
#include "plot/data/plot_data_file.h"
#include "tools/bench_cast/generated_cast.h"

namespace {

namespace fs = std::filesystem;

using castflow::bench::AppendFixed;

// A cast to 2000 dbar and back, every 50th scan flagged bad.
void WriteCast(const fs::path& path, long scans, bool binary) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  const std::string header = castflow::bench::CastHeader(scans, binary ? "binary" : "ascii");
  std::fwrite(header.data(), 1, header.size(), file);
  std::string block;
  for (long i = 0; i < scans; ++i) {
    const double p = castflow::bench::CastPressure(i, scans);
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
