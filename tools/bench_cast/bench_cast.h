// The cast the engine benchmarks run on: an ASCII .cnv of 12 columns (pressure, two
// temperatures, two conductivities, two salinities, depth, time, density, scan, flag)
// going down to 2000 dbar over 70% of the scans and back up, 24 scans a second. A
// million scans make about 134 MB.
#pragma once

#include <filesystem>
#include <vector>

namespace castflow::bench {

// Processor time of this process so far, in seconds: a run's time per core, also on a
// busy machine.
double ProcessorSeconds();

// Writes the cast; exits the program with a message when the file cannot be written.
void WriteBenchCast(const std::filesystem::path& path, long scans);

// A file name in `directory` unique to this process: "<stem>_<pid>.cnv".
std::filesystem::path BenchFile(const std::filesystem::path& directory, const char* stem);

// The end of a run: with `keep` the files stay and are named ("kept: a, b and c"),
// otherwise they are removed.
void KeepOrRemove(bool keep, const std::vector<std::filesystem::path>& files);

}  // namespace castflow::bench
