// The scan marking engine end to end: a scan mark file (.mrk) into a bottle scan range file
// (.bsr). Whatever it writes, the raw data converter must be able to take as ranges: every
// line " begin, end" with 1 <= begin <= end within the scans a raw file can hold, in scan
// order.
// Input: Offset and Duration as two 4-byte integers (little end first), then the file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engines/FlagPickCore/flag_pick.h"
#include "engines/FlagPickCore/scan_marks.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void RequireRanges(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  castflow::fuzz::Require(static_cast<bool>(in), "a finished .bsr cannot be opened");
  std::string line;
  long long previous = 0;
  while (std::getline(in, line)) {
    long long begin = 0, end = 0;
    castflow::fuzz::Require(std::sscanf(line.c_str(), " %18lld, %18lld", &begin, &end) == 2 &&
                                line == " " + std::to_string(begin) + ", " + std::to_string(end) + "\r",
                            "a .bsr line that is not \" begin, end\" and CR LF");
    castflow::fuzz::Require(begin >= 1 && begin <= end && end <= castflow::flagpick::kMaxMarkedScan,
                            "a range outside the scans of a raw file");
    castflow::fuzz::Require(begin >= previous, "ranges out of scan order");
    previous = begin;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace castflow;
  constexpr std::size_t kLead = 8;
  if (size < kLead) return 0;
  fuzz::ClearScratch();
  fuzz::EngineRun<SFlagPickData> run(
      fuzz::WriteScratchFile("cast.mrk", std::string_view(reinterpret_cast<const char*>(data) + kLead, size - kLead)),
      (fuzz::ScratchDir() / "cast.bsr").string());
  SFlagPickData& record = run.record;
  record.Offset = fuzz::ReadInt32(data);
  record.Duration = fuzz::ReadInt32(data + 4);
  const int result = DoFlagPick(&record);
  const bool written = std::filesystem::exists(record.OutputPath);
  fuzz::Require(result == 1 || !written, "a failed file left a .bsr");
  if (result == 1) {
    fuzz::Require(written, "a finished file wrote no .bsr");
    RequireRanges(record.OutputPath);
  }
  return 0;
}
