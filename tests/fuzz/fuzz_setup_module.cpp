// The setup opener of one module (the build names it: FUZZ_MODULE_HEADER, FUZZ_MODULE_CLASS
// and the function FUZZ_OPENER). Each module's pages define their own control ids, so every
// module has a translation unit of its own.
#include FUZZ_MODULE_HEADER
#include "tests/fuzz/fuzz_setup_opener.h"

namespace castflow::fuzz {

void FUZZ_OPENER(const std::string& path, bool showErrors) { OpenSetup<FUZZ_MODULE_CLASS>(path, showErrors); }

}  // namespace castflow::fuzz
