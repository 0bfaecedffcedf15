// The engines of the modules without a target of their own, end to end: Table Dump, Table
// Load, Split, Heave Cut, Buoyancy, Kernel Smooth, Spike Trim, Lag Shift, Wall Heat,
// Derive and Bottle Summary.
// Input: one byte choosing the engine, four settings bytes (each engine says how it reads
// them, always as settings its dialogs accept), then the input file (Bottle Summary: the
// .ros, and after cut lines "\n--8<--\n" the bottle log and the serial numbers beside it).
#include <string>

#include "tests/fuzz/fuzz_engines.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace castflow;
  constexpr std::size_t kLead = 1 + fuzz::kEngineSettingBytes;
  if (size < kLead) return 0;
  fuzz::ClearScratch();
  const int which = data[0] % (fuzz::kPlainEngineCount + fuzz::kConfigEngineCount);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + kLead, size - kLead);
  const std::string output = (fuzz::ScratchDir() / "out.cnv").string();
  if (which < fuzz::kPlainEngineCount) {
    fuzz::RunPlainEngine(which, data + 1, bytes, output);
  } else {
    fuzz::RunConfigEngine(which - fuzz::kPlainEngineCount, data + 1, bytes, output);
  }
  return 0;
}
