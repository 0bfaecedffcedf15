// The plotting module's setup record: a .psa read into CChartViewPsu, or an old .psu
// converted, through OpenSetupFile as the module opens them; then what the plot reads of
// it (active axes, the axes drawn, scan options), and the record written as a .psa and
// read back into a fresh record, as the next start of the module would.
// Input: one byte (bit 0: .psu, bit 1: boxes show), then the file.
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/core/xml_read_errors.h"
#include "platform/ui/ui_application.h"
#include "platform/xml/xml_document.h"
#include "plot/module/chart_view_module.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace castflow;
  static const bool ready = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::EnsureApplication();
    return true;
  }();
  if (!ready || size < 1) return 0;
  const char* name = (data[0] & 1) != 0 ? "setup.psu" : "setup.psa";
  const std::string path =
      fuzz::WriteScratchFile(name, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  CChartView module;
  module.OpenSetupFile(path.c_str(), (data[0] & 2) != 0);
  CChartViewPsu& setup = module.Setup();

  const int active = setup.GetActiveAxisCount();
  fuzz::Require(active >= 2 && active <= CChartViewPsu::kAxisCount, "an active axis count outside the axes");
  for (int k = 0; k < active; ++k) setup.GetPlotAxis(k);
  setup.GetScanOptions();

  const std::string again = (fuzz::ScratchDir() / "again.psa").string();
  std::unique_ptr<TDWXML::CWriteDoc> out(TDWXML::CDocFactory::CreateWriteDoc(0));
  if (out->Open(again.c_str()) != 0 || out->Write(setup.GetRootName().c_str(), &setup) != 0) return 0;
  out.reset();
  CXmlReadErrors::GetInstance()->Reset();
  std::unique_ptr<TDWXML::CReadDoc> in(TDWXML::CDocFactory::CreateReadDoc(1));
  CChartViewPsu readBack;
  if (in->Open(again.c_str()) == 0) in->Read(readBack.GetRootName().c_str(), &readBack);
  return 0;
}
