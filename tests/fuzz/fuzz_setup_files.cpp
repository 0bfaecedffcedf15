// Program setup files of every module (the plotting module has its own target): a .psa
// read into the module's setup record, or an old .psu converted, through OpenSetupFile as
// the module opens them, then written and read back (fuzz_setup_opener.h).
// The modules built with the instrument configuration and those built without cannot share
// a program: fuzz_setup_files_con holds the first, fuzz_setup_files the others.
// Input: one byte (bit 0: .psu, bit 1: boxes show, the rest picks the module), then the file.
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/ui/ui_application.h"
#include "tests/fuzz/fuzz_setup_opener.h"
#include "tests/fuzz/fuzz_support.h"

namespace castflow::fuzz {

#ifdef CASTFLOW_INSTRUMENT_CONFIG
void OpenCRawDecodeSetup(const std::string&, bool);
void OpenCDeriveSetup(const std::string&, bool);
void OpenCBottleTallySetup(const std::string&, bool);
constexpr SetupOpener kModules[] = {OpenCRawDecodeSetup, OpenCDeriveSetup, OpenCBottleTallySetup};
#else
void OpenCLayerMeanSetup(const std::string&, bool);
void OpenCLagShiftSetup(const std::string&, bool);
void OpenCWallHeatSetup(const std::string&, bool);
void OpenCKernelSmoothSetup(const std::string&, bool);
void OpenCSpikeTrimSetup(const std::string&, bool);
void OpenCHeaveCutSetup(const std::string&, bool);
void OpenCBuoyancySetup(const std::string&, bool);
void OpenCTableLoadSetup(const std::string&, bool);
void OpenCTableDumpSetup(const std::string&, bool);
void OpenCSplitSetup(const std::string&, bool);
void OpenCFlagPickSetup(const std::string&, bool);
constexpr SetupOpener kModules[] = {
    OpenCLayerMeanSetup, OpenCLagShiftSetup, OpenCWallHeatSetup, OpenCKernelSmoothSetup,
    OpenCSpikeTrimSetup, OpenCHeaveCutSetup, OpenCBuoyancySetup, OpenCTableLoadSetup,
    OpenCTableDumpSetup, OpenCSplitSetup,    OpenCFlagPickSetup,
};
#endif

}  // namespace castflow::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace castflow;
  static const bool ready = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::EnsureApplication();
    return true;
  }();
  if (!ready || size < 1) return 0;
  // A converted .psu is written beside it under a name not yet taken: a clean folder keeps
  // that name the same for every input.
  fuzz::ClearScratch();
  const char* name = (data[0] & 1) != 0 ? "setup.psu" : "setup.psa";
  const std::string path =
      fuzz::WriteScratchFile(name, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  fuzz::kModules[(data[0] >> 2) % std::size(fuzz::kModules)](path, (data[0] & 2) != 0);
  return 0;
}
