// The engines of fuzz_engines built with the instrument configuration: Derive on a .cnv and
// Bottle Summary on a .ros with its bottle log (.bl) and serial numbers (.sn) beside it,
// each with a sample configuration of its instrument.
#include <string>
#include <string_view>

#include "engines/BottleTallyCore/bottle_tally.h"
#include "engines/ExtraVarsCore/derive.h"
#include "framework/pages/input_header_check.h"
#include "platform/quantity/calc.h"
#include "platform/rigsetup/con_samples.h"
#include "tests/fuzz/fuzz_engines.h"
#include "tests/fuzz/fuzz_support.h"

namespace castflow::fuzz {
namespace {

// A sample configuration of `instrumentType`, written once (ClearScratch keeps it).
const std::string& SampleCon(int instrumentType) {
  static std::string paths[2];
  std::string& path = paths[instrumentType == 8 ? 0 : 1];
  if (path.empty()) {
    path = (KeptDir() / ("sample" + std::to_string(instrumentType) + ".con")).string();
    std::string error;
    Require(WriteSampleConFile(path, instrumentType, &error), "the sample configuration cannot be written");
  }
  return path;
}

}  // namespace

void RunConfigEngine(int which, const std::uint8_t* s, std::string_view bytes, const std::string& output) {
  if (which == 0) {  // Derive: derived variables from the settings
    const std::string input = WriteScratchFile("in.cnv", bytes);
    EngineRun<SDeriveData> run(input, output);
    SDeriveData& r = run.record;
    r.InstrumentPath = SampleCon(8);
    static const int kIds[][2] = {{15, 53}, {70, 1}, {18, 32}, {62, 6}, {55, 12}, {37, 43}, {17, 31}, {1, 29}};
    for (int i = 0; i < 8; ++i) {
      if (((s[0] >> i) & 1) == 0) continue;
      auto calc = CreateCalcObject(kIds[i][0]);
      calc->SetUnitID(kIds[i][1]);
      calc->SetOrdinal(s[1] >> i & 1);
      r.CalcArray.Add(std::move(calc));
    }
    const bool accepted = CheckCnvHeader(input) == 1;
    if (DoDerive(&r) == 1 && accepted) RequireReadable(output);
    return;
  }
  // Bottle Summary: every variable of the bottle file, those of the settings averaged; the
  // .btl is read by no module. The companions are there when their cut line is, named in
  // upper or lower case (settings byte 1, bit 2) as users' files come.
  std::string_view ros, companions, log, serials;
  SplitAtCutLine(bytes, &ros, &companions);
  const bool hasLog = ros.size() < bytes.size();
  SplitAtCutLine(companions, &log, &serials);
  const bool hasSerials = log.size() < companions.size();
  const bool upper = (s[1] >> 2 & 1) != 0;
  const std::string input = WriteScratchFile("cast.ros", ros);
  if (hasLog) WriteScratchFile(upper ? "cast.BL" : "cast.bl", log);
  if (hasSerials) WriteScratchFile(upper ? "cast.SN" : "cast.sn", serials);
  EngineRun<SBottleTallyData> run(input, (ScratchDir() / "cast.btl").string());
  SBottleTallyData& r = run.record;
  r.InstrumentPath = SampleCon(2500);
  if (ReadCnvVariables(input, r.AverageCalcArray, nullptr, nullptr) != 1) return;
  for (int i = 0; i < r.AverageCalcArray.GetSize(); ++i) r.SelectArray.push_back((s[0] >> (i % 8)) & 1);
  r.OutputMinMaxValues = s[1] & 1;
  if ((s[1] >> 1 & 1) != 0) {
    auto sigma = CreateCalcObject(15);
    sigma->SetUnitID(53);
    r.DeriveCalcArray.Add(std::move(sigma));
  }
  DoBottleTally(&r);
}

}  // namespace castflow::fuzz
