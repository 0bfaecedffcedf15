// The module's launcher as a real process without a display: options in, files out,
// "Nothing To Do" without a selected variable, and wrong options refused without a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/pages/input_header_check.h"
#include "modules/SpikeTrim/spike_trim_file_page.h"
#include "modules/SpikeTrim/spike_trim_module.h"
#include "tests/support/launcher_process.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// Fixture that runs the launcher on the sample casts, with "trimmed" as the output folder. Each
// test writes its own setup file first and hands its path to the program with /P.
class SpikeTrimLauncherTest : public SampleCastFolders {
 protected:
  void SetUp() override { MakeFolders("trimmed"); }

  // The variables of the sample casts, the first (pressure) selected or none.
  std::string WriteSetup(int selected) {
    return WriteLauncherSetup<CSpikeTrim>("trim.psa", [&](auto& setup) {
      std::string error;
      EXPECT_TRUE(ReadCnvVariables((in_ / "cast01.cnv").string(), setup.CalcArray,
                                   spiketrim_module::kExcludedCalcIds, &error))
          << error;
      // One flag is needed for each variable, as the engine refuses a record whose flags and
      // variables differ in number. All start at 0, then the first takes the requested value.
      setup.SelectArray.assign(static_cast<std::size_t>(setup.CalcArray.GetSize()), 0);
      setup.SelectArray[0] = selected;
      // The processing test looks for this 24 in the output headers, which shows that the setup
      // file reached the run.
      setup.ScansPerBlock = 24;
    });
  }
};

TEST_F(SpikeTrimLauncherTest, OptionsProcessEveryFile) {
  const std::string setup = WriteSetup(1);
  const ProcessResult run =
      RunProgram("SpikeTrimCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/A_st", "/S"}, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  // The text given with /A goes between name and extension, so cast01.cnv becomes cast01_st.cnv.
  ASSERT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01_st.cnv", "cast02_st.cnv"}));
  for (const std::string& name : OutputNames(out_)) {
    const std::string text = ReadWholeFile(out_ / name);
    // The searched text runs from the scans per block to the start of the file_type line without a
    // gap, so prDM must be the one edited variable listed.
    EXPECT_NE(text.find("# spiketrim_scans_per_block = 24\r\n# spiketrim_min_delta = 0\r\n"
                        "# spiketrim_excl_bad_scans = yes\r\n# spiketrim_variable = prDM\r\n# file_type"),
              std::string::npos)
        << name;
    // The first six characters, such as "cast01" of "cast01_st.cnv", lead back to the input file
    // that the header has to name.
    EXPECT_NE(text.find("# spiketrim_in = " + (in_ / name.substr(0, 6)).string() + ".cnv\r\n"), std::string::npos);
  }
}

TEST_F(SpikeTrimLauncherTest, NoSelectedVariableIsNothingToDo) {
  const std::string setup = WriteSetup(0);
  const ProcessResult run =
      RunProgram("SpikeTrimCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/S"}, work_);
  // Having nothing to do counts as a failure for the caller: the exit code is 1 and no output file
  // appears.
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("Nothing To Do: Spike trim variables have not been selected.\n"), std::string::npos) << run.errors;
  EXPECT_TRUE(OutputNames(out_).empty());
}

TEST_F(SpikeTrimLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  // A variable is selected here, so a refusal cannot stem from the "Nothing To Do" case above.
  const std::string setup = WriteSetup(1);
  ExpectWrongOptionsRefused("SpikeTrimCmd", "Spike Trim", setup);
}

}  // namespace
}  // namespace castflow::test
