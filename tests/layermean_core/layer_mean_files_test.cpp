// Files: output onto input, stopping, and every failure leaving the user's files as they were.
#include <cmath>
#include <limits>

#include "tests/layermean_core/engine_harness.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

CnvContent LongDowncast(int scans) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  for (int i = 0; i < scans; ++i) content.rows.push_back({0.6 + 0.01 * i, 10.0 + i, 0.0});
  return content;
}

TEST_F(LayerMeanTest, OutputOntoItsInputReplacesItOnlyAfterACompleteRun) {
  auto input = WriteInput(LongDowncast(20));
  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  // The same file by another spelling of its path.
  data.OutputPath = (home.root() / "." / "in.cnv").string();
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"in.cnv"});
  std::string text = ReadWholeFile(input);
  EXPECT_NE(text.find("# layermean_binsize = 1\r\n"), std::string::npos);
  EXPECT_NE(text.find("# nvalues = 1 "), std::string::npos);
}

// The run's record notes an output that replaces its input before the rename; a commit it
// cannot note must not happen, or a run killed just after it would average the cast twice.
TEST_F(LayerMeanTest, AnOutputOntoItsInputIsPutInPlaceOnlyWhenTheRunsWatcherAgrees) {
  WriteInput(LongDowncast(20));
  data.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
  ExpectInPlaceOutputOnlyWhenTheWatcherAgrees([this] { return Run(); });
  EXPECT_NE(ReadWholeFile(data.InputPath).find("# layermean_binsize = 1\r\n"), std::string::npos);
}

TEST_F(LayerMeanTest, StopDuringTheScanLoopKeepsTheInputOrWhatWasWritten) {
  // Scan bins of one scan: progress goes out after 500 scans, and the page stops the run.
  CnvContent content = LongDowncast(1200);
  data.BinType = BIN_TYPE_SCAN_NUMBER;
  data.BinSize = 1;
  StopAtFirstProgress();

  // Onto its input: the input stays exactly as it was.
  auto input = WriteInput(content);
  std::string before = ReadWholeFile(input);
  data.OutputPath = data.InputPath;
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ReadWholeFile(input), before);
  EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"in.cnv"});

  // To another file: the output holds the rows written before the stop, with its header
  // complete.
  stop = 0;
  data.OutputPath = (home.root() / "out.cnv").string();
  EXPECT_EQ(Run(), 1);
  CnvHeader header;
  auto rows = OutputRows(&header);
  EXPECT_GT(rows.size(), 400u);
  EXPECT_LT(rows.size(), 600u);
  EXPECT_NE(ReadWholeFile(data.OutputPath).find("# nvalues = " + std::to_string(rows.size()) + " "), std::string::npos);
}

TEST_F(LayerMeanTest, StopDuringThePreScanFailsTheFileAndWritesNothing) {
  WriteInput(LongDowncast(1200));
  home.WriteFile("out.cnv", "an older result");
  data.BinType = BIN_TYPE_PRESSURE;
  StopAtFirstProgress();
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(page.errors.empty());
  EXPECT_EQ(ReadWholeFile(data.OutputPath), "an older result");
  EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"in.cnv", "out.cnv"}));
}

// A setting or an input file that cannot be averaged: the page gets the reason, the file
// fails, the input and any older output stay as they were and no other file is left.
TEST_F(LayerMeanTest, FailuresReportTheirReasonAndLeaveTheFilesAlone) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void(CnvContent&, SLayerMeanData&)> change;
    std::function<std::string(const CnvContent&)> text;  // the file, when not CnvText(content)
    std::string error;                                 // "<in>" stands for the input path
  };
  auto columns = [](std::vector<CnvColumn> c) { return [c](CnvContent& s, SLayerMeanData&) {
    s.columns = c;
    for (auto& row : s.rows) row.resize(c.size(), 0.0);
  }; };
  auto remove_line = [](const char* prefix) {
    return [prefix](const CnvContent& s) {
      std::string text;
      for (const std::string& line : HeaderLines(s))
        if (line.rfind(prefix, 0) != 0) text += line + "\r\n";
      return text + "*END*\r\n";
    };
  };
  const CnvColumn p{"prDM", "Pressure"}, d{"depSM", "Depth"}, t{"t090C", "Temperature"}, f{"flag", " 0.000e+00"};
  const Case cases[] = {
      {"bin size 0", [](CnvContent&, SLayerMeanData& x) { x.BinSize = 0; }, nullptr,
       "Error, bin size must be a number greater than 0.  Bin size is 0"},
      {"negative bin size", [](CnvContent&, SLayerMeanData& x) { x.BinSize = -1; }, nullptr,
       "Error, bin size must be a number greater than 0.  Bin size is -1"},
      {"bin size not a number", [nan](CnvContent&, SLayerMeanData& x) { x.BinSize = nan; }, nullptr,
       "Error, bin size must be a number greater than 0.  Bin size is nan"},
      {"infinite bin size", [inf](CnvContent&, SLayerMeanData& x) { x.BinSize = inf; }, nullptr,
       "Error, bin size must be a number greater than 0.  Bin size is inf"},
      {"surface value not a number",
       [nan](CnvContent&, SLayerMeanData& x) { x.IncludeSurfaceBin = 1; x.SurfaceBinMaxVal = nan; }, nullptr,
       "Error, surface bin values must be numbers"},
      {"no flag column", columns({p, t}), nullptr, "Error, flag column is not included in the input file"},
      {"no pressure column", columns({d, t, f}), nullptr, "Error, pressure column is not included in the input file"},
      {"no depth column", [](CnvContent&, SLayerMeanData& x) { x.BinType = BIN_TYPE_DEPTH; }, nullptr,
       "Error, depth column is not included in the input file"},
      {"downcast scan bins without pressure",
       [columns, d, t, f](CnvContent& s, SLayerMeanData& x) {
         columns({d, t, f})(s, x);
         x.BinType = BIN_TYPE_SCAN_NUMBER;
         x.CastToProcess.value = CAST_DOWN;
       },
       nullptr, "Error, pressure column is not included in the input file"},
      {"interval in decibars", [](CnvContent& s, SLayerMeanData&) { s.interval = "decibars: 1"; }, nullptr,
       "Error, sample interval must be seconds.  Interval is decibars"},
      {"time bins of a zero interval",
       [](CnvContent& s, SLayerMeanData& x) { s.interval = "seconds: 0"; x.BinType = BIN_TYPE_TIME_SECONDS; }, nullptr,
       "Error, sample interval must be greater than 0 in <in>"},
      {"no data", [](CnvContent& s, SLayerMeanData&) { s.nvalues = 0; }, nullptr, "Error, no data in <in>"},
      {"unknown variable", columns({p, {"bogus", "Nothing"}, f}), nullptr,
       "Error, unknown variable name bogus in <in>"},
      {"no nquan line", nullptr, remove_line("# nquan"), "Error, # nquan line missing in header of<in>"},
      {"file type line without its '='", nullptr,
       [](const CnvContent& s) {
         std::string text;
         for (const std::string& line : HeaderLines(s))
           text += (line.rfind("# file_type", 0) == 0 ? "# file_type #= binary" : line) + "\r\n";
         return text + "*END*\r\n";
       },
       "Error, # file_type line missing in header of <in>"},
      {"no *END*", nullptr,
       [](const CnvContent& s) {
         std::string text;
         for (const std::string& line : HeaderLines(s)) text += line + "\r\n";
         return text + "      1.000    10.0000  0.000e+00\r\n";
       },
       "Error, could not find *END* after # file_type in <in>"},
      {"a line between the file type and *END*", nullptr,
       [](const CnvContent& s) {
         std::string text = CnvText(s);
         return text.replace(text.find("*END*"), 0, "# late = line\r\n");
       },
       "Error, could not find *END* after # file_type in <in>"},
      {"damaged row", nullptr,
       [](const CnvContent& s) { return CnvText(s) + "      9.000    1x.0000  0.000e+00\r\n"; },
       "Error, damaged data row at scan 4 in <in>"},
      // The downcast ends before the last scans, so only the pre-scan reads them: a line
      // feed in a column it does not read still splits the row (the one before the last:
      // a last row split so is one cut short, refused before any row is read).
      {"line feed inside a row after the turn",
       [](CnvContent& s, SLayerMeanData& x) {
         s.rows = Scans({{1.0, 10}, {2.0, 11}, {3.0, 12}, {2.0, 11}, {1.0, 10}});
         x.CastToProcess.value = CAST_DOWN;
       },
       [](const CnvContent& s) {
         std::string text = CnvText(s);
         text[text.rfind("\r\n", text.rfind("\r\n", text.size() - 3) - 1) + 2 + 15] = '\n';
         return text;
       },
       "Error, damaged data row at scan 4 in <in>"},
      {"blank row before the last", nullptr,
       [](const CnvContent& s) {
         std::string text = CnvText(s);
         return text.insert(text.rfind("\r\n", text.size() - 3) + 2, "   \r\n");
       },
       "Error, damaged data row at scan 3 in <in>"},
      // A damaged pressure would have the interpolating types write a row per empty bin.
      {"one pressure of 1e6", [](CnvContent& s, SLayerMeanData&) { s.rows[1][0] = 1e6; }, nullptr,
       "Error, bin variable jumps from 1 to 1e+06 at scan 2 in <in>"},
      {"pressure rising by 1e7 bins, no interpolation",
       [](CnvContent& s, SLayerMeanData& x) {
         s.rows = {{3e6, 10, 0}, {3e6, 11, 0}, {2.0, 12, 0}};
         x.BinType = BIN_TYPE_PRESSURE_NO_INTERPOLATION;
         x.BinSize = 0.25;
       },
       nullptr, "Error, bin variable jumps from 3e+06 to 2 at scan 3 in <in>"},
      {"tiny bin size on the upcast",
       [](CnvContent& s, SLayerMeanData& x) {
         s.rows = Scans({{1.0, 10}, {3.0, 12}, {2.0, 11}});
         x.BinSize = 1e-300;
         x.CastToProcess.value = CAST_UP;
       },
       nullptr, "Error, bin variable value out of range at scan 1 in <in>"},
      {"pressure of 1e30",
       [](CnvContent& s, SLayerMeanData&) { s.rows[1][0] = 1e30; s.binary = true; }, nullptr,
       "Error, bin variable value out of range at scan 2 in <in>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page.errors.clear();
    data = SLayerMeanData();
    SetUp();
    CnvContent content;
    content.columns = PressureTemperatureFlag();
    content.rows = Scans({{1.0, 10}, {2.0, 11}, {3.0, 12}});
    if (c.change) c.change(content, data);
    auto input = home.WriteFile("in.cnv", c.text ? c.text(content) : CnvText(content));
    data.InputPath = input.string();
    home.WriteFile("out.cnv", "an older result");
    std::string before = ReadWholeFile(input);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(page.errors, std::vector<std::string>{NamingInput(c.error)});
    EXPECT_EQ(ReadWholeFile(input), before);
    EXPECT_EQ(ReadWholeFile(data.OutputPath), "an older result");
    EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"in.cnv", "out.cnv"}));
  }
}

TEST_F(LayerMeanTest, FilesThatCannotBeOpenedAreNamed) {
  data.InputPath = (home.root() / "missing.cnv").string();
  EXPECT_EQ(Run(), 0);
  WriteInput(LongDowncast(3));
  data.OutputPath = (home.root() / "no-such-dir" / "out.cnv").string();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(page.errors, (std::vector<std::string>{"Error, can't open " + (home.root() / "missing.cnv").string(),
                                                    "Error, can't open " + data.OutputPath + "\nNo such file or directory"}));
}

}  // namespace
}  // namespace castflow::test
