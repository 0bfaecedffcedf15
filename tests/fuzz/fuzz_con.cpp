// Instrument configuration files (.con) as the converter reads them.
#include <string>

#include "platform/rigsetup/rdcon.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = castflow::fuzz::WriteScratchFile("ctd.con", std::string_view(reinterpret_cast<const char*>(data), size));
  COEFF coeff{};
  CFG cfg{};
  RdCon(&coeff, &cfg, path.c_str());
  return 0;
}
