// Writes generated CTD casts as .cnv files into a folder, for trying the suite out:
//
//   sample_cast FOLDER [CASTS] [MAX_PRESSURE] [--soak SECONDS] [--bottle-stops N]
//               [--clear-flags]
//
// CASTS files named cast01.cnv, cast02.cnv, ... (default 1), each down to MAX_PRESSURE
// decibars and back up (default 500). --soak adds a surface soak at 10 decibars before
// the descent, --bottle-stops N stops of 30 s on the way up, --clear-flags leaves every
// flag 0 (no reversal marked). Prints the path of every file written.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/sample_cast/sample_cast.h"

namespace {

template <class T>
bool ParseArgument(const char* text, T* value) {
  const std::string s = text;
  const auto result = std::from_chars(s.data(), s.data() + s.size(), *value);
  return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

int Usage() {
  std::fprintf(stderr,
               "usage: sample_cast FOLDER [CASTS 1-99] [MAX_PRESSURE 10-6000 dbar] [--soak SECONDS 0-3600]"
               " [--bottle-stops N 0-36] [--clear-flags]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The options first, then the positional arguments.
  castflow::sample::CastOptions extra;
  std::vector<const char*> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--clear-flags") {
      extra.clear_flags = true;
    } else if (arg == "--soak" && i + 1 < argc) {
      if (!ParseArgument(argv[++i], &extra.soak_seconds) || !(extra.soak_seconds >= 0 && extra.soak_seconds <= 3600))
        return Usage();
    } else if (arg == "--bottle-stops" && i + 1 < argc) {
      if (!ParseArgument(argv[++i], &extra.bottle_stops) || extra.bottle_stops < 0 || extra.bottle_stops > 36)
        return Usage();
    } else if (arg.rfind("--", 0) == 0) {
      return Usage();
    } else {
      positional.push_back(argv[i]);
    }
  }
  if (positional.empty() || positional.size() > 3) return Usage();
  int casts = 1;
  double max_pressure = 500.0;
  if (positional.size() > 1 && (!ParseArgument(positional[1], &casts) || casts < 1 || casts > 99)) return Usage();
  if (positional.size() > 2 &&
      (!ParseArgument(positional[2], &max_pressure) || !(max_pressure >= 10.0 && max_pressure <= 6000.0)))
    return Usage();

  const std::filesystem::path folder = positional[0];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    std::fprintf(stderr, "sample_cast: %s is not a folder that can be created\n", folder.c_str());
    return 1;
  }
  for (int i = 1; i <= casts; ++i) {
    castflow::sample::CastOptions options = extra;
    options.station = i;
    options.max_pressure = max_pressure * (1.0 - 0.05 * ((i - 1) % 3));  // casts of slightly different depth
    char name[32];
    std::snprintf(name, sizeof name, "cast%02d.cnv", i);
    const std::filesystem::path path = folder / name;
    std::string error;
    if (!castflow::sample::WriteSampleCast(path.string(), options, &error)) {
      std::fprintf(stderr, "sample_cast: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
