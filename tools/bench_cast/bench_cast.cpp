/*
 * Generates the synthetic cast that benchmark programs use as input and provides the steps around
 * a run. A program can take a path from BenchFile, have WriteBenchCast fill it, read
 * ProcessorSeconds before and after its work, and finish with KeepOrRemove. The cast depends only
 * on the number of scans, so equal counts give identical files and comparable timings.
 */
#include "tools/bench_cast/bench_cast.h"

#include "tools/bench_cast/generated_cast.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <string>

namespace castflow::bench {

namespace fs = std::filesystem;

void WriteBenchCast(const fs::path& path, long scans) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  const std::string header = CastHeader(scans, "ascii");
  std::fwrite(header.data(), 1, header.size(), file);
  std::string block;
  for (long i = 0; i < scans; ++i) {
    const double p = CastPressure(i, scans);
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
    // Full blocks of about 1 MiB go out here, the remainder after the loop.
    if (block.size() > (1 << 20)) {
      std::fwrite(block.data(), 1, block.size(), file);
      block.clear();
    }
  }
  std::fwrite(block.data(), 1, block.size(), file);
  std::fclose(file);
}


// std::clock counts all threads of the process, so the difference of two readings can exceed the
// elapsed time.
double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

fs::path BenchFile(const fs::path& directory, const char* stem) {
  return directory / (std::string(stem) + "_" + std::to_string(::getpid()) + ".cnv");
}

void KeepOrRemove(bool keep, const std::vector<fs::path>& files) {
  if (keep) {
    std::string names;
    for (std::size_t i = 0; i < files.size(); ++i)
      names += (i == 0 ? "" : i + 1 == files.size() ? " and " : ", ") + files[i].string();
    std::printf("kept: %s\n", names.c_str());
    return;
  }
  // With an error code fs::remove does not throw, so one file that cannot be removed does not keep
  // the others from being tried.
  std::error_code ec;
  for (const fs::path& file : files) fs::remove(file, ec);
}

}  // namespace castflow::bench
