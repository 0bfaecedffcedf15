// The generated cast the engine benchmarks read: an ASCII .cnv of 12 columns (pressure,
// two temperatures, two conductivities, two salinities, depth, time, density, scan count,
// flag), down to 2000 dbar over 70 % of the scans and back up, 24 scans per second.
#pragma once

#include <filesystem>

namespace castflow::bench {

// Writes `scans` scans to `path`; ends the program when the file cannot be written.
void WriteBenchCast(const std::filesystem::path& path, long scans);

}  // namespace castflow::bench
