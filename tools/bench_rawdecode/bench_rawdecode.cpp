// Converts a generated hexadecimal deck-unit cast (by default 1,000,000 scans of the
// sample type 8 instrument, about 63 MB) into an ASCII .cnv of 12 variables and prints
// the throughput in scans per second.
//
//   bench_rawdecode [scans] [directory] [keep]
//
// The files are written to `directory` (default: the system's temporary directory) and
// removed afterwards, unless "keep" is given. Run it on a quiet machine; it is not part
// of the test suite.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engines/RawDecodeCore/raw_decode.h"
#include "platform/window/engine_messages.h"
#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/rdcon.h"
#include "tools/rawgen/raw_encoding.h"
#include "tools/rawgen/raw_files.h"

namespace {

namespace fs = std::filesystem;

// Counts messages; errors are printed.
class BenchPage : public CMessageWindow {
 public:
  LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM) override {
    if (message == WM_PROCESS_ERROR && wParam != 0) std::fprintf(stderr, "%s\n", reinterpret_cast<const char*>(wParam));
    return 0;
  }
  void HandlePostedMessage(UINT, WPARAM, LPARAM) override {}
};

// A cast down to 1000 dbar and back up; frequencies change smoothly from scan to scan.
void WriteCast(const fs::path& raw, const fs::path& con, long scans) {
  std::unique_ptr<CCTD> ctd = castflow::MakeSampleCTD(8);
  std::string error;
  if (!castflow::WriteConFile(con.string(), *ctd, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  CFG cfg;
  COEFF coeff;
  GetCalcData(*ctd, &coeff, &cfg);
  castflow::rawgen::HeaderFields fields;
  fields.temperatureSerial = cfg.temperatureSerialNumber;
  fields.conductivitySerial = cfg.conductivitySerialNumber;
  fields.bytesPerScan = cfg.bytesPerScan;
  fields.voltageWords = cfg.voltageChannels / 2;
  std::FILE* file = std::fopen(raw.c_str(), "wb");
  if (file == nullptr) {
    std::perror(raw.c_str());
    std::exit(1);
  }
  for (const std::string& line : castflow::rawgen::HeaderLines(8, fields)) {
    std::fputs(line.c_str(), file);
    std::fputs("\r\n", file);
  }
  std::string block;
  const long turn = scans / 2;
  for (long i = 0; i < scans; ++i) {
    const double x = i <= turn ? static_cast<double>(i) / turn : static_cast<double>(scans - i) / (scans - turn);
    const double tf = 4200.0 - 1500.0 * x, cf = 5600.0 - 800.0 * x, pf = 33300.0 + 600.0 * x;
    std::vector<int> volts(8);
    for (int v = 0; v < 8; ++v) volts[static_cast<std::size_t>(v)] = static_cast<int>(1000 + 2000 * x + 50 * v) & 0xfff;
    block += castflow::rawgen::HexText(
        castflow::rawgen::DeckUnitScan({tf, cf, pf, tf + 0.5, cf + 0.5}, volts, 2400, 1, static_cast<int>(i & 0xff),
                                       cfg.bytesPerScan));
    block += "\r\n";
    if (block.size() > (1 << 20)) {
      std::fwrite(block.data(), 1, block.size(), file);
      block.clear();
    }
  }
  std::fwrite(block.data(), 1, block.size(), file);
  std::fclose(file);
}

void Add(SRawDecodeData& data, int calcId, int ordinal, int unitId) {
  std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
  calc->SetOrdinal(ordinal);
  calc->SetUnitID(unitId);
  data.CalcArray.Add(std::move(calc));
}

}  // namespace

int main(int argc, char** argv) {
  const long scans = argc > 1 ? std::atol(argv[1]) : 1000000;
  const fs::path directory = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
  const bool keep = argc > 3 && std::string(argv[3]) == "keep";
  if (scans <= 0) {
    std::fprintf(stderr, "usage: bench_rawdecode [scans] [directory] [keep]\n");
    return 2;
  }
  const std::string stem = "bench_rawdecode_" + std::to_string(::getpid());
  const fs::path raw = directory / (stem + ".hex");
  const fs::path con = directory / (stem + ".con");
  const fs::path out = directory / stem;
  WriteCast(raw, con, scans);

  BenchPage page;
  std::atomic<int> stop{0};
  SRawDecodeData data;
  data.stop = &stop;
  data.page = &page;
  data.InputPath = raw.string();
  data.InstrumentPath = con.string();
  data.OutputPath = out.string();
  Add(data, 72, 0, -1);   // scan
  Add(data, 84, 0, 52);   // timeS
  Add(data, 65, 0, 3);    // prDM
  Add(data, 81, 0, 6);    // t090C
  Add(data, 81, 1, 6);    // t190C
  Add(data, 12, 0, 4);    // c0S/m
  Add(data, 12, 1, 4);    // c1S/m
  Add(data, 70, 0, 1);    // sal00
  Add(data, 17, 0, 31);   // depSM
  Add(data, 15, 0, 53);   // sigma-theta00
  Add(data, 18, 0, 32);   // dz/dtM
  Add(data, 5, 0, 7);     // xmiss

  const auto start = std::chrono::steady_clock::now();
  const int result = DoRawDecode(&data);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::uintmax_t bytes = fs::file_size(raw);
  std::printf("%s: %ld scans, 12 variables, %.1f MB in %.3f s: %.0f scans/s\n", result == 1 ? "converted" : "FAILED",
              scans, bytes / 1e6, seconds, scans / seconds);
  if (!keep) {
    std::error_code ec;
    fs::remove(raw, ec);
    fs::remove(con, ec);
    fs::remove(fs::path(out.string() + ".cnv"), ec);
  }
  return result == 1 ? 0 : 1;
}
