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
//   tableload the cast's rows read as a blank-separated text table (its header lines are
//             passed over as text), the twelve columns named after the cast's variables
//   split     the cast split at its deepest scan into a downcast and an upcast file
//   buoyancy  all four stability and buoyancy frequency columns over a 10 dbar window
//   heavecut  loops marked at 20 % of the mean speed, surface soak removed
//   kernelsmooth:<type>[:<window>]
//             all 11 data columns smoothed with one filter type (boxcar, cosine,
//             gaussian, median, triangle; half width 0.1 s), window 25 scans unless given
//   spiketrim[:<scans per block>]
//             all 11 data columns edited, blocks of 100 scans unless given (blocks of
//             more than 4,194,304 values are read three times)
//
// The file is written to `directory` (default: the system's temporary directory) and
// removed afterwards, unless "keep" is given. Run it on a quiet machine; it is not part
// of the test suite.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engines/CastHalvesCore/cast_halves.h"
#include "engines/CnvFile/pass_through.h"
#include "engines/HeaveCutCore/heave_cut.h"
#include "engines/KernelSmoothCore/kernel_smooth.h"
#include "engines/LagShiftCore/lag_shift.h"
#include "engines/SpikeTrimCore/spike_trim.h"
#include "engines/StabilityCore/buoyancy.h"
#include "engines/TableLoadCore/table_load.h"
#include "engines/WallHeatCore/wall_heat.h"
#include "framework/pages/input_header_check.h"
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

int RunTableLoad(const std::string& in, const std::string& out) {
  STableLoadData data;
  data.InputPath = in;
  data.OutputPath = out;
  castflow::CnvInput input;
  castflow::CnvHeader header;
  std::string error;
  if (!input.Open(in) || !castflow::ReadCnvHeader(input, &header, &error)) return 0;
  for (const VARIABLE& v : header.variables) AddCalc(data.CalcArray, v.calcId, v.ordinal, v.units);
  return DoTableLoad(&data);
}

int RunSplit(const std::string& in, const std::string& out) {
  SSplitData data;
  data.InputPath = in;
  data.OutputPath = out;
  const int result = DoSplit(&data);
  std::error_code ec;
  fs::remove(SplitHalfPath(out, 'd'), ec);
  fs::remove(SplitHalfPath(out, 'u'), ec);
  return result;
}

int RunBuoyancy(const std::string& in, const std::string& out) {
  SBuoyancyData data;
  data.InputPath = in;
  data.OutputPath = out;
  data.StabilityE_1 = data.StabilityE_2 = data.BuoyancyFreq1 = data.BuoyancyFreq2 = 1;
  data.WindowSize = 10.0;
  return DoBuoyancy(&data);
}

int RunHeaveCut(const std::string& in, const std::string& out) {
  SHeaveCutData data;
  data.InputPath = in;
  data.OutputPath = out;
  data.MinVelocityType.value = MIN_VELOCITY_PERCENT_OF_MEAN;
  data.RemoveSurfaceSoak = 1;
  return DoHeaveCut(&data);
}

// The variables of every column but the flag.
void AddDataColumns(const std::string& in, CCalcArray& calcs) {
  static const int kFlagOnly[] = {20, -1};
  std::string error;
  if (!ReadCnvVariables(in, calcs, kFlagOnly, &error)) std::fprintf(stderr, "%s\n", error.c_str());
}

int RunKernelSmooth(const std::string& in, const std::string& out, const std::string& type, int window) {
  SKernelSmoothData data;
  data.InputPath = in;
  data.OutputPath = out;
  AddDataColumns(in, data.CalcArray);
  CKernelSmoothParam p;
  for (int t = 0; t < kFilterTypeCount; ++t) {
    std::string lower = kFilterDisplayNames[t];
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (type == lower) p.FilterType = t;
  }
  p.WindowSize = window;
  p.HalfWidth = 0.1;
  data.FilterParams.assign(static_cast<std::size_t>(data.CalcArray.GetSize()), p);
  return DoKernelSmooth(&data);
}

int RunSpikeTrim(const std::string& in, const std::string& out, int scansPerBlock) {
  SSpikeTrimData data;
  data.InputPath = in;
  data.OutputPath = out;
  AddDataColumns(in, data.CalcArray);
  data.SelectArray.assign(static_cast<std::size_t>(data.CalcArray.GetSize()), 1);
  data.ScansPerBlock = scansPerBlock;
  return DoSpikeTrim(&data);
}

// "name:a:b" split at the colons.
std::vector<std::string> ModeParts(const std::string& mode) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t colon; (colon = mode.find(':', start)) != std::string::npos; start = colon + 1)
    parts.push_back(mode.substr(start, colon - start));
  parts.push_back(mode.substr(start));
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::function<int(const std::string&, const std::string&)>> modes = {
      {"copy", RunCopy},           {"lagshift", RunLagShift}, {"wallheat", RunWallHeat},
      {"tableload", RunTableLoad}, {"split", RunSplit},       {"buoyancy", RunBuoyancy},
      {"heavecut", RunHeaveCut}};
  if (argc >= 2) {
    const std::vector<std::string> parts = ModeParts(argv[1]);
    if (parts[0] == "kernelsmooth" && parts.size() >= 2) {
      const int window = parts.size() > 2 ? std::atoi(parts[2].c_str()) : 25;
      modes[argv[1]] = [type = parts[1], window](const std::string& in, const std::string& out) {
        return RunKernelSmooth(in, out, type, window);
      };
    }
    if (parts[0] == "spiketrim") {
      const int block = parts.size() > 1 ? std::atoi(parts[1].c_str()) : 100;
      modes[argv[1]] = [block](const std::string& in, const std::string& out) { return RunSpikeTrim(in, out, block); };
    }
  }
  if (argc < 2 || modes.count(argv[1]) == 0) {
    std::fprintf(stderr,
                 "usage: bench_engines copy|lagshift|wallheat|tableload|split|buoyancy|heavecut|kernelsmooth:<type>[:<window>]|"
                 "spiketrim[:<scans per block>] [scans] [directory] [keep]\n");
    return 2;
  }
  const std::string mode = argv[1];
  long scans = argc > 2 ? std::atol(argv[2]) : 1000000;
  fs::path directory = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path();
  fs::path input = castflow::bench::BenchFile(directory, "bench_engines");
  std::string stem = "bench_engines_" + mode;
  for (char& c : stem)
    if (c == ':') c = '_';
  fs::path output = castflow::bench::BenchFile(directory, stem.c_str());
  castflow::bench::WriteBenchCast(input, scans);
  double megabytes = static_cast<double>(fs::file_size(input)) / 1e6;

  auto start = std::chrono::steady_clock::now();
  const double cpu_start = castflow::bench::ProcessorSeconds();
  int result = modes.at(mode)(input.string(), output.string());
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu_seconds = castflow::bench::ProcessorSeconds() - cpu_start;

  std::printf("input: %ld scans x 12 columns, %.1f MB\n", scans, megabytes);
  std::printf("%s: %.3f s, %.1f MB/s, result %d\n", mode.c_str(), seconds, megabytes / seconds, result);
  std::printf("%s: %.3f s of processor time, %.1f MB/s per core\n", mode.c_str(), cpu_seconds, megabytes / cpu_seconds);
  castflow::bench::KeepOrRemove(argc > 4 && std::string(argv[4]) == "keep", {input, output});
  return result == 1 ? 0 : 1;
}
