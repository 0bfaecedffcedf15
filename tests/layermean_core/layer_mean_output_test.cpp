// The bytes of a bin averaged file: header lines, placeholders patched in place, rows.
#include <regex>

#include "framework/pages/input_header_check.h"
#include "tests/layermean_core/engine_harness.h"
#include "tests/support/answer_script.h"

namespace castflow::test {
namespace {

// Fills the text with blanks on the right up to the given width. The text must not be longer than
// that: the unsigned subtraction would wrap and the string constructor would throw.
std::string Padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// The date of the run differs on every run; everything else is fixed.
std::string WithFixedDate(std::string text) {
  // The pattern takes in the CR LF and wants a three-letter month and two-digit fields, so a line
  // in another form stays as it is and the byte comparison fails on it.
  static const std::regex date("# layermean_date = [A-Z][a-z]{2} \\d{2} \\d{4} \\d{2}:\\d{2}:\\d{2}, 1\\.0\r\n");
  return std::regex_replace(text, date, "# layermean_date = <date>, 1.0\r\n");
}

// Three bins of 1 dbar centred on 1, 2 and 3 come out. The first averages 0.6, 1.0 and 1.5 to
// 1.033, the second 1.6, 2.4 and 2.5 to 2.167, and the third keeps its single scan at 3.0.
TEST_F(LayerMeanTest, AsciiOutputHeaderAndRowsByteForByte) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  // 1.5 and 2.5 lie on upper edges: they belong to the bins below them.
  content.rows = Scans({{0.6, 10}, {1.0, 11}, {1.5, 12}, {1.6, 20}, {2.4, 21}, {2.5, 22}, {3.0, 30}});
  WriteInput(content);
  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  data.BinSize = 1.0;
  data.IncludeNumberScans = 1;
  ASSERT_EQ(Run(), 1);
  EXPECT_TRUE(page.errors.empty());

  // The spans hold the smallest and largest values of the averaged rows, not of the input scans:
  // span 0 starts at 1.033 although the first scan is at 0.6.
  std::string expected =
      "* Tidewell Data File:\r\n"
      "* FileName = /data/cast01.hex\r\n"
      "# nquan = 4\r\n" +
      Padded("# nvalues = 3", 40) + "\r\n" +
      "# units = specified\r\n"
      "# name 0 = prDM: Pressure, Digiquartz [db]\r\n"
      "# name 1 = t090C: Temperature [ITS-90, deg C]\r\n"
      "# name 2 = nbin: number of scans per bin\r\n"
      "# name 3 = flag: flag\r\n" +
      Padded("# span 0 =      1.033,      3.000", 40) + "\r\n" +
      Padded("# span 1 =    11.0000,    30.0000", 40) + "\r\n" +
      Padded("# span 2 =          1,          3", 40) + "\r\n" +
      Padded("# span 3 = 0.0000e+00, 0.0000e+00", 40) + "\r\n" +
      Padded("# interval = decibars: 1", 50) + "\r\n" +
      "# start_time = Dec 16 2026 10:00:00\r\n"
      "# bad_flag = -9.990e-29\r\n"
      "# rawdecode_date = Dec 16 2026 10:30:00, 1.0\r\n"
      "# layermean_date = <date>, 1.0\r\n"
      "# layermean_in = " + data.InputPath + "\r\n" +
      "# layermean_bintype = decibars\r\n"
      "# layermean_binsize = 1\r\n"
      "# layermean_excl_bad_scans = yes\r\n"
      "# layermean_skipover = 0\r\n"
      "# layermean_surface_bin = no, min = 0.000, max = 0.000, value = 0.000\r\n"
      "# file_type = ascii\r\n"
      "*END*\r\n"
      "      1.033    11.0000          3 0.0000e+00\r\n"
      "      2.167    21.0000          3 0.0000e+00\r\n"
      "      3.000    30.0000          1 0.0000e+00\r\n";
  EXPECT_EQ(WithFixedDate(ReadWholeFile(data.OutputPath)), expected);
}

// A damaged header repeating the entries the engine rewrites: each is written once, at its
// first line, so no placeholder is left blank and the next module reads the file.
TEST_F(LayerMeanTest, RepeatedNvaluesAndIntervalLinesLeaveOneEntryEach) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{1.0, 10}, {2.0, 20}, {3.0, 30}, {4.0, 40}});
  std::string text = CnvText(content);
  const std::size_t at = text.find("# start_time");
  // The copied interval line runs from its # through its CR LF, which is what the + 2 takes in.
  // The position for the insertion was found before the text changed.
  text.insert(at, "# nvalues = 4\r\n" + text.substr(text.find("# interval"), text.find("\r\n", text.find("# interval")) -
                                                                                     text.find("# interval") + 2));
  data.InputPath = home.WriteFile("in.cnv", text).string();
  data.BinSize = 2.0;
  ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const std::string out = ReadWholeFile(data.OutputPath);
  // Cutting at *END* keeps the data rows, which may begin with blanks, out of the searches below.
  const std::string header = out.substr(0, out.find("*END*"));
  // The first filled entry must also be the last nvalues line of any kind. A repeat further down,
  // filled or stale, would make the two positions differ.
  EXPECT_EQ(header.find("# nvalues = 2 "), header.rfind("# nvalues"));
  EXPECT_EQ(header.find("# interval = decibars: 2"), header.rfind("# interval"));
  EXPECT_EQ(header.find("\r\n          "), std::string::npos) << "a placeholder left blank";
  MessageBoxScript boxes;  // no box may show
  EXPECT_EQ(CheckCnvHeader(data.OutputPath), 1);
}

// The raw data converter copies raw header lines cut to the longest line every .cnv
// reader accepts; such a file is averaged and the line copied whole.
TEST_F(LayerMeanTest, HeaderLineOfTheLongestLengthIsCopied) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{1.0, 10}, {2.0, 20}, {3.0, 30}, {4.0, 40}});
  std::string note = "* Operator note = ";
  // The limit counts characters without the CR LF: the 18-character prefix is filled up so that
  // the line is exactly kMaxHeaderLine long.
  note.append(kMaxHeaderLine - note.size(), 'x');
  data.InputPath = home.WriteFile("in.cnv", note + "\r\n" + CnvText(content)).string();
  data.BinSize = 2.0;
  ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
  EXPECT_NE(ReadWholeFile(data.OutputPath).find(note + "\r\n"), std::string::npos);
  EXPECT_EQ(OutputRows().size(), 2u);
}

// The header must report the values the engine used after correcting them, so several settings
// below are out of range and come back changed.
TEST_F(LayerMeanTest, SettingsLinesShowTheRulesTheEngineApplied) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{1.0, 10}, {2.0, 11}, {3.0, 12}, {2.0, 13}, {1.0, 14}});
  WriteInput(content);
  data.BinType = BIN_TYPE_PRESSURE;
  // The first bin is centred on 0.5, so its lower edge is 0.5 - 0.5 / 2 = 0.25, which caps the
  // surface bin.
  data.BinSize = 0.5;
  data.ExcludeMarkedBad = 0;
  data.ScansToSkip = 7;            // the upcast starts at the turn: no skip-over
  data.CastToProcess.value = CAST_UP;
  data.IncludeSurfaceBin = 1;
  data.SurfaceBinMinVal = -1.0;    // raised to 0
  data.SurfaceBinMaxVal = 5.0;     // lowered to the first lower edge, 0.25
  data.SurfaceBinVal = -2.0;       // raised to 0
  ASSERT_EQ(Run(), 1);
  std::string text = ReadWholeFile(data.OutputPath);
  EXPECT_NE(text.find("\r\n# layermean_bintype = decibars\r\n# layermean_binsize = 0.5\r\n"
                      "# layermean_excl_bad_scans = no\r\n# layermean_skipover = 0\r\n"
                      "# layermean_surface_bin = yes, min = 0.000, max = 0.250, value = 0.000\r\n"),
            std::string::npos);
  EXPECT_NE(text.find(Padded("# interval = decibars: 0.5", 50) + "\r\n"), std::string::npos);
}

TEST_F(LayerMeanTest, BinaryOutputPutsNbinBeforeTheFlagAndTimeAsInt32) {
  CnvContent content;
  content.binary = true;
  content.columns = {{"prDM", "Pressure, Digiquartz [db]"}, {"timeY", "Time, Elapsed [seconds]"}, {"flag", " 0.000e+00"}};
  content.rows = {{1.0, 100, 0}, {1.25, 103, 0}, {2.0, 110, 0}};
  WriteInput(content);
  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  data.IncludeNumberScans = 1;
  ASSERT_EQ(Run(), 1);
  std::string text = ReadWholeFile(data.OutputPath);
  std::size_t end = text.find("*END*\r\n");
  ASSERT_NE(end, std::string::npos);
  EXPECT_NE(text.find("# file_type = binary\r\n*END*\r\n"), std::string::npos);
  // Seven is the length of *END* with its CR LF; the binary rows begin right after it.
  std::string rows = text.substr(end + 7);
  // Two rows of four columns with 4 bytes each make 32 bytes; a time stored as a double would
  // change the size.
  ASSERT_EQ(rows.size(), 2u * 4 * 4);
  // Both helpers take the bytes as this machine holds them, so the comparison expects the file in
  // the machine's own byte order.
  auto f32 = [](float f) { return std::string(reinterpret_cast<const char*>(&f), 4); };
  auto i32 = [](std::int32_t i) { return std::string(reinterpret_cast<const char*>(&i), 4); };
  // Bin (0.5, 1.5]: pressure 1.125, time 101.5 truncated to 101, two scans, flag 0.
  EXPECT_EQ(rows.substr(0, 16), f32(1.125f) + i32(101) + f32(2.0f) + f32(0.0f));
  // The second bin, (1.5, 2.5], holds only the scan at 2.0, so its time 110 passes unchanged with
  // a count of 1.
  EXPECT_EQ(rows.substr(16, 16), f32(2.0f) + i32(110) + f32(1.0f) + f32(0.0f));
}

TEST_F(LayerMeanTest, ProgressRangeComesFirst) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  content.rows = Scans({{1.0, 10}, {2.0, 11}});
  WriteInput(content);
  ASSERT_EQ(Run(), 1);
  // Reading element 0 of an empty list is undefined, so the test stops here if no message was
  // recorded.
  ASSERT_FALSE(page.messages.empty());
  EXPECT_EQ(page.messages[0], WM_PROGRESS_RANGE);
  EXPECT_EQ(page.params[0], (std::pair<WPARAM, LPARAM>{0, 100}));
}

}  // namespace
}  // namespace castflow::test
