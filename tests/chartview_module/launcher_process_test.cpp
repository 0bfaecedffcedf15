// The plotting module's launcher as a real process without a display: options in, plot
// data read, errors on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plot/module/chart_view_module.h"
#include "tests/support/launcher_process.h"
#include "tests/support/temp_home.h"
#include "tests/support_plot/plot_cnv_writer.h"
#include "tools/sample_cast/sample_cast.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh temporary home with three generated casts, an empty plot folder and a
// separate work folder. The input folder name holds a space, so the paths passed in options have
// to survive as single arguments.
class ChartViewLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    in_ = home_.root() / "leg 1";
    out_ = home_.root() / "plots";
    work_ = home_.root() / "work";
    for (const fs::path& dir : {in_, out_, work_}) fs::create_directories(dir);
    for (int station = 1; station <= 3; ++station) {
      sample::CastOptions options;
      options.station = station;
      options.max_pressure = 40.0;
      std::string error;
      const fs::path path = in_ / ("cast0" + std::to_string(station) + ".cnv");
      // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
      // missing cast.
      ASSERT_TRUE(sample::WriteSampleCast(path.string(), options, &error)) << error;
    }
  }

  // Saves the setup through the module's own writer, so the launcher reads a file in the format
  // the module writes. It lies in the home root, outside the input and plot folders, and does not
  // disturb their listings. A second call in one test overwrites the first file. The check is
  // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  std::string WriteSetup(int plotType, int outputType) {
    CChartView writer;
    writer.Setup().PlotType.SetValue(plotType);
    writer.Setup().OutputType.SetValue(outputType);
    writer.Setup().OutputDir = out_.string();
    const std::string path = (home_.root() / "plots.psa").string();
    EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
    return path;
  }

  TempHome home_;
  fs::path in_, out_, work_;
};

TEST_F(ChartViewLauncherTest, OptionsReadEveryCastAndLeaveTheInputsAlone) {
  const std::string setup = WriteSetup(PLOT_SINGLE_Y, OUTPUT_TYPE_BITMAP);
  // Contents are kept in the order OutputNames lists them and compared by index after the run, so
  // a renamed, added or altered input shows up as a difference.
  std::vector<std::string> before;
  for (const std::string& name : OutputNames(in_)) before.push_back(ReadWholeFile(in_ / name));
  const ProcessResult run =
      RunProgram("ChartViewCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/S"}, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "") << "no box was shown";
  const std::vector<std::string> names = OutputNames(in_);
  // Must be fatal: the loop below indexes both lists with one counter.
  ASSERT_EQ(names.size(), before.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(ReadWholeFile(in_ / names[i]), before[i]) << names[i];
}

TEST_F(ChartViewLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  const std::string setup = WriteSetup(PLOT_SINGLE_Y, OUTPUT_TYPE_BITMAP);
  home_.WriteFile("notes/cast.txt", "not a converted file");
  const std::string head = "Must terminate the Chart View program.";
  const std::string missingDir = (home_.root() / "no such folder").string();
  // Each case spoils one option and keeps the others it passes valid, so the message has to name
  // that option.
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{"/P" + (home_.root() / "missing.psa").string(), "/S"}, "Command Line Error, '/P' Option: " + head + "\n"},
      {{"/P" + setup, "/I" + (home_.root() / "notes" / "*.txt").string(), "/S"},
       "Command Line Error, '/I' Option: " + head + "\nInput files must use a '.cnv' extension.\n"},
      {{"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + missingDir, "/S"},
       "Command Line Error, '/O' Option: " + head + "\n" + missingDir + " is not a directory.\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult run = RunProgram("ChartViewCmd", c.args, work_);
    EXPECT_EQ(run.exit_code, 1) << c.args[0];
    // Only the end of standard error is compared, so other text may come before it. Without this
    // fatal check a shorter output would wrap the unsigned subtraction below to a huge offset, and
    // substr would throw.
    ASSERT_GE(run.errors.size(), c.expected.size()) << run.errors;
    EXPECT_EQ(run.errors.substr(run.errors.size() - c.expected.size()), c.expected) << run.errors;
    EXPECT_TRUE(OutputNames(out_).empty());
  }
}

// A file the engines refuse is not pictured as if it were whole: damaged rows are
// counted on standard error and the run exits 1; a header beyond the engines' limits is
// refused as they refuse it.
TEST_F(ChartViewLauncherTest, DamagedFilesAreToldAndFailTheRun) {
  const std::string setup = WriteSetup(PLOT_SINGLE_Y, OUTPUT_TYPE_BITMAP);
  const std::string cast = ReadWholeFile(in_ / "cast01.cnv");
  // The marker and its line end are 7 characters, so this is the offset of the first data row.
  const std::size_t rows = cast.find("*END*\r\n") + 7;
  // Length of the first row with its CR LF. The loop below steps by it, which relies on the first
  // rows being equally long.
  const std::size_t rowLength = cast.find("\r\n", rows) + 2 - rows;
  std::string nuls = cast;
  // Overwrites the fifth character of rows 0, 1 and 2. The file keeps its length and line ends,
  // and the three spoilt rows are the 3 in the expected message.
  for (std::size_t row = 0; row < 3; ++row) nuls[rows + row * rowLength + 4] = '\0';
  std::string nquan = cast;
  const std::size_t at = nquan.find("# nquan = ");
  // Replaces the entry up to its CR LF, which stays. The new count is the largest 32-bit signed
  // value, far above the limit of 100000.
  nquan.replace(at, nquan.find("\r\n", at) - at, "# nquan = 2147483647");
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"NULs in the first rows", nuls, "Chart View: cast.cnv: 3 rows passed over as damaged\n"},
      {"a count beyond the column limit", nquan,
       "Converted File Error: Header entry 'nquan' exceeds the limit of 100000 columns in cast.cnv.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = home_.root() / "damaged";
    fs::create_directories(dir);
    // Both cases write the same name, so the second replaces the first and the wildcard matches
    // one file in each run.
    home_.WriteFile("damaged/cast.cnv", c.text);
    const ProcessResult run =
        RunProgram("ChartViewCmd", {"/P" + setup, "/I" + (dir / "*.cnv").string(), "/O" + out_.string(), "/S"}, work_);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
  }
}

TEST_F(ChartViewLauncherTest, TSSetupRefusesFilesWithoutSalinity) {
  const std::string setup = WriteSetup(PLOT_TS, OUTPUT_TYPE_BITMAP);
  const fs::path plain = home_.root() / "plain";
  fs::create_directories(plain);
  PlotCnvContent content;
  content.columns = PressureTemperatureConductivityFlag();
  // Ten rows of four values, one for each column. The first value climbs from 1.0 to 10.0 and the
  // rest stay constant; the rows are well formed, so the refusal comes from the missing salinity.
  for (int i = 0; i < 10; ++i) content.rows.push_back({1.0 + i, 10.0, 3.5, 0.0});
  WritePlotCnv(plain / "ptc.cnv", content);
  const ProcessResult run =
      RunProgram("ChartViewCmd", {"/P" + setup, "/I" + (plain / "*.cnv").string(), "/S"}, work_);
  EXPECT_EQ(run.exit_code, 1) << "no run";
  EXPECT_NE(run.errors.find("Cannot Select Input Files: Chart View is in TS plot mode, but the files you have "
                            "selected\nare missing data needed to generate TS plots.\n"),
            std::string::npos)
      << run.errors;
}

}  // namespace
}  // namespace castflow::test
