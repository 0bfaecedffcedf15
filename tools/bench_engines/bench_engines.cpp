// Runs one engine on a generated ASCII .cnv (by default 1,000,000 scans of 12 columns,
// about 134 MB) and prints its input throughput.
//
//   bench_engines <mode> [scans] [directory] [keep]
//
// Modes:
//   copy      the pass-through run alone: every row read and written, nothing changed
//   lagshift  three columns advanced by fractional amounts (t090C +0.073 s, c0S/m
//             -0.031 s, sal00 +1.1 s)
//   wallheat  both conductivity sensors corrected (alpha 0.03, 1/beta 7 s)
//
// The file is written to `directory` (default: the system's temporary directory) and
// removed afterwards, unless "keep" is given. Run it on a quiet machine; it is not part
// of the test suite.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engines/CnvFile/pass_through.h"
#include "engines/LagShiftCore/lag_shift.h"
#include "engines/WallHeatCore/wall_heat.h"
#include "tools/bench_cast/bench_cast.h"

namespace {

namespace fs = std::filesystem;

void AddCalc(CCalcArray& calcs, int calcId, int ordinal, int unit) {
  auto calc = CreateCalcObject(calcId);
  calc->SetOrdinal(ordinal);
  calc->SetUnitID(unit);
  calcs.Add(std::move(calc));
}

int RunCopy(const std::string& in, const std::string& out) {
  SModuleData data;
  data.InputPath = in;
  data.OutputPath = out;
  castflow::CnvPassThrough run(&data, "copy");
  if (!run.Open() || !run.WriteHeader({})) return run.Fail();
  castflow::CnvScan scan;
  castflow::ScanRead r;
  while ((r = run.ReadScan(scan)) == castflow::ScanRead::kScan) run.WriteRow(scan.values.data(), &scan);
  return r == castflow::ScanRead::kFailed ? run.Fail() : run.Finish(r == castflow::ScanRead::kStopped);
}

int RunLagShift(const std::string& in, const std::string& out) {
  SLagShift_Data data;
  data.InputPath = in;
  data.OutputPath = out;
  AddCalc(data.CalcArray, 81, 0, 6);
  AddCalc(data.CalcArray, 12, 0, 4);
  AddCalc(data.CalcArray, 70, 0, 1);
  data.AdvanceValues = {0.073, -0.031, 1.1};
  return DoLagShift(&data);
}

int RunWallHeat(const std::string& in, const std::string& out) {
  SWallHeat_Data data;
  data.InputPath = in;
  data.OutputPath = out;
  return DoWallHeat(&data);
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, std::function<int(const std::string&, const std::string&)>> modes = {
      {"copy", RunCopy}, {"lagshift", RunLagShift}, {"wallheat", RunWallHeat}};
  if (argc < 2 || modes.count(argv[1]) == 0) {
    std::fprintf(stderr, "usage: bench_engines copy|lagshift|wallheat [scans] [directory] [keep]\n");
    return 2;
  }
  const std::string mode = argv[1];
  long scans = argc > 2 ? std::atol(argv[2]) : 1000000;
  fs::path directory = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path();
  fs::path input = castflow::bench::BenchFile(directory, "bench_engines");
  fs::path output = castflow::bench::BenchFile(directory, ("bench_engines_" + mode).c_str());
  castflow::bench::WriteBenchCast(input, scans);
  double megabytes = static_cast<double>(fs::file_size(input)) / 1e6;

  auto start = std::chrono::steady_clock::now();
  int result = modes.at(mode)(input.string(), output.string());
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("input: %ld scans x 12 columns, %.1f MB\n", scans, megabytes);
  std::printf("%s: %.3f s, %.1f MB/s, result %d\n", mode.c_str(), seconds, megabytes / seconds, result);
  castflow::bench::KeepOrRemove(argc > 4 && std::string(argv[4]) == "keep", {input, output});
  return result == 1 ? 0 : 1;
}
