// Program setup files of the raw data converter module: a .psa read into its setup record, or an
// old .psu converted, through OpenSetupFile as the module opens them; one byte picks which.
#include <cstdlib>
#include <string>

#include "modules/RawDecode/raw_decode_module.h"
#include "platform/ui/ui_application.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  castflow::fuzz::Initialize();
  castflow::ui::EnsureApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const char* name = (data[0] & 1) != 0 ? "setup.psu" : "setup.psa";
  const std::string path =
      castflow::fuzz::WriteScratchFile(name, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  CRawDecode module;
  module.OpenSetupFile(path.c_str(), (data[0] & 2) != 0);
  return 0;
}
