// Bin averages a generated ASCII .cnv (by default 1,000,000 scans of 12 columns, about
// 130 MB) into 1 dbar pressure bins and prints the input throughput.
//
//   bench_layermean [scans] [directory] [keep]
//
// The file is written to `directory` (default: the system's temporary directory) and
// removed afterwards, unless "keep" is given. Run it on a quiet machine; it is not part of the test suite.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engines/LayerMeanCore/layer_mean.h"
#include "tools/bench_cast/bench_cast.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  long scans = argc > 1 ? std::atol(argv[1]) : 1000000;
  fs::path directory = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
  fs::path input = castflow::bench::BenchFile(directory, "bench_layermean");
  fs::path output = castflow::bench::BenchFile(directory, "bench_layermean_avg");
  castflow::bench::WriteBenchCast(input, scans);
  double megabytes = static_cast<double>(fs::file_size(input)) / 1e6;

  SLayerMeanData data;
  data.InputPath = input.string();
  data.OutputPath = output.string();
  data.BinType = BIN_TYPE_PRESSURE;
  data.BinSize = 1.0;
  data.IncludeNumberScans = 1;

  auto start = std::chrono::steady_clock::now();
  const double cpu_start = castflow::bench::ProcessorSeconds();
  int result = DoLayerMean(&data);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu_seconds = castflow::bench::ProcessorSeconds() - cpu_start;

  std::printf("input: %ld scans x 12 columns, %.1f MB\n", scans, megabytes);
  std::printf("bin averaging by 1 dbar (pre-scan and scan loop): %.3f s, %.1f MB/s, result %d\n", seconds,
              megabytes / seconds, result);
  std::printf("bin averaging: %.3f s of processor time, %.1f MB/s per core\n", cpu_seconds, megabytes / cpu_seconds);
  castflow::bench::KeepOrRemove(argc > 3 && std::string(argv[3]) == "keep", {input, output});
  return result == 1 ? 0 : 1;
}
