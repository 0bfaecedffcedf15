// Bin averages a generated ASCII .cnv (by default 1,000,000 scans of 12 columns, about
// 130 MB) into 1 dbar pressure bins and prints the input throughput.
//
//   bench_layermean [scans] [directory] [keep]
//
// The file is written to `directory` (default: the system's temporary directory) and
// removed afterwards, unless "keep" is given. Run it on a quiet machine; it is not part of the test suite.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engines/LayerMeanCore/layer_mean.h"
#include "tools/bench_cast/generated_cast.h"

namespace {

namespace fs = std::filesystem;

using castflow::bench::AppendFixed;

// A cast down to 2000 dbar over 70% of the scans and back up over the rest.
void WriteCast(const fs::path& path, long scans) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  const std::string header = castflow::bench::CastHeader(scans, "ascii");
  std::fwrite(header.data(), 1, header.size(), file);
  std::string block;
  for (long i = 0; i < scans; ++i) {
    const double p = castflow::bench::CastPressure(i, scans);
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

}  // namespace

int main(int argc, char** argv) {
  long scans = argc > 1 ? std::atol(argv[1]) : 1000000;
  fs::path directory = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
  fs::path input = directory / ("bench_layermean_" + std::to_string(::getpid()) + ".cnv");
  fs::path output = directory / ("bench_layermean_" + std::to_string(::getpid()) + "_avg.cnv");
  WriteCast(input, scans);
  double megabytes = static_cast<double>(fs::file_size(input)) / 1e6;

  SLayerMeanData data;
  data.InputPath = input.string();
  data.OutputPath = output.string();
  data.BinType = BIN_TYPE_PRESSURE;
  data.BinSize = 1.0;
  data.IncludeNumberScans = 1;

  auto start = std::chrono::steady_clock::now();
  int result = DoLayerMean(&data);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("input: %ld scans x 12 columns, %.1f MB\n", scans, megabytes);
  std::printf("bin averaging by 1 dbar (pre-scan and scan loop): %.3f s, %.1f MB/s, result %d\n", seconds,
              megabytes / seconds, result);
  if (argc > 3 && std::string(argv[3]) == "keep") {
    std::printf("kept: %s and %s\n", input.c_str(), output.c_str());
  } else {
    std::error_code ec;
    fs::remove(input, ec);
    fs::remove(output, ec);
  }
  return result == 1 ? 0 : 1;
}
