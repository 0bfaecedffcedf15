// The bin averaging engine end to end: settings from the first bytes, the rest is the
// input .cnv; what it writes must be read by the next module.
#include <string>

#include "engines/LayerMeanCore/layer_mean.h"
#include "framework/pages/input_header_check.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace castflow;
  if (size < 6) return 0;
  static const double kBinSizes[] = {1.0, 0.5, 2.0, 1e-300, 1e300, 0.001, 1000.0, 3.0};
  static const char* const kOptions[] = {"", "layermean:center 0.25", "layermean:center -1e300", "layermean:center 7"};
  fuzz::ClearScratch();
  fuzz::EngineRun<SLayerMeanData> run(
      fuzz::WriteScratchFile("in.cnv", std::string_view(reinterpret_cast<const char*>(data) + 6, size - 6)),
      (fuzz::ScratchDir() / "out.cnv").string());
  SLayerMeanData& record = run.record;
  record.BinType = data[0] % 7;
  record.BinSize = kBinSizes[data[1] % 8];
  record.CastToProcess.value = data[2] % 3;
  record.IncludeNumberScans = data[2] >> 2 & 1;
  record.ExcludeMarkedBad = data[2] >> 3 & 1;
  record.IncludeSurfaceBin = data[2] >> 4 & 1;
  record.SurfaceBinMaxVal = data[3] % 5;
  record.ScansToSkip = data[4] % 4;
  record.ExtraOptions = kOptions[data[5] % 4];
  // The module runs only files its page check accepted; what it writes of those, the next
  // module must read.
  const bool accepted = CheckCnvHeader(record.InputPath) == 1;
  if (DoLayerMean(&record) == 1 && accepted) fuzz::RequireReadable(record.OutputPath);
  return 0;
}
