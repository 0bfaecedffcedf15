// The raw header readers alone, for the settings of each instrument type: header lines,
// flags, averaging and interval, start time, the check against the configuration.
#include <string>

#include "engines/RawDecodeCore/decode_settings.h"
#include "engines/RawDecodeCore/raw_header.h"
#include "platform/rigsetup/instrument_types.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace castflow;
  if (size < 1) return 0;
  static const int kTypes[] = {8, 135, 136, 137, 139, 140, 254, 780, 2500, 2501, 2502, 2503};
  const std::string path = fuzz::WriteScratchFile("cast.hex", std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  RawHeader header;
  if (!ReadRawHeader(path, &header)) return 0;
  DecodeSettings settings{};
  settings.instrumentType = kTypes[data[0] % 12];
  settings.scanRate = 24.0;
  settings.interval = 1.0;
  settings.averagedScans = 1;
  const bool hex = (data[0] & 0x80) == 0;
  ParseNavigationLines(header, settings);
  ParseHeaderFlags(header, hex, settings);
  SetAveragingAndInterval(header, settings);
  StartTime time;
  ReadStartTime(header, settings, hex, path, &time);
  CheckHeaderAgainstConfig(header, settings, hex);
  return 0;
}
