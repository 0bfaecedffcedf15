// The raw data converter end to end, for each instrument type: its sample configuration,
// then the fuzzer's raw file and, after a cut line, the bottle file of the range source
// the second byte picks, each named as a user names them. What it writes must be read by
// the next module.
// Input: byte 0 the instrument type; byte 1 the range source (bits 0-1), companion names
// in upper case (bit 2), a binary .dat raw file where the type has one (bit 3); byte 2 the
// output format, cast, scans to skip and range offset; byte 3 position and time columns
// (latitude, longitude, elapsed seconds, Julian days, instrument time, NMEA time, the
// time stamp of the scans, elapsed minutes); then the raw file.
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engines/RawDecodeCore/raw_decode.h"
#include "platform/rigsetup/rdcon.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/rawgen/instrument_samples.h"

namespace {

constexpr int kTypes[] = {8, 135, 136, 137, 139, 140, 254, 780, 2500, 2501, 2502, 2503};

// The sample configuration of each type, written once.
const std::string& ConfigOf(int type) {
  static std::map<int, std::string> paths;
  auto it = paths.find(type);
  if (it != paths.end()) return it->second;
  const std::string dir = castflow::fuzz::KeptDir().string();
  const std::string con = dir + "/type" + std::to_string(type) + ".con";
  std::string error;
  castflow::rawgen::WriteInstrumentSample(type, dir + "/sample" + std::to_string(type) + ".hex", con, 4, nullptr, &error);
  return paths[type] = con;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace castflow;
  constexpr std::size_t kLead = 4;
  if (size < kLead) return 0;
  fuzz::ClearScratch();
  const int type = kTypes[data[0] % 12];
  const int source = data[1] % 4;
  const bool upper = (data[1] & 4) != 0;
  // Only the first instrument type records binary .dat files; every type writes .hex.
  const bool binary = type == 8 && (data[1] & 8) != 0;
  static const char* const kBottleExtensions[] = {".afm", ".bl", ".bsr", nullptr};
  std::string_view raw, bottle;
  fuzz::SplitAtCutLine(std::string_view(reinterpret_cast<const char*>(data) + kLead, size - kLead), &raw, &bottle);
  const std::string rawPath = fuzz::WriteScratchFile(binary ? "cast.dat" : "cast.hex", raw);
  if (kBottleExtensions[source] != nullptr) {
    std::string name = std::string("cast") + kBottleExtensions[source];
    if (upper) {
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    fuzz::WriteScratchFile(name, bottle);
  }

  // As the module sets them: the output stem, then both outputs beside the raw file.
  fuzz::EngineRun<SRawDecodeData> run(rawPath, (fuzz::ScratchDir() / "cast").string());
  SRawDecodeData& record = run.record;
  record.InstrumentPath = ConfigOf(type);
  record.CnvPath = record.OutputPath + ".cnv";
  record.RosPath = record.OutputPath + ".ros";
  record.CreateFile.value = RAWDECODE_CNV_AND_ROS;
  record.ScanRangeSource.value = source;
  record.OutputFormat.value = data[2] & 1;
  record.FromCast.value = data[2] >> 1 & 1;
  record.ScansToSkip = data[2] >> 2 & 3;
  record.ScanRangeOffset = (data[2] >> 4 & 3) - 1.0;
  // Columns every type can give (scan count, pressure, temperature), then the position and
  // time columns byte 3 asks for.
  static const int kColumns[][2] = {{72, -1}, {65, 3},  {81, 6},  {39, 21}, {40, 21}, {84, 52},
                                    {84, 27}, {85, 64}, {117, 64}, {98, 27}, {84, 39}};
  for (int i = 0; i < 11; ++i) {
    if (i >= 3 && (data[3] >> (i - 3) & 1) == 0) continue;
    std::unique_ptr<CCalc> calc = CreateCalcObject(kColumns[i][0]);
    calc->SetOrdinal(0);
    calc->SetUnitID(kColumns[i][1]);
    record.CalcArray.Add(std::move(calc));
  }
  if (DoRawDecode(&record) == 1) {
    if (std::filesystem::exists(record.CnvPath)) fuzz::RequireReadable(record.CnvPath);
    if (std::filesystem::exists(record.RosPath)) fuzz::RequireReadable(record.RosPath);
  }
  return 0;
}
