// Derives salinity, sigma-theta, potential temperature, Chen-Millero sound velocity,
// salt-water depth and the descent rate over a 2 s window (the windowed loop) for a
// generated ASCII .cnv (by default 1,000,000 scans of 12 columns, about 130 MB) and prints
// the input throughput and the peak memory of the process.
//
//   bench_derive [scans] [directory] [keep]
//
// The files are written to `directory` (default: the system's temporary directory) and
// removed afterwards, unless "keep" is given. Run it on a quiet machine; it is not part of
// the test suite. Peak memory should not grow with the number of scans.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engines/ExtraVarsCore/derive.h"
#include "platform/rigsetup/con_samples.h"
#include "tools/bench_cast/bench_cast.h"

namespace fs = std::filesystem;

namespace {

// VmHWM of /proc/self/status: the most resident memory the process had, in kB.
long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

void Add(SDeriveData& data, int calcId, int unitId) {
  auto calc = CreateCalcObject(calcId);
  calc->SetUnitID(unitId);
  data.CalcArray.Add(std::move(calc));
}

}  // namespace

int main(int argc, char** argv) {
  long scans = argc > 1 ? std::atol(argv[1]) : 1000000;
  fs::path directory = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
  const std::string stem = "bench_derive_" + std::to_string(::getpid());
  fs::path input = directory / (stem + ".cnv");
  fs::path output = directory / (stem + "_derived.cnv");
  fs::path con = directory / (stem + ".con");
  std::string error;
  if (!castflow::WriteSampleConFile(con.string(), 8, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  castflow::bench::WriteBenchCast(input, scans);
  double megabytes = static_cast<double>(fs::file_size(input)) / 1e6;
  const long peakBefore = PeakResidentKilobytes();

  SDeriveData data;
  data.InputPath = input.string();
  data.OutputPath = output.string();
  data.InstrumentPath = con.string();
  Add(data, 70, 1);   // sal00
  Add(data, 15, 53);  // sigma-theta
  Add(data, 62, 6);   // potemp090C
  Add(data, 74, 33);  // svCM
  Add(data, 17, 31);  // depSM
  Add(data, 18, 32);  // dz/dtM, 2 s window
  data.CalcArray.GetAt(5)->SetParameter(0, 2.0);

  auto start = std::chrono::steady_clock::now();
  const double cpu_start = castflow::bench::ProcessorSeconds();
  int result = DoDerive(&data);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu_seconds = castflow::bench::ProcessorSeconds() - cpu_start;

  std::printf("input: %ld scans x 12 columns, %.1f MB; output %.1f MB\n", scans, megabytes,
              static_cast<double>(fs::file_size(output)) / 1e6);
  std::printf("derive 6 variables (windowed loop): %.3f s, %.1f MB/s of input, result %d\n", seconds,
              megabytes / seconds, result);
  std::printf("derive: %.3f s of processor time, %.1f MB/s per core\n", cpu_seconds, megabytes / cpu_seconds);
  std::printf("peak resident memory: %ld kB before the run, %ld kB after\n", peakBefore, PeakResidentKilobytes());
  castflow::bench::KeepOrRemove(argc > 3 && std::string(argv[3]) == "keep", {input, output, con});
  return result == 1 ? 0 : 1;
}
