// The module's launcher as a real process without a display: options in, files out,
// "Nothing To Do" without an advance, and wrong options refused without a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/LagShift/lag_shift_module.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support/launcher_process.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// Each test writes a setup file, starts the launcher as a separate process and judges it by its
// exit code, its standard error and the names in the output folder. WriteSetup gives an advance to
// the first of three variables only, so passing 0 makes a setup with nothing to do. Refused runs
// must end with code 1 and leave the output folder empty.
class LagShiftLauncherTest : public SampleCastFolders {
 protected:
  void SetUp() override { MakeFolders("aligned"); }

  std::string WriteSetup(double seconds) {
    return WriteLauncherSetup<CLagShift>("shift.psa", [&](auto& setup) {
      AddTemperatureConductivitySalinity(setup.CalcArray);
      setup.AdvanceValues = {seconds, 0.0, 0.0};
    });
  }
};

TEST_F(LagShiftLauncherTest, OptionsProcessEveryFile) {
  const std::string setup = WriteSetup(0.073);
  const ProcessResult run =
      RunProgram("LagShiftCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/A_ls", "/S"}, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  // This must stop the test on a mismatch, because the loop below would check nothing in an empty
  // folder. The /A text goes between name and extension: cast01.cnv becomes cast01_ls.cnv.
  ASSERT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01_ls.cnv", "cast02_ls.cnv"}));
  for (const std::string& name : OutputNames(out_)) {
    const std::string text = ReadWholeFile(out_ / name);
    EXPECT_NE(text.find("# lagshift_advance = t090C, 0.073 seconds\r\n"), std::string::npos) << name;
    // The first six characters of cast01_ls.cnv give cast01, and adding .cnv restores the input
    // name. This holds only while the sample names are six characters long.
    EXPECT_NE(text.find("# lagshift_in = " + (in_ / name.substr(0, 6)).string() + ".cnv\r\n"), std::string::npos);
  }
}

TEST_F(LagShiftLauncherTest, AllAdvancesZeroIsNothingToDo) {
  const std::string setup = WriteSetup(0.0);
  const ProcessResult run =
      RunProgram("LagShiftCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/S"}, work_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("Nothing To Do: Advance values have not been entered.\n"), std::string::npos) << run.errors;
  EXPECT_TRUE(OutputNames(out_).empty());
}

// A header naming far more columns than the engines take is refused by the input check,
// before the Data Setup page matches its variables or fills a row per column.
TEST_F(LagShiftLauncherTest, AHeaderWiderThanTheColumnLimitIsRefusedAtOnce) {
  struct Case {
    const char* what;
    long long nquan;
    int names;
    const char* reason;
  };
  // In the first case count and names agree, so the count alone is enough to refuse. In the second
  // the header declares 3 columns but lists 200000 names, which a check of nquan alone would let
  // through.
  const Case cases[] = {
      {"a million columns", 1000000, 1000000, "Header entry 'nquan' exceeds the limit of 100000 columns"},
      {"more names than the limit under a small count", 3, 200000, "Header entries 'name' exceed the limit of 100000 columns"},
  };
  const std::string setup = WriteSetup(0.073);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path wide = home_.root() / "wide";
    fs::create_directories(wide);
    // The second case writes over the first one's file, so the pattern matches a single file each
    // time.
    home_.WriteFile("wide/wide.cnv", WideHeaderText(c.nquan, c.names));
    const ProcessResult run =
        RunProgram("LagShiftCmd", {"/P" + setup, "/I" + (wide / "*.cnv").string(), "/O" + out_.string(), "/S"}, work_);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.errors.find(std::string("Input File Error: ") + c.reason + " in wide.cnv.\n"), std::string::npos)
        << run.errors.substr(0, 2000);
    EXPECT_TRUE(OutputNames(out_).empty());
  }
}

TEST_F(LagShiftLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  // The advance of 0.5 makes this setup fit to run, so a refusal cannot come from an empty data
  // setup.
  ExpectWrongOptionsRefused("LagShiftCmd", "Lag Shift", WriteSetup(0.5));
}

}  // namespace
}  // namespace castflow::test
