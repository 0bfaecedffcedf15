// The raw data converter end to end, for each instrument type: its sample configuration,
// then the fuzzer's raw file and, after a cut line, the bottle file of the range source
// the first byte picks. What it writes must be read by the next module.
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
  const std::string dir = (castflow::fuzz::ScratchDir().parent_path() /
                           (castflow::fuzz::ScratchDir().filename().string() + "-con")).string();
  std::filesystem::create_directories(dir);
  const std::string con = dir + "/type" + std::to_string(type) + ".con";
  std::string error;
  castflow::rawgen::WriteInstrumentSample(type, dir + "/sample" + std::to_string(type) + ".hex", con, 4, nullptr, &error);
  return paths[type] = con;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace castflow;
  if (size < 3) return 0;
  fuzz::ClearScratch();
  const int type = kTypes[data[0] % 12];
  const int source = data[1] % 4;
  static const char* const kBottleNames[] = {"cast.AFM", "cast.BL", "cast.BSR", nullptr};
  std::string_view raw, bottle;
  fuzz::SplitAtCutLine(std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3), &raw, &bottle);
  const std::string rawPath = fuzz::WriteScratchFile(type == 2502 ? "cast.txt" : "cast.hex", raw);
  if (kBottleNames[source] != nullptr) fuzz::WriteScratchFile(kBottleNames[source], bottle);

  fuzz::QuietPage page;
  std::atomic<int> stop{0}, answer{ANSWER_NONE};
  SRawDecodeData record;
  record.page = &page;
  record.stop = &stop;
  record.answer = &answer;
  record.InputPath = rawPath;
  record.InstrumentPath = ConfigOf(type);
  record.OutputPath = (fuzz::ScratchDir() / "out").string();
  record.CreateFile.value = RAWDECODE_CNV_AND_ROS;
  record.ScanRangeSource.value = source;
  record.OutputFormat.value = data[2] & 1;
  record.FromCast.value = data[2] >> 1 & 1;
  record.ScansToSkip = data[2] >> 2 & 3;
  record.ScanRangeOffset = (data[2] >> 4 & 3) - 1.0;
  // Columns every type can give: scan count, pressure, temperature, the flag.
  for (int calcId : {72, 65, 81}) {
    std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
    calc->SetOrdinal(0);
    calc->SetUnitID(calcId == 65 ? 3 : calcId == 81 ? 6 : -1);
    record.CalcArray.Add(std::move(calc));
  }
  if (DoRawDecode(&record) == 1) {
    const std::filesystem::path cnv = fuzz::ScratchDir() / "out.cnv";
    const std::filesystem::path ros = fuzz::ScratchDir() / "out.ROS";
    if (std::filesystem::exists(cnv)) fuzz::RequireReadable(cnv.string());
    if (std::filesystem::exists(ros)) fuzz::RequireReadable(ros.string());
  }
  return 0;
}
