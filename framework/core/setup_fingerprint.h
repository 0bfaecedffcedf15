// A fingerprint of how a program setup processes files: its settings written out as its
// .psa would hold them, without the input list, the input and output folders, the name
// append, the output file and the count of files done, with the engine's extra options.
// Two runs with the same fingerprint make the same output from the same input.
#pragma once

#include <string>

class CModulePsu;

namespace castflow {

// 16 hex digits. `setup` is changed while it is written and restored before the return.
std::string SetupFingerprint(CModulePsu& setup, const std::string& extraOptions);

}  // namespace castflow
