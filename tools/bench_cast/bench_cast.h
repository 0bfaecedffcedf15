// The cast the benchmark programs read: an ASCII .cnv of `scans` rows of 12 columns
// (pressure, two temperatures, two conductivities, two salinities, depth, elapsed time,
// density, scan count, flag), down to 2000 dbar over 70% of the scans and back up over
// the rest; 1,000,000 scans are about 134 MB.
#pragma once

#include <filesystem>

namespace castflow::bench {

// Writes the cast; exits the program with a message when the file cannot be written.
void WriteBenchCast(const std::filesystem::path& path, long scans);

}  // namespace castflow::bench
