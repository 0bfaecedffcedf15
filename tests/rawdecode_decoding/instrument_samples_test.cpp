// The generator's file of every instrument type, with its sample configuration, read
// the way the converter reads it: header checks pass and the encoded scans come back.
#include <gtest/gtest.h>

#include "engines/RawDecodeCore/interleaved_frames.h"
#include "engines/RawDecodeCore/raw_header.h"
#include "engines/RawDecodeCore/scan_reader.h"
#include "engines/RawDecodeCore/text_record.h"
#include "tests/rawdecode_decoding/converter_steps.h"
#include "tests/rawdecode_decoding/error_recorder.h"
#include "tests/support/temp_home.h"
#include "tools/rawgen/instrument_samples.h"

namespace castflow {
namespace {

// Joins two bytes with the high byte first: 0x12, 0x34 gives 18 * 256 + 52 = 4660.
int Word16(const unsigned char* p) { return p[0] * 256 + p[1]; }

TEST(InstrumentSamples, EveryTypeReadsBackWhatWasEncoded) {
  for (const int type : {8, 135, 254, 780, 136, 137, 139, 140, 2500, 2501, 2502, 2503}) {
    SCOPED_TRACE(type);
    test::TempHome home;
    test::ErrorRecorder errors;
    const std::string raw = (home.root() / "sample.hex").string(), con = (home.root() / "sample.con").string();
    std::vector<rawgen::EncodedScan> encoded;
    std::string error;
    const int count = 30;
    ASSERT_TRUE(rawgen::WriteInstrumentSample(type, raw, con, count, &encoded, &error)) << error;
    test::ConvertedHeader read;
    ASSERT_NO_FATAL_FAILURE(test::ReadAsTheConverter(raw, con, &read));
    // The names bind to the members of ConvertedHeader by position, so this list has to follow the
    // order in which they are declared there.
    auto& [cfg, coeff, s, header, start, timing] = read;
    EXPECT_TRUE(type == 2502 || start.found);

    if (type == 137) {  // profiling frames: references interpolated, every frame a scan
      RawInput in;
      ASSERT_TRUE(in.Open(raw));
      ASSERT_TRUE(in.Seek(header.dataOffset));
      InterleavedFrames frames;
      std::vector<int> pressureWords;
      frames.Start(s, ScanLength(s), timing.interval, [&](const ScanBuffer& scan) {
        pressureWords.push_back(Get12BitWord(scan.bytes + 6, 0));
        return true;
      });
      EXPECT_EQ(RunInterleavedFrames(in, 0, frames), FrameRunResult::kEnd);
      EXPECT_EQ(frames.LengthErrors(), 0);
      // One reference pair is expected per three encoded scans, rounded up: (30 + 2) / 3 = 10. At
      // an interval of 0.5 the reference and the range frame each come out as a scan, giving 30 +
      // 20 = 50; otherwise a pair adds one scan, giving 40.
      const int pairs = (count + 2) / 3;
      EXPECT_EQ(static_cast<int>(pressureWords.size()), count + pairs * (timing.interval == 0.5 ? 2 : 1));
      EXPECT_TRUE(errors.texts.empty());
      continue;
    }
    RawScanReader& reader = ActiveScanReader();
    ASSERT_TRUE(reader.Open(raw, s, header, true, ScanLength(s), timing.averagedScans, timing.interval));
    int n = 0;
    // `first` is 1 for the opening call alone. The increment also runs after `continue`, so n
    // keeps counting scans for type 2502 too.
    for (int first = 1; reader.ReadNextScan(first, 1, 1, 0); first = 0, ++n) {
      // Keeps the index below the number of scans asked for if the reader delivers more than that.
      ASSERT_LT(n, count);
      const rawgen::EncodedScan& e = encoded[n];
      const ScanBuffer& scan = reader.Scan();
      if (type == 2502) {
        EXPECT_DOUBLE_EQ(Get185Variable(0), 10.0 + n * 0.001);
        continue;
      }
      for (std::size_t k = 0; k < e.frequencies.size(); ++k)
        EXPECT_NEAR(ScanFrequency(scan.bytes + 3 * k), e.frequencies[k], 1.0 / 256) << n << " channel " << k;
      EXPECT_EQ(ScanModulo(scan), e.modulo) << n;
      for (std::size_t v = 0; v < e.voltageWords.size(); ++v) {
        // Where the voltages start depends on the type. Type 136 has its pressure count at byte 6
        // and voltages from byte 9; type 139 has the pressure count as 12-bit word 0 at byte 6, so
        // voltage v is word v + 1; 2500, 2501 and 2503 use 16-bit words after three bytes per
        // frequency channel.
        switch (type) {
          case 136: EXPECT_EQ(Get12BitWord(scan.bytes + 9, v), e.voltageWords[v]); break;
          case 139: EXPECT_EQ(Get12BitWord(scan.bytes + 6, v + 1), e.voltageWords[v]); break;
          case 2500: case 2501: case 2503:
            EXPECT_EQ(Word16(scan.bytes + 3 * cfg.frequencyChannels + 2 * v), e.voltageWords[v]);
            break;
          default: EXPECT_EQ(Get12BitWord(scan.bytes + 3 * cfg.frequencyChannels, v), e.voltageWords[v]); break;
        }
      }
      if (type == 136 || type == 139) {
        EXPECT_EQ(Get12BitWord(scan.bytes + 6, 0), e.pressureCount);
      }
      if (type < 136 || type == 254 || type == 780) {
        EXPECT_EQ(ScanStatusBits(scan), e.status);
      }
    }
    // Catches a reader that ends early, which the comparisons inside the loop cannot notice.
    EXPECT_EQ(n, count);
    EXPECT_EQ(reader.ScanLengthErrors(), 0);
    EXPECT_TRUE(errors.texts.empty());
  }
}

}  // namespace
}  // namespace castflow
