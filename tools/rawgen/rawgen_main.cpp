// rawgen: writes generated raw data files with their instrument configuration.
//
//   rawgen cast <raw.hex> [<config.con>] [--scans N] [--bottles K]
//                                                       a plausible deck-unit cast, with
//                                                       a bottle log of K firings
//   rawgen sample <instrument type> <raw.hex> [<config.con>] [--scans N]
//                                                       scans of any instrument type
//   rawgen con <instrument type> <config.con>          a sample configuration
//   rawgen --help                                      the usage
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/rigsetup/con_samples.h"
#include "tools/rawgen/instrument_samples.h"
#include "tools/rawgen/raw_files.h"

namespace {
constexpr const char kUsage[] =
    "usage: rawgen cast <raw.hex> [<config.con>] [--scans N] [--bottles K]\n"
    "       rawgen sample <instrument type> <raw.hex> [<config.con>] [--scans N]\n"
    "       rawgen con <instrument type> <config.con>\n";
// A command line rawgen does not understand: the usage on standard error, status 2.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}
std::string ConBeside(const std::string& raw) {
  const std::size_t slash = raw.rfind('/');
  const std::size_t dot = raw.rfind('.');
  return (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? raw.substr(0, dot) : raw) + ".con";
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) {
    const std::string arg = argv[1];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  std::string error;
  if (command == "cast" || (command == "sample" && argc >= 4)) {
    const bool sample = command == "sample";
    const int type = sample ? std::atoi(argv[2]) : 0;
    std::string raw = argv[sample ? 3 : 2], con;
    int scans = 0;
    int bottles = 0;
    for (int i = sample ? 4 : 3; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--scans" && i + 1 < argc) {
        scans = std::atoi(argv[++i]);
        if (scans <= 0) return Usage();
      } else if (arg == "--bottles" && !sample && i + 1 < argc) {
        bottles = std::atoi(argv[++i]);
        if (bottles <= 0) return Usage();
      } else if (con.empty()) {
        con = arg;
      } else {
        return Usage();
      }
    }
    if (con.empty()) con = ConBeside(raw);
    const bool ok = sample ? castflow::rawgen::WriteInstrumentSample(type, raw, con, scans > 0 ? scans : 1000, nullptr, &error)
                           : castflow::rawgen::WriteSampleCast(raw, con, scans, &error);
    // The sample cast runs at 24 scans a second, 24000 scans when no count is given.
    const bool logged = ok && (bottles == 0 || castflow::rawgen::WriteCastBottleLog(raw, scans > 0 ? scans : 24000,
                                                                                      24.0, bottles, &error));
    if (!logged) {
      std::fprintf(stderr, "rawgen: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (command == "con" && argc == 4) {
    const int type = std::atoi(argv[2]);
    if (!castflow::WriteSampleConFile(argv[3], type, &error)) {
      std::fprintf(stderr, "rawgen: %s\n", error.empty() ? "unknown instrument type" : error.c_str());
      return 1;
    }
    return 0;
  }
  return Usage();
}
