// Program setup files of one module (the build names it: FUZZ_MODULE_HEADER and
// FUZZ_MODULE_CLASS): a .psa read into its setup record, or an old .psu converted, through
// OpenSetupFile as the module opens them; one byte picks which, and whether boxes show.
#include <cstdlib>
#include <string>

#include FUZZ_MODULE_HEADER
#include "platform/ui/ui_application.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    castflow::ui::EnsureApplication();
    return true;
  }();
  if (!ready || size < 1) return 0;
  const char* name = (data[0] & 1) != 0 ? "setup.psu" : "setup.psa";
  const std::string path =
      castflow::fuzz::WriteScratchFile(name, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  FUZZ_MODULE_CLASS module;
  module.OpenSetupFile(path.c_str(), (data[0] & 2) != 0);
  return 0;
}
