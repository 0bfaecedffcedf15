// Interleaved data, reference and range frames (type 137 profiling): references
// interpolated across the data frames between two reference pairs.
#include <gtest/gtest.h>

#include <cmath>

#include "engines/RawDecodeCore/interleaved_frames.h"
#include "tests/rawdecode_decoding/error_recorder.h"
#include "tests/support/temp_home.h"
#include "tools/rawgen/raw_encoding.h"
#include "tools/rawgen/raw_files.h"

namespace castflow {
namespace {

using rawgen::Bytes;
using rawgen::HexText;

const Bytes kNoVolts;

std::string Data(int count1, int count2, int status = 0, const Bytes& volts = kNoVolts) {
  return HexText(rawgen::DataFrame(count1, count2, volts, status, false));
}
std::string Reference(double r1, const Bytes& volts = kNoVolts) {
  return HexText(rawgen::ReferenceFrameInterleaved(r1, 0x20, volts, 0, false));
}
std::string Range(int type, double r2, const Bytes& volts = kNoVolts) {
  return HexText(rawgen::RangeFrame(type, r2, volts, 0, false));
}

// Temperature frequency of a data frame's first count under range type 5.
double Expected(int count1, double r1, double r2) { return ReferenceTransform(r1, r2).Apply(count1 / 17.0 + 1950.0); }

struct FrameRun {
  // A strain-gauge pressure sensor (141) by default; frames without one carry 3 more
  // voltage bytes.
  explicit FrameRun(double interval, int pressureSensorType = 141) {
    DecodeSettings s;
    s.instrumentType = 137;
    s.pressureSensorType = pressureSensorType;
    frames.Start(s, 12, interval, [this](const ScanBuffer& scan) {
      scans.push_back(scan);
      return true;
    });
  }
  double T(int i) const { return ScanFrequency(scans.at(i).bytes); }
  InterleavedFrames frames;
  std::vector<ScanBuffer> scans;
};

TEST(InterleavedFrames, ReferencesAreInterpolatedAcrossTheDataFrames) {
  FrameRun run(1.0);
  for (const std::string& line : {Data(20000, 3000), Reference(5000.0), Range(5, 3000.0), Data(21000, 3000, 0x4000 | 55),
                                  Data(22000, 3000), Data(23000, 3000), Reference(5100.0), Range(5, 3040.0)})
    ASSERT_TRUE(run.frames.ProcessLine(line));
  ASSERT_TRUE(run.frames.Finish());
  ASSERT_EQ(run.scans.size(), 6u);
  // The frame before the first pair, with the first references.
  EXPECT_NEAR(run.T(0), Expected(20000, 5000.0, 3000.0), 1.0 / 256);
  // The first reference frame, a third of the way from the scan before.
  EXPECT_NEAR(run.T(1), run.T(0) + (Expected(20000, 5000.0, 3000.0) - run.T(0)) / 3, 1.0 / 256);
  // Three data frames at 1/4, 2/4, 3/4 of the change of both references.
  EXPECT_NEAR(run.T(2), Expected(21000, 5025.0, 3010.0), 1.0 / 256);
  EXPECT_NEAR(run.T(3), Expected(22000, 5050.0, 3020.0), 1.0 / 256);
  EXPECT_NEAR(run.T(4), Expected(23000, 5075.0, 3030.0), 1.0 / 256);
  EXPECT_EQ(Get12BitWord(run.scans[2].bytes + 6, 0), 55);
  EXPECT_EQ(run.scans[2].bytes[8], 1);  // bottle fired
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ScanModulo(run.scans[i]), i);
  EXPECT_TRUE(run.frames.SawReferenceFrame());
  EXPECT_EQ(run.frames.ScansRead(), 6);  // data frames and range frames
}

TEST(InterleavedFrames, WithoutAStrainGaugeTheBottleFireBitBecomesTheConfirmStatusBit) {
  // Quartz pressure sensor: T, C, 3 voltage bytes, pressure temperature, status, modulo.
  const Bytes volts = {0x12, 0x34, 0x50};
  const struct {
    int rangeType, status, bits, word;
  } cases[] = {
      {5, 0x4000 | 2500, 2, 2500},  // range flag: bit 14 is the bottle-fire bit, the word 12 bits
      {5, 2500, 0, 2500},
      {0, 0x4000 | 800, 0, (0x4000 | 800) >> 3},  // no range flag: the status / 8, no bottle bit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rangeType);
    SCOPED_TRACE(c.status);
    FrameRun run(1.0, 241);
    for (const std::string& line : {Data(21000, 3000, c.status, volts), Reference(5000.0, volts),
                                    Range(c.rangeType, 3000.0, volts), Data(22000, 3000, 1000, volts),
                                    Reference(5000.0, volts), Range(c.rangeType, 3000.0, volts)})
      ASSERT_TRUE(run.frames.ProcessLine(line));
    ASSERT_TRUE(run.frames.Finish());
    ASSERT_EQ(run.scans.size(), 4u);  // data, reference frame, data, last reference frame
    EXPECT_EQ(ScanStatusBits(run.scans[0]), c.bits);
    EXPECT_EQ(ScanPressureTemperatureWord(run.scans[0]), PressureTemperatureWordFromStatus(c.word, 0));
    EXPECT_EQ(run.scans[0].bytes[6], 0x12);  // the voltage bytes are left as they came
    EXPECT_EQ(run.scans[0].bytes[8], 0x50);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(ScanStatusBits(run.scans[i]), 0) << i;
  }
}

TEST(InterleavedFrames, HalfSecondIntervalWritesReferenceFramesAsScans) {
  FrameRun run(0.5);
  for (const std::string& line :
       {Reference(5000.0), Range(5, 3000.0), Data(21000, 3000), Data(22000, 3000), Reference(5040.0), Range(5, 3020.0),
        Data(23000, 3000)})
    ASSERT_TRUE(run.frames.ProcessLine(line));
  ASSERT_EQ(run.scans.size(), 4u);  // previous reference, range frame, two data frames
  EXPECT_NEAR(run.T(2), Expected(21000, 5020.0, 3010.0), 1.0 / 256);  // steps = 2 + 2
  EXPECT_NEAR(run.T(3), Expected(22000, 5030.0, 3015.0), 1.0 / 256);
  ASSERT_TRUE(run.frames.Finish());
  ASSERT_EQ(run.scans.size(), 7u);  // last reference and range frame, the buffered frame
  EXPECT_NEAR(run.T(6), Expected(23000, 5040.0, 3020.0), 1.0 / 256);
}

TEST(InterleavedFrames, WrongLengthIsReportedOnceAndSkipped) {
  test::ErrorRecorder errors;
  FrameRun run(1.0);
  EXPECT_TRUE(run.frames.ProcessLine(Data(1, 2) + "00"));      // 14 characters
  EXPECT_TRUE(run.frames.ProcessLine("0G0000000000"));         // right length, not hexadecimal
  EXPECT_TRUE(run.frames.ProcessLine("ABCD"));                 // too short to be anything: ignored
  EXPECT_EQ(run.frames.LengthErrors(), 2);
  EXPECT_EQ(errors.texts, (std::vector<std::string>{"Error, scan length does not match .CON file 14",
                                                     "Error, scan length does not match .CON file 12"}));
  EXPECT_EQ(run.frames.ScansRead(), 0);
}

TEST(InterleavedFrames, NoReferenceFrameWritesNothing) {
  FrameRun run(1.0);
  ASSERT_TRUE(run.frames.ProcessLine(Data(1, 2)));
  ASSERT_TRUE(run.frames.Finish());
  EXPECT_TRUE(run.scans.empty());
  EXPECT_FALSE(run.frames.SawReferenceFrame());
}

TEST(InterleavedFrames, FileRunSkipsEndsAtTextAndStopsAfterFiveBadLines) {
  test::TempHome home;
  const std::string path = (home.root() / "frames.hex").string();
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(
      path, {},
      {"AB", Data(10000, 1), Data(11000, 1), Reference(5000.0), Range(5, 3000.0), Data(12000, 1), "Z end of data",
       Data(13000, 1)},
      &error));
  {
    RawInput in;
    ASSERT_TRUE(in.Open(path));
    FrameRun run(1.0);
    EXPECT_EQ(RunInterleavedFrames(in, 1, run.frames), FrameRunResult::kEnd);
    ASSERT_EQ(run.scans.size(), 3u);  // 11000 (before the pair), the reference frame, 12000
    EXPECT_NEAR(run.T(0), Expected(11000, 5000.0, 3000.0), 1.0 / 256);
    EXPECT_NEAR(run.T(2), Expected(12000, 5000.0, 3000.0), 1.0 / 256);
  }
  std::vector<std::string> bad(6, "0123456789");
  ASSERT_TRUE(rawgen::WriteTextFile(path, {}, bad, &error));
  test::ErrorRecorder errors;
  RawInput in;
  ASSERT_TRUE(in.Open(path));
  FrameRun run(1.0);
  EXPECT_EQ(RunInterleavedFrames(in, 0, run.frames), FrameRunResult::kTooManyLengthErrors);
  ASSERT_EQ(errors.texts.size(), 7u);
  EXPECT_EQ(errors.texts.back(), "Error, more than 5 scans with unexpcted scan lengths");
  int stop = 1;
  RawInput again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(RunInterleavedFrames(again, 0, run.frames, &stop), FrameRunResult::kStopped);
}

}  // namespace
}  // namespace castflow
