// Program setup files of every module (the plotting module has its own target): a .psa
// read into the module's setup record, or an old .psu converted, through OpenSetupFile as
// the module opens them. A setup that opened is written as a .psa, as Exit does, and that
// file must read back whole into a fresh module and be written again byte for byte.
// The modules built with the instrument configuration and those built without cannot share
// a program: fuzz_setup_files_con holds the first, fuzz_setup_files the others.
// Input: one byte (bit 0: .psu, bit 1: boxes show, the rest picks the module), then the file.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/core/xml_read_errors.h"
#include "platform/ui/ui_application.h"
#include "tests/fuzz/fuzz_support.h"
#ifdef CASTFLOW_INSTRUMENT_CONFIG
#include "modules/BottleTally/bottle_tally_module.h"
#include "modules/Derive/derive_module.h"
#include "modules/RawDecode/raw_decode_module.h"
#else
#include "modules/Buoyancy/buoyancy_module.h"
#include "modules/FlagPick/flag_pick_module.h"
#include "modules/HeaveCut/heave_cut_module.h"
#include "modules/KernelSmooth/kernel_smooth_module.h"
#include "modules/LagShift/lag_shift_module.h"
#include "modules/LayerMean/layer_mean_module.h"
#include "modules/SpikeTrim/spike_trim_module.h"
#include "modules/Split/split_module.h"
#include "modules/TableDump/table_dump_module.h"
#include "modules/TableLoad/table_load_module.h"
#include "modules/WallHeat/wall_heat_module.h"
#endif

namespace {

using castflow::fuzz::Require;
using castflow::fuzz::ScratchDir;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class Module>
void OpenSetup(const std::string& path, bool showErrors) {
  Module module;
  if (!module.OpenSetupFile(path.c_str(), showErrors)) return;
  const std::string written = (ScratchDir() / "written.psa").string();
  if (!module.WritePsaFile(written.c_str())) return;
  Module next;
  Require(next.ReadPsaFile(written.c_str(), TRUE) && next.IsSetupFileOk() &&
              CXmlReadErrors::GetInstance()->GetCount() == 0,
          "a setup file the module wrote does not read back whole");
  const std::string again = (ScratchDir() / "again.psa").string();
  Require(next.WritePsaFile(again.c_str()), "a setup read back cannot be written");
  Require(FileText(written) == FileText(again), "a setup read back is written otherwise");
}

using Open = void (*)(const std::string&, bool);
constexpr Open kModules[] = {
#ifdef CASTFLOW_INSTRUMENT_CONFIG
    OpenSetup<CRawDecode>, OpenSetup<CDerive>, OpenSetup<CBottleTally>,
#else
    OpenSetup<CLayerMean>, OpenSetup<CLagShift>,  OpenSetup<CWallHeat>,  OpenSetup<CKernelSmooth>,
    OpenSetup<CSpikeTrim>, OpenSetup<CHeaveCut>,  OpenSetup<CBuoyancy>,  OpenSetup<CTableLoad>,
    OpenSetup<CTableDump>, OpenSetup<CSplit>,     OpenSetup<CFlagPick>,
#endif
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    castflow::ui::EnsureApplication();
    return true;
  }();
  if (!ready || size < 1) return 0;
  // A converted .psu is written beside it under a name not yet taken: a clean folder keeps
  // that name the same for every input.
  castflow::fuzz::ClearScratch();
  const char* name = (data[0] & 1) != 0 ? "setup.psu" : "setup.psa";
  const std::string path =
      castflow::fuzz::WriteScratchFile(name, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  kModules[(data[0] >> 2) % std::size(kModules)](path, (data[0] & 2) != 0);
  return 0;
}
