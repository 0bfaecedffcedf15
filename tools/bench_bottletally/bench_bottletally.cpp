// Summarises a generated ASCII bottle file (by default 1,000,000 scans of 12 columns,
// about 134 MB, in 1,000 bottles): every column averaged, with minimums and maximums, and
// density, salinity, potential temperature and both kinds of oxygen derived. Prints the
// input throughput.
//
//   bench_bottletally [scans] [directory] [keep]
//
// The files are written to `directory` (default: the system's temporary directory) and
// removed afterwards, unless "keep" is given. Run it on a quiet machine; it is not part of
// the test suite.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engines/BottleTallyCore/bottle_tally.h"
#include "platform/rigsetup/con_samples.h"
#include "tools/bench_cast/bench_cast.h"

namespace {

namespace fs = std::filesystem;

// The scans are shared out among these bottles: 1,000,000 scans give 1,000 to each.
constexpr long kBottles = 1000;

// Name and description of each column, in the order in which WriteBottleFile appends the values. A
// change here needs the same change there and in the "nquan" count of the header.
const char* const kColumns[12][2] = {
    {"prDM", "Pressure, Digiquartz [db]"},       {"t090C", "Temperature [ITS-90, deg C]"},
    {"t190C", "Temperature, 2 [ITS-90, deg C]"}, {"c0S/m", "Conductivity [S/m]"},
    {"c1S/m", "Conductivity, 2 [S/m]"},          {"sal00", "Salinity, Practical [PSU]"},
    {"oxC", "Oxygen Current [uA]"},              {"oxTC", "Oxygen Temperature [deg C]"},
    {"tdwox0V", "Oxygen, TDW 143 [V]"},          {"scan", "scan number"},
    {"nbf", "number of bottles fired"},          {"flag", " 0.000e+00"},
};

// An 11-character fixed-point text.
void AppendFixed(std::string& row, double value, int decimals) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::size_t n = static_cast<std::size_t>(result.ptr - text);
  // The text must not be longer than 11 characters, because the unsigned 11 - n would wrap round.
  // A pressure of 1998.002 has 8 characters and gets 3 spaces in front.
  row.append(11 - n, ' ');
  row.append(text, n);
}

// Bottles closed on the way up from 2000 dbar, each with its share of the scans.
void WriteBottleFile(const fs::path& path, long scans) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::string header = "* Tidewell Data File:\r\n# nquan = 12\r\n# nvalues = " + std::to_string(scans) +
                       "\r\n# units = specified\r\n";
  for (int i = 0; i < 12; ++i)
    header += "# name " + std::to_string(i) + " = " + kColumns[i][0] + ": " + kColumns[i][1] + "\r\n";
  header += "# interval = seconds: 0.0416667\r\n# start_time = Dec 16 2026 10:00:00\r\n*END*\r\n";
  std::fwrite(header.data(), 1, header.size(), file);
  std::string block;
  // At least 1, because the loop divides by it: 500 scans would otherwise give 0, and now make 500
  // bottles of one scan.
  const long perBottle = scans / kBottles > 0 ? scans / kBottles : 1;
  for (long i = 0; i < scans; ++i) {
    // Bottles count from 1. With 1,000 scans per bottle, scans 0 to 999 belong to bottle 1 and
    // scan 1000 starts bottle 2.
    const long bottle = i / perBottle + 1;
    // Bottle 1 closes at about 1998 dbar and bottle 1000 at about 2 dbar. The sine adds a ripple
    // of up to 0.05 dbar, so the pressures within one bottle differ and its minimum and maximum
    // are not the same.
    const double p = 2000.0 * (1.0 - static_cast<double>(bottle) / (kBottles + 1)) + 0.05 * std::sin(i * 0.7);
    const double t = 20.0 - p / 150.0;
    AppendFixed(block, p, 3);
    AppendFixed(block, t, 4);
    AppendFixed(block, t + 0.001, 4);
    AppendFixed(block, 4.0 + t / 20.0, 6);
    AppendFixed(block, 4.0 + t / 20.0 + 1e-5, 6);
    AppendFixed(block, 34.0 + p / 2000.0, 4);
    // The last term grows with the position inside the bottle: over 1,000 scans the value climbs
    // by 0.0999 and starts again with the next bottle.
    AppendFixed(block, 1.5 - p / 4000.0 + 0.0001 * (i % perBottle), 4);
    AppendFixed(block, t + 0.2, 4);
    AppendFixed(block, 2.5 - p / 5000.0, 4);
    AppendFixed(block, static_cast<double>(i + 1), 0);
    AppendFixed(block, static_cast<double>(bottle), 0);
    // The flag is constant text, padded to the same 11 characters as the other columns. A row is
    // then 12 x 11 + 2 = 134 bytes, which makes 134 MB for a million scans.
    block += "  0.000e+00\r\n";
    // Rows are collected and written about 1 MiB at a time; the write after the loop puts out the
    // rest.
    if (block.size() > (1 << 20)) {
      std::fwrite(block.data(), 1, block.size(), file);
      block.clear();
    }
  }
  std::fwrite(block.data(), 1, block.size(), file);
  std::fclose(file);
}

// The calc is set up before it is moved into the array, since the local pointer is empty after the
// move.
void Add(CCalcArray& array, int calcId, int ordinal, int unitId) {
  std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
  calc->SetOrdinal(ordinal);
  calc->SetUnitID(unitId);
  array.Add(std::move(calc));
}

}  // namespace

int main(int argc, char** argv) {
  const long scans = argc > 1 ? std::atol(argv[1]) : 1000000;
  const fs::path dir = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
  const bool keep = argc > 3 && std::string(argv[3]) == "keep";
  // std::atol returns 0 for text that is not a number, so a word in place of the scan count also
  // ends here.
  if (scans <= 0) {
    std::fprintf(stderr, "usage: bench_bottletally [scans] [directory] [keep]\n");
    return 2;
  }
  // The process id keeps the files of runs going on at the same time apart.
  const std::string stem = "bench_bottletally_" + std::to_string(getpid());
  const fs::path input = dir / (stem + ".ros");
  const fs::path output = dir / (stem + ".btl");
  const fs::path con = dir / (stem + ".con");
  std::string error;
  if (!castflow::WriteSampleConFile(con.string(), 8, &error)) {
    std::fprintf(stderr, "bench_bottletally: %s\n", error.c_str());
    return 1;
  }
  WriteBottleFile(input, scans);
  const double megabytes = static_cast<double>(fs::file_size(input)) / 1e6;

  SBottleTallyData data;
  // data holds only the address of this flag, so the flag has to live until DoBottleTally returns.
  // Nothing in this program sets it.
  std::atomic<int> stop{0};
  data.stop = &stop;
  data.InputPath = input.string();
  data.OutputPath = output.string();
  data.InstrumentPath = con.string();
  data.OutputMinMaxValues = 1;
  // Every column but the bottle count and the flag is averaged.
  for (auto [id, ordinal, unit] : {std::tuple{65, 0, 3}, {81, 0, 6}, {81, 1, 6}, {12, 0, 4}, {12, 1, 4}, {70, 0, 1},
                                   {52, 0, 24}, {56, 0, 5}, {57, 0, 63}, {72, 0, -1}}) {
    // SelectArray gets one entry for each calc added, which keeps the two arrays the same length.
    Add(data.AverageCalcArray, id, ordinal, unit);
    data.SelectArray.push_back(1);
  }
  for (auto [id, ordinal, unit] : {std::tuple{15, 0, 11}, {70, 0, 1}, {62, 0, 6}, {51, 0, 40}, {55, 0, 40}})
    Add(data.DeriveCalcArray, id, ordinal, unit);

  // Both clocks are read directly around DoBottleTally, so generating the input and removing the
  // files are not counted.
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = castflow::bench::ProcessorSeconds();
  const int result = DoBottleTally(&data);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu_seconds = castflow::bench::ProcessorSeconds() - cpu_start;
  std::printf("%ld scans, %.1f MB in %.3f s: %.0f MB/s (result %d)\n", scans, megabytes, seconds, megabytes / seconds,
              result);
  // Processor time adds up all threads. If 134 MB took 1.0 s by the clock and 2.0 s of processor
  // time, this would print 67 MB/s per core against 134 MB/s above.
  std::printf("%.3f s of processor time, %.0f MB/s per core\n", cpu_seconds, megabytes / cpu_seconds);
  if (!keep) {
    // Removing a file that does not exist is no error for fs::remove, so an output that was never
    // created does no harm here.
    fs::remove(input);
    fs::remove(output);
    fs::remove(con);
  }
  // A result of 1 counts as success and becomes exit code 0; any other value becomes 1.
  return result == 1 ? 0 : 1;
}
