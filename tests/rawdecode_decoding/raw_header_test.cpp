// Header parsing and the checks of a raw header against the instrument configuration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/cnv/cnv_format.h"
#include "engines/RawDecodeCore/raw_header.h"
#include "tests/rawdecode_decoding/error_recorder.h"
#include "tests/support/temp_home.h"
#include "tools/rawgen/raw_files.h"

namespace castflow {
namespace {

using test::ErrorRecorder;

// Builds a header in memory, so that the parsing can be tested without a file. The path matters
// because some expected messages quote it, and `end` = false stands for a header in which no *END*
// was found.
RawHeader HeaderOf(std::vector<std::string> lines, bool end = true) {
  RawHeader h;
  h.path = "/data/cast.hex";
  h.lines = std::move(lines);
  h.hasEnd = end;
  return h;
}

// The common starting point of the tests: 24 bytes per scan, 4 voltage channels, 24 scans per
// second and two serial numbers. Expected values further down are worked out from these, so a
// change here shifts them.
DecodeSettings DeckUnit(int type = 8) {
  DecodeSettings s;
  s.instrumentType = type;
  s.bytesPerScan = 24;
  s.voltageChannels = 4;
  s.scanRate = 24.0;
  s.temperatureSerial = "4711";
  s.conductivitySerial = "2302";
  return s;
}

TEST(RawHeaderFile, ReadsLinesUpToEndAndStopsAtData) {
  test::TempHome home;
  const auto path = home.WriteFile("a.hex", "* Tidewell TDW 69\r\n* Temperature SN = 1   \r\n# x\r\n*END*\r\nABCDEF\r\n");
  RawHeader h;
  ASSERT_TRUE(ReadRawHeader(path.string(), &h));
  EXPECT_TRUE(h.hasEnd);
  ASSERT_EQ(h.lines.size(), 3u);
  EXPECT_EQ(h.lines[1], "* Temperature SN = 1");
  // The offset counts the bytes of the file, not of the trimmed lines: 19 + 25 + 5 + 7 = 56, with
  // each CR LF and the three trailing blanks included. It points at "ABCDEF".
  EXPECT_EQ(h.dataOffset, 56);

  // No "*END*": the header ends where the data begins, and that is said.
  const auto noEnd = home.WriteFile("b.hex", "* Tidewell TDW 69\n0A0B0C0D\n");
  // The same RawHeader is filled again, so a read has to replace the lines and the end flag left
  // by the one before. The offset is 17 characters plus one newline = 18, the start of the data
  // line that ended the header.
  ASSERT_TRUE(ReadRawHeader(noEnd.string(), &h));
  EXPECT_FALSE(h.hasEnd);
  EXPECT_EQ(h.lines.size(), 1u);
  EXPECT_EQ(h.dataOffset, 18);

  // A very long header line is cut, not run into the next, to the length a converted
  // file's header line may have.
  const auto longLine = home.WriteFile("c.hex", "* " + std::string(5000, 'x') + "\n* second\n*END*\n");
  ASSERT_TRUE(ReadRawHeader(longLine.string(), &h));
  ASSERT_EQ(h.lines.size(), 2u);
  EXPECT_EQ(h.lines[0].size(), kMaxHeaderLine);
  EXPECT_EQ(h.lines[1], "* second");

  EXPECT_FALSE(ReadRawHeader((home.root() / "missing.hex").string(), &h));
}

// The value is matched without regard to upper or lower case in the second row, and "yes" counts
// as appending to every scan. Where a value names several destinations the combination decides:
// every scan with the .NAV file gives 1267, every scan with or without the header gives 1269, and
// the .NAV file without every scan gives 1268.
TEST(RawHeaderNavigation, ModeFromStoreLatLonValue) {
  struct Case {
    const char* value;
    int mode;
  } cases[] = {
      {"Append to Every Scan and Append to .NAV File", 1267},
      {"add to header and append to every scan", 1269},
      {"Append to Every Scan", 1269},
      {"yes", 1269},
      {"Add to Header and Append to .NAV File", 1268},
      {"Append to .NAV File When <Ctrl_N> is Pressed", 1268},
      {"Add to Header Only", 1139},
      {"no", 0},
  };
  for (const Case& c : cases) {
    DecodeSettings s = DeckUnit();
    // Without this flag the line is ignored and the mode stays 0, as the settings named `without`
    // show below.
    s.nmeaAttached = 1;
    ParseNavigationLines(HeaderOf({std::string("* Store Lat/Lon Data = ") + c.value}), s);
    EXPECT_EQ(s.navigationMode, c.mode) << c.value;
  }
  DecodeSettings without = DeckUnit();  // the configuration attaches no NMEA data
  ParseNavigationLines(HeaderOf({"* Store Lat/Lon Data = Append to Every Scan"}), without);
  EXPECT_EQ(without.navigationMode, 0);
  // Type 140 gets mode 1269 from its type alone, with neither a header line nor attached NMEA
  // data.
  DecodeSettings tsg = DeckUnit(140);
  ParseNavigationLines(HeaderOf({}), tsg);
  EXPECT_EQ(tsg.navigationMode, 1269);
}

TEST(RawHeaderNavigation, PositionFromNmeaLinesElseConfiguration) {
  DecodeSettings s = DeckUnit();
  s.latitude = 10.0;
  s.longitude = 20.0;
  // 47 degrees 30.00 minutes is 47 + 30 / 60 = 47.5, negative for south. Each coordinate is
  // replaced on its own: with no longitude line the configured 20.0 stays.
  ParseNavigationLines(HeaderOf({"* NMEA Latitude = 47 30.00 S"}), s);
  EXPECT_DOUBLE_EQ(s.latitude, -47.5);
  EXPECT_DOUBLE_EQ(s.longitude, 20.0);
}

TEST(RawHeaderFlags, RecorderVersionGivesElectronicsCode) {
  struct Case {
    const char* line;
    int memvault, code;
  } cases[] = {
      {"* TDW 69 Memvault V1.9  SERIAL NO. 12", 1, 280},
      {"* TDW 69 Memvault V2.0", 1, 279},
      {"* TDW 69 Memvault 2.0", 0, 7},  // no 'V': not the recorder's line
  };
  for (const Case& c : cases) {
    DecodeSettings s = DeckUnit();
    // A starting code that no version produces, so that a line that is not recognised shows up as
    // an unchanged 7.
    s.electronicsCode = 7;
    ParseHeaderFlags(HeaderOf({c.line}), true, s);
    EXPECT_EQ(s.memvault, c.memvault) << c.line;
    EXPECT_EQ(s.electronicsCode, c.code) << c.line;
  }
  DecodeSettings binary = DeckUnit();
  ParseHeaderFlags(HeaderOf({"* TDW 69 Memvault V2.0", "* TDW77Plus"}), false, binary);
  EXPECT_EQ(binary.memvault, 0);  // recorder headers apply to hexadecimal uploads only
  EXPECT_EQ(binary.memoryModule, 0);
}

TEST(RawHeaderFlags, DeploymentLines) {
  DecodeSettings s = DeckUnit(137);
  ParseHeaderFlags(HeaderOf({"* mode = moored", "* narrow range cond", "* high resolution",
                             "* Append System Time to Every Scan"}),
                   true, s);
  EXPECT_EQ(s.moored, 1);
  EXPECT_EQ(s.narrowRange, 1);
  EXPECT_EQ(s.standardResolution, 0);
  EXPECT_EQ(s.systemTimeAppended, 1);
  // With no header lines at all, type 2501 takes the moored state from the configuration.
  DecodeSettings recorder = DeckUnit(2501);
  recorder.configMoored = 1;
  ParseHeaderFlags(HeaderOf({}), true, recorder);
  EXPECT_EQ(recorder.moored, 1);
}

// Unless the header says otherwise, the interval is the averaged scans divided by the scan rate:
// type 139 averages 8 scans at 4 per second, giving 2.0 s. A real-time interval of 1.5 s works the
// other way, 1.5 * 4 = 6 scans, and "avg = 2" gives 2 / 4 = 0.5 s. Type 2503 counts with 16 scans
// per second instead of the configured 4, hence 3 / 16 s and a resulting rate of 16 / 3.
TEST(RawHeaderTiming, AveragingAndIntervalByType) {
  struct Case {
    int type;
    bool moored;
    std::vector<std::string> lines;
    int averaged;
    double interval, scanRate;
  } cases[] = {
      {136, false, {}, 1, 15.0, 4.0},
      {137, false, {}, 1, 0.25, 4.0},
      {137, true, {"* hdr   1 interval = 30"}, 1, 30.0, 4.0},
      {139, false, {}, 8, 2.0, 4.0},
      {139, false, {"* Real-Time Sample Interval = 1.5"}, 6, 1.5, 4.0},
      {139, false, {"* cast   1 11/03/2026 samples 1 to 9, avg = 2"}, 2, 0.5, 4.0},
      {2500, false, {}, 3, 0.75, 4.0 / 3},
      {2503, false, {}, 3, 3.0 / 16, 16.0 / 3},
      {2501, true, {"* hdr   1 int = 60"}, 1, 60.0, 1.0 / 60},
      {2502, false, {}, 1, 0.25, 4.0},
  };
  for (const Case& c : cases) {
    DecodeSettings s = DeckUnit(c.type);
    // Every row starts from the same rate, interval and averaging, so a difference in the result
    // comes from the type, the moored flag or the header lines. The interval of 15.0 is what type
    // 136 returns unchanged.
    s.scanRate = 4.0;
    s.interval = 15.0;
    s.averagedScans = 3;
    s.moored = c.moored;
    const ScanTiming t = SetAveragingAndInterval(HeaderOf(c.lines), s);
    EXPECT_EQ(t.averagedScans, c.averaged) << c.type;
    EXPECT_DOUBLE_EQ(t.interval, c.interval) << c.type;
    EXPECT_DOUBLE_EQ(t.scanRate, c.scanRate) << c.type;
  }
  // A plain deck unit leaves the averaging to be measured. Once `memvault` is set, the header's
  // "avg = 4" is taken instead, and the interval becomes 4 / 24 s.
  DecodeSettings deck = DeckUnit();
  EXPECT_TRUE(SetAveragingAndInterval(HeaderOf({}), deck).measureAveraging);
  deck.memvault = 1;
  const ScanTiming recorder = SetAveragingAndInterval(HeaderOf({"* cast 1 avg = 4"}), deck);
  EXPECT_FALSE(recorder.measureAveraging);
  EXPECT_EQ(recorder.averagedScans, 4);
  EXPECT_DOUBLE_EQ(recorder.interval, 4 / 24.0);
}

TEST(RawHeaderTiming, ZeroIntervalAndAveragingAreReportedAndReplaced) {
  ErrorRecorder errors;
  DecodeSettings s = DeckUnit(2500);
  s.moored = 1;
  s.interval = 0.0;
  // A moored interval of 0 is replaced by 10 s.
  EXPECT_DOUBLE_EQ(SetAveragingAndInterval(HeaderOf({}), s).interval, 10.0);
  s.moored = 0;
  s.averagedScans = 0;
  const ScanTiming t = SetAveragingAndInterval(HeaderOf({}), s);
  EXPECT_EQ(t.averagedScans, 1);
  // One scan at 4 per second, although the settings hold a scan rate of 24: type 2500 does not use
  // the configured rate here.
  EXPECT_DOUBLE_EQ(t.interval, 0.25);
  EXPECT_EQ(errors.texts, (std::vector<std::string>{"Error, sample interval is 0",
                                                     "Error, number of scans to average is 0"}));
  // Numbers that are no numbers leave the defaults.
  DecodeSettings profiler = DeckUnit(139);
  profiler.scanRate = 24.0;
  // Each of these lines has the right form but no usable number. The averaging stays at 8 scans,
  // so the interval is 8 / 24 s.
  const ScanTiming odd = SetAveragingAndInterval(
      HeaderOf({"* Real-Time Sample Interval = inf", "* Real-Time Sample Interval = nan", "* cast avg = x"}), profiler);
  EXPECT_EQ(odd.averagedScans, 8);
  EXPECT_DOUBLE_EQ(odd.interval, 8 / 24.0);
  DecodeSettings noRate = DeckUnit(2502);
  noRate.scanRate = 0.0;  // divides nothing
  EXPECT_DOUBLE_EQ(SetAveragingAndInterval(HeaderOf({}), noRate).interval, 1.0);
}

std::vector<std::string> DeckHeader(int model, const std::string& t, const std::string& c, int bytes, int words) {
  rawgen::HeaderFields f;
  f.model = model;
  f.temperatureSerial = t;
  f.conductivitySerial = c;
  f.bytesPerScan = bytes;
  f.voltageWords = words;
  // The lines are made without *END*, as ReadRawHeader leaves it out of `lines` as well; HeaderOf
  // sets the end flag separately.
  f.end = false;
  return rawgen::HeaderLines(8, f);
}

// Each failing row differs from the settings in one point, so exactly one message is expected.
// Navigation mode 1269 adds 7 bytes to the configured 24, which makes 31; the row with mode 1267
// passes because its header already says 31. The 4 voltage channels count as 2 words, so a header
// with 3 fails. For model 77 the header's sizes of 99 and 9 are not compared.
TEST(RawHeaderCheck, DeckUnitHeaderAgainstConfiguration) {
  struct Case {
    const char* what;
    int model;
    std::string t, c;
    int bytes, words, navigationMode, type;
    std::string message;  // empty: the check passes
  } cases[] = {
      {"matching", 69, "4711", "2302", 24, 2, 0, 8, ""},
      {"model 85", 85, "4711", "2302", 24, 2, 0, 8, "CAPTURO did not generate data in /data/cast.hex"},
      {"temperature", 69, "4712", "2302", 24, 2, 0, 8,
       "Error, temperature serial numbers do not match:\nheader = '4712', .CON file = '4711'"},
      {"conductivity letters after the digits", 69, "4711", "2302-B", 24, 2, 0, 8, ""},
      {"conductivity", 69, "4711", "2303", 24, 2, 0, 8,
       "Error, conductivity serial numbers do not match:\nheader = '2303', .CON file = '2302w'"},
      {"type 135 skips serial numbers", 69, "1", "2", 24, 2, 0, 135, ""},
      {"navigation bytes", 69, "4711", "2302", 24, 2, 1269, 8,
       "Error, number of bytes do not match:\nheader = 24, .CON file = 31"},
      {"navigation in the header", 69, "4711", "2302", 31, 2, 1267, 8, ""},
      {"voltages", 69, "4711", "2302", 24, 3, 0, 8,
       "Error, number of voltages do not match:\nheader = 3, .CON file = 2"},
      {"model 77 sizes from the configuration", 77, "4711", "2302", 99, 9, 0, 8, ""},
  };
  for (const Case& c : cases) {
    // A new recorder for each row keeps the messages apart. Recorders must not overlap in a
    // thread: the newer one takes over as the page, and its destructor leaves no page assigned.
    ErrorRecorder errors;
    DecodeSettings s = DeckUnit(c.type);
    s.navigationMode = c.navigationMode;
    // Letters after the digits do not count in the comparison: "2302w" agrees with both "2302" and
    // "2302-B". The message for a real difference still quotes the configured text with its
    // letter.
    s.conductivitySerial = "2302w";
    const bool ok = CheckHeaderAgainstConfig(HeaderOf(DeckHeader(c.model, c.t, c.c, c.bytes, c.words)), s, true);
    EXPECT_EQ(ok, c.message.empty()) << c.what;
    if (c.message.empty()) {
      EXPECT_TRUE(errors.texts.empty()) << c.what;
    } else {
      ASSERT_EQ(errors.texts.size(), 1u) << c.what;
      EXPECT_EQ(errors.texts[0], std::string(c.message)) << c.what;
    }
  }
}

TEST(RawHeaderCheck, SystemTimeBytesAndHeadersOfOtherPrograms) {
  DecodeSettings s = DeckUnit();
  s.systemTimeAppended = 1;
  // The appended system time adds 4 bytes to each scan: 24 + 4 = 28.
  EXPECT_TRUE(CheckHeaderAgainstConfig(HeaderOf(DeckHeader(69, "4711", "2302", 28, 2)), s, true));
  // A header not written by the deck unit's program is not checked.
  EXPECT_TRUE(CheckHeaderAgainstConfig(HeaderOf({"* Something else"}), DeckUnit(), true));
}

TEST(RawHeaderCheck, RecorderTemperatureSerialNumber) {
  DecodeSettings s = DeckUnit(2501);
  {
    ErrorRecorder errors;
    EXPECT_TRUE(CheckHeaderAgainstConfig(HeaderOf({"* Temperature SN = 4711"}), s, true));
    EXPECT_TRUE(errors.texts.empty());
  }
  {
    ErrorRecorder errors;
    // A serial number that is present but different fails the check, whereas a missing one is
    // reported and lets it pass.
    EXPECT_FALSE(CheckHeaderAgainstConfig(HeaderOf({"* Temperature SN = 0815"}), s, true));
    ASSERT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(errors.texts[0], "Error, temperature serial numbers do not match:\nheader = '0815', .CON file = '4711'");
  }
  {
    ErrorRecorder errors;  // missing: said, and the check goes on
    EXPECT_TRUE(CheckHeaderAgainstConfig(HeaderOf({"* cast"}), s, true));
    EXPECT_EQ(errors.texts,
              std::vector<std::string>{"Error, could not find temperature sensor serial number in /data/cast.hex"});
  }
  ErrorRecorder errors;
  // The same wrong number passes without a message for type 2502, and for type 2501 when the input
  // is not hexadecimal.
  EXPECT_TRUE(CheckHeaderAgainstConfig(HeaderOf({"* Temperature SN = 0815"}), DeckUnit(2502), true));
  EXPECT_TRUE(CheckHeaderAgainstConfig(HeaderOf({"* Temperature SN = 0815"}), s, false));
  EXPECT_TRUE(errors.texts.empty());
}

// Months count from 0, so December is 11 and the default date of 1 January 1980 is 1980, 0, 1. The
// order of day and month depends on the type: 2500 and 2501 write "03 Mar", while 136 and 139
// write month/day/year. Day 0 of March becomes the last day of February, 28 in 2026. A month, hour
// or year out of range gives the whole default, with status kOk and no message.
TEST(RawHeaderStartTime, FormsOfTheStartTime) {
  struct Case {
    int type;
    std::vector<std::string> lines;
    int year, month, day, hour, minute, second;
  } cases[] = {
      {8, {"* Tidewell TDW 69", "* System UpLoad Time = Wed Dec 16 23:51:17 2026"}, 2026, 11, 16, 23, 51, 17},
      {2501, {"* cast   1 03 Mar 2025 01:02:03 samples 1 to 10"}, 2025, 2, 3, 1, 2, 3},
      {2500, {"* hdr   1 03 mar 25 01:02:03 samples 1 to 10"}, 2025, 2, 3, 1, 2, 3},
      {139, {"* cast   1 12/16/2026 23:51:17 samples 1 to 10"}, 2026, 11, 16, 23, 51, 17},
      {139, {"* cast   1 12/16/98 23:51:17 smpls 1 to 10"}, 1998, 11, 16, 23, 51, 17},
      {136, {"* cast   1 03/00/2026 10:00:00 samples"}, 2026, 1, 28, 10, 0, 0},  // day 0 normalised
      {140, {"* NMEA UTC (Time) = Tue Feb 03 04:05:06 2026"}, 2026, 1, 3, 4, 5, 6},
      {137, {"* System UpLoad Time = Tue Feb 03 04:05:06 2026"}, 2026, 1, 3, 4, 5, 6},
      {139, {"* cast   1 13/16/2026 23:51:17 samples"}, 1980, 0, 1, 0, 0, 0},  // month 13: default
      {139, {"* cast   1 12/16/2026 24:00:00 samples"}, 1980, 0, 1, 0, 0, 0},
      // A year no cast was made in: the default, as without the line.
      {8, {"* Tidewell TDW 69", "* System UpLoad Time = Wed Dec 16 23:51:17 -2147483648"}, 1980, 0, 1, 0, 0, 0},
      {8, {"* Tidewell TDW 69", "* System UpLoad Time = Wed Dec 16 23:51:17 10000"}, 1980, 0, 1, 0, 0, 0},
      {137, {"* System UpLoad Time = Tue Feb 03 04:05:06 1899"}, 1980, 0, 1, 0, 0, 0},
      {2501, {"* cast   1 03 Mar 2147483647 01:02:03 samples 1 to 10"}, 1980, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ErrorRecorder errors;
    StartTime t;
    EXPECT_EQ(ReadStartTime(HeaderOf(c.lines), DeckUnit(c.type), true, "", &t), StartTimeStatus::kOk);
    EXPECT_EQ(t.year, c.year) << c.lines[0];
    EXPECT_EQ(t.month, c.month) << c.lines[0];
    EXPECT_EQ(t.day, c.day) << c.lines[0];
    // The time is compared as one number of seconds since midnight; 23:51:17 is 82800 + 3060 + 17
    // = 85877.
    EXPECT_EQ(t.hour * 3600 + t.minute * 60 + t.second, c.hour * 3600 + c.minute * 60 + c.second) << c.lines[0];
    EXPECT_TRUE(errors.texts.empty()) << c.lines[0];
  }
}

TEST(RawHeaderStartTime, MissingEndOrTimeLine) {
  {
    ErrorRecorder errors;
    StartTime t;
    // The missing end mark is decisive even though the line holds a complete date and time.
    EXPECT_EQ(ReadStartTime(HeaderOf({"* cast 12/16/2026 23:51:17 samples"}, false), DeckUnit(139), true, "", &t),
              StartTimeStatus::kNoEnd);
    EXPECT_EQ(errors.texts, std::vector<std::string>{"Error, cound not find *END* in the header file"});
  }
  ErrorRecorder errors;
  StartTime t;
  // No time line: the conversion goes on with the default, noted as missing, without an error.
  EXPECT_EQ(ReadStartTime(HeaderOf({"* nothing"}), DeckUnit(139), true, "", &t), StartTimeStatus::kOk);
  EXPECT_FALSE(t.found);
  EXPECT_TRUE(t.timeLineMissing);
  EXPECT_EQ(t.year, 1980);
  EXPECT_TRUE(errors.texts.empty());
  // Binary input of a recorder has no time line to look for.
  EXPECT_EQ(ReadStartTime(HeaderOf({}, false), DeckUnit(139), false, "", &t), StartTimeStatus::kOk);
  EXPECT_FALSE(t.timeLineMissing);
  EXPECT_TRUE(errors.texts.empty());
}

TEST(RawHeaderStartTime, DeckUnitWithoutItsHeaderReadsTheHdrFile) {
  test::TempHome home;
  const auto hdr = home.WriteFile("cast.HDR", "Mon Jun 01 12:30:45 2026\r\n");
  StartTime t;
  // The header has no line of the deck unit's own program, so the time comes from the file named
  // in the fourth argument. June is month 5, counted from 0.
  ReadStartTime(HeaderOf({"* raw"}), DeckUnit(254), true, hdr.string(), &t);
  EXPECT_TRUE(t.found);
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 5);
  EXPECT_EQ(t.hour, 12);
}

// The century changes between 88 and 89: 88 becomes 2088, 89 becomes 1989. A year already written
// with four digits is returned as it is.
TEST(RawHeaderStartTime, TwoDigitYears) {
  EXPECT_EQ(FullYear(80), 2080);
  EXPECT_EQ(FullYear(88), 2088);
  EXPECT_EQ(FullYear(89), 1989);
  EXPECT_EQ(FullYear(99), 1999);
  EXPECT_EQ(FullYear(2026), 2026);
}

}  // namespace
}  // namespace castflow
