// Damaged and foreign .con files are refused with the line at fault and the reason, and
// nothing of them is loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/config_ctd.h"
#include "platform/rigsetup/rdcon.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

// The cases below edit this text by literal search, so their search strings have to match what
// FormatConText writes for type 136, spacing and key order included.
std::string Sample() { return FormatConText(*MakeSampleCTD(136)); }

// 1-based number of the first line equal to `line` at or after line `from`; 0 if none.
int LineOf(const std::string& text, const std::string& line, int from = 1) {
  int number = 0;
  std::size_t pos = 0;
  // The bound is `<=` so that the empty line behind a final newline is counted too: in "a\n" the
  // line "a" has number 1 and an empty line has number 2.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    ++number;
    if (number >= from && text.compare(pos, end - pos, line) == 0) return number;
    pos = end + 1;
  }
  return 0;
}

// Only the first occurrence changes. A search string that is absent fails the test, but through
// EXPECT, as a function returning a value cannot use ASSERT; the text then comes back unedited.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t pos = text.find(from);
  EXPECT_NE(pos, std::string::npos) << from;
  if (pos != std::string::npos) text.replace(pos, from.size(), to);
  return text;
}

using Expected = std::function<std::string(const std::string& text)>;

// The reason, blamed on the first line equal to `line` (at or after line `from`).
Expected At(std::string line, std::string reason, std::string from = "") {
  // The line number can only be worked out once the damaged text exists, so At returns a function
  // and copies its arguments into it; references to the parameters would dangle after the return.
  return [=](const std::string& text) {
    const int start = from.empty() ? 1 : LineOf(text, from);
    return "line " + std::to_string(LineOf(text, line, start)) + ": " + reason;
  };
}

Expected Whole(std::string reason) {
  return [=](const std::string&) { return reason; };
}

// Both function members work late: `text` builds the damaged file when the loop reaches the case,
// and `expected` derives the message from that same text, so line numbers follow the sample when
// its layout changes.
struct Case {
  const char* name;
  std::function<std::string()> text;
  Expected expected;
};

TEST(ConDamaged, EachFaultIsRefusedWithItsLineAndReason) {
  const std::string s = Sample();
  // Type 8 serves the cases that type 136 cannot show: it refuses the key `moored`, and its sensor
  // 3 is a second temperature sensor, which becomes a duplicate of sensor 0 once its ordinal goes
  // from 1 to 0.
  const std::string eight = FormatConText(*MakeSampleCTD(8));
  // A fault with no line of its own, such as a missing key or a wrong channel total, is blamed on
  // the section header. The sample has 3 + 4 = 7 channels for 7 sensors; raising the frequency
  // channels to 5 gives 9 and leaves two without a sensor. Two counts of 2147483647 add up to
  // 4294967294, beyond a 32-bit int, and must still be refused as out of range. The binary case
  // passes the length 10 to keep the zero byte, and takes its line number from `s`, where `moored
  // = 0` still stands.
  const std::vector<Case> cases = {
      {"far too large", [&] { return s + std::string(1 << 20, '#'); },
       Whole("the file is too large to be an instrument configuration")},
      {"empty file", [] { return std::string("\n# nothing\n"); },
       Whole("not a Castflow instrument configuration file (it is empty)")},
      {"another program's file", [] { return std::string("*CTD config\n[instrument]\n"); },
       At("*CTD config", "not a Castflow instrument configuration file (it must begin with [instrument])")},
      {"no format line", [&] { return Replace(s, "format = castflow-con 1\n", ""); },
       At("[instrument]", "not a Castflow instrument configuration file (no format line after [instrument])")},
      {"newer format", [&] { return Replace(s, "castflow-con 1", "castflow-con 2"); },
       At("format = castflow-con 2", "format 'castflow-con 2' is not known; this program reads 'castflow-con 1'")},
      {"unknown instrument", [&] { return Replace(s, "type = 136", "type = 999"); },
       At("type = 999", "instrument type 999 is not known")},
      {"word for a number", [&] { return Replace(s, "scan_rate = 2", "scan_rate = fast"); },
       At("scan_rate = fast", "'scan_rate' must be a number, not 'fast'")},
      {"decimal comma", [&] { return Replace(s, "interval = 10", "interval = 10,5"); },
       At("interval = 10,5", "'interval' must be a number, not '10,5'")},
      {"not a number", [&] { return Replace(s, "latitude = 54.32", "latitude = nan"); },
       At("latitude = nan", "'latitude' must be a number, not 'nan'")},
      {"fraction for a count", [&] { return Replace(s, "voltage_channels = 4", "voltage_channels = 4.5"); },
       At("voltage_channels = 4.5", "'voltage_channels' must be a whole number, not '4.5'")},
      {"flag out of range", [&] { return Replace(s, "nmea_position = 0", "nmea_position = 2"); },
       At("nmea_position = 2", "'nmea_position' must be 0 or 1, not '2'")},
      {"impossible pressure sensor", [&] { return Replace(s, "pressure_sensor = 141", "pressure_sensor = 140"); },
       At("pressure_sensor = 140", "pressure sensor type 140 is not one of 141, 241, 242 and 267")},
      {"missing setting", [&] { return Replace(s, "averaged_scans = 1\n", ""); },
       At("[instrument]", "[instrument] lacks 'averaged_scans'")},
      {"repeated setting", [&] { return Replace(s, "moored = 0\n", "moored = 0\nmoored = 1\n"); },
       At("moored = 1",
          "'moored' appears twice in [instrument] (first on line " + std::to_string(LineOf(s, "moored = 0")) + ")")},
      {"unknown setting", [&] { return Replace(s, "moored = 0\n", "moored = 0\ncolour = blue\n"); },
       At("colour = blue", "unknown key 'colour' in [instrument]")},
      {"line without '='", [&] { return Replace(s, "moored = 0\n", "moored = 0\njust words\n"); },
       At("just words", "expected 'key = value', found 'just words'")},
      {"moored on an instrument that cannot be moored", [&] { return Replace(eight, "sensors =", "moored = 1\nsensors ="); },
       At("moored = 1", "unknown key 'moored' in [instrument]")},
      {"cut off", [&] { return s.substr(0, s.find("[sensor 5]")); },
       [](const std::string& text) {
         // The cut falls right before a section header, so the text ends with a newline and the
         // count of newlines is the number of its last line: "a\nb\n" has two.
         return "line " + std::to_string(std::count(text.begin(), text.end(), '\n')) +
                ": the file ends before its [end] line; it is incomplete";
       }},
      {"sensor count", [&] { return Replace(s, "sensors = 7", "sensors = 6"); },
       At("sensors = 6", "'sensors' says 6 but the file has 7 [sensor] sections")},
      {"sensor out of order", [&] { return Replace(s, "[sensor 3]", "[sensor 4]"); },
       At("[sensor 4]", "expected [sensor 3], found [sensor 4]")},
      {"unknown section", [&] { return Replace(s, "[sensor 3]", "[sensors 3]"); },
       At("[sensors 3]", "unknown section [sensors 3]")},
      {"unknown sensor type", [&] { return Replace(s, "type = wetstar", "type = periscope"); },
       At("type = periscope", "unknown sensor type 'periscope'")},
      {"impossible ordinal", [&] { return Replace(s, "type = wetstar\nordinal = 0", "type = wetstar\nordinal = 2"); },
       At("ordinal = 2", "ordinal 2 is not possible for a wetstar sensor")},
      {"missing coefficient", [&] { return Replace(s, "path_length = 0.25\n\n[sensor 5]", "\n[sensor 5]"); },
       At("[sensor 4]", "[sensor 4] lacks 'path_length'")},
      {"coefficient of another form", [&] { return Replace(s, "type = wetstar\n", "type = wetstar\nsoc = 1\n"); },
       At("soc = 1", "unknown key 'soc' in [sensor 5]")},
      {"same sensor twice", [&] { return Replace(eight, "type = temperature\nordinal = 1", "type = temperature\nordinal = 0"); },
       At("[sensor 3]", "sensor 3 (temperature): the same sensor and ordinal as sensor 0")},
      {"too few sensors for the channels",
       [&] { return Replace(s, "frequency_channels = 3", "frequency_channels = 5"); },
       At("[instrument]", "every channel needs a sensor (9 channels, 7 sensors); mark unused channels spare")},
      {"channel counts that overflow their sum",
       [&] { return Replace(Replace(s, "frequency_channels = 3", "frequency_channels = 2147483647"), "voltage_channels = 4",
                            "voltage_channels = 2147483647"); },
       At("[instrument]", "frequency and voltage channels must be 0 or more and together at most 20")},
      {"text after the end", [&] { return s + "type = temperature\n"; },
       At("type = temperature", "text after the [end] line", "[end]")},
      {"binary bytes", [&] { return Replace(s, "moored = 0", std::string("moored = \0", 10)); },
       [&](const std::string&) { return "line " + std::to_string(LineOf(s, "moored = 0")) + ": this is not a line of text"; }},
  };
  for (const Case& c : cases) {
    const std::string text = c.text();
    // A new string for each case, so that a message left by the case before cannot pass for this
    // one's.
    std::string error;
    EXPECT_EQ(ParseConText(text, &error), nullptr) << c.name;
    EXPECT_EQ(error, c.expected(text)) << c.name;
  }
}

TEST(ConDamaged, ARefusedFileLeavesTheLoadedConfigurationAndTheRecordsAsTheyWere) {
  test::TempHome home;
  const std::string good = (home.root() / "good.con").string();
  std::string error;
  ASSERT_TRUE(WriteSampleConFile(good, 2503, &error)) << error;
  // -2 reads as a number, so this refusal comes from the check of the value and not from the
  // parsing of the line.
  const auto bad = home.WriteFile("bad.con", Replace(Sample(), "scan_rate = 2", "scan_rate = -2")).string();

  CConfigCTD config;
  ASSERT_TRUE(config.SelectConFile(good));
  // The comparison further down needs a copy taken before the failed load; the pointer from GetCTD
  // alone would only compare the loaded configuration with itself.
  const std::unique_ptr<CCTD> before = config.GetCTD()->Clone();
  EXPECT_FALSE(config.SelectConFile(bad));
  EXPECT_EQ(config.GetLastError(), bad + ", line 2: scan rate must be greater than 0");
  EXPECT_EQ(config.GetPath(), good);
  EXPECT_TRUE(*config.GetCTD() == *before);

  EXPECT_FALSE(config.SelectConFile((home.root() / "missing.con").string()));
  EXPECT_EQ(config.GetLastError(), (home.root() / "missing.con").string() + " cannot be found.");
  EXPECT_FALSE(config.SelectConFile(home.root().string()));
  EXPECT_EQ(config.GetLastError(), home.root().string() + " is not a file.");
  EXPECT_EQ(config.GetInstrumentType(), 2503);

  CFG cfg;
  // -7 and 42.0 are marker values: if RdCon wrote to either field before it refused the file, the
  // checks after the call would see them changed.
  cfg.instrumentType = -7;
  COEFF coeff;
  coeff.oxygen[0].soc = 42.0;
  EXPECT_EQ(RdCon(&coeff, &cfg, bad.c_str()), 0);
  EXPECT_EQ(cfg.instrumentType, -7);
  EXPECT_EQ(coeff.oxygen[0].soc, 42.0);
  EXPECT_EQ(LastRdConError(), bad + ", line 2: scan rate must be greater than 0");
}

}  // namespace
}  // namespace castflow
