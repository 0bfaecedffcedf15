// The module's launcher as a real process without a display: options in, files out,
// errors on standard error, and the program setup remembered in the suite .ini file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/LayerMean/layer_mean_module.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"
#include "tests/support/answer_script.h"
#include "tests/support/launcher_process.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

class LayerMeanLauncherTest : public SampleCastFolders {
 protected:
  void SetUp() override { MakeFolders("averaged", 3, 40.0); }

  // A program setup of the module with 2 dbar bins and the name append "_set", writing into `outputDir`.
  std::string WriteSetup(const std::string& name, const fs::path& outputDir) {
    CLayerMean writer;
    writer.Setup().BinSize = 2.0;
    writer.Setup().NameAppend = "_set";
    writer.Setup().OutputDir = outputDir.string();
    const std::string path = (home_.root() / name).string();
    EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
    return path;
  }

  // Returns the text between the 22 characters of the entry's start and the CR, such as 2. A file
  // without the entry gives a marker instead, so the comparison fails with a readable value.
  std::string BinSizeOf(const fs::path& file) {
    const std::string text = ReadWholeFile(file);
    const std::size_t at = text.find("# layermean_binsize = ");
    return at == std::string::npos ? "<missing>" : text.substr(at + 22, text.find('\r', at) - at - 22);
  }
};

// The setup names the home root as output folder and _set as name append; the options name another
// folder and _avg, and must win over it.
TEST_F(LayerMeanLauncherTest, OptionsProcessEveryFileAndTheLauncherExits) {
  const std::string setup = WriteSetup("bins.psa", home_.root());
  const ProcessResult run = RunProgram(
      "LayerMeanCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string() + "/", "/A_avg", "/S"}, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "") << "no box was shown";
  EXPECT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01_avg.cnv", "cast02_avg.cnv", "cast03_avg.cnv"}));
  for (const std::string& name : OutputNames(out_)) EXPECT_EQ(BinSizeOf(out_ / name), "2") << name;
  // The setup's own output folder is listed here, so a run that ignored /O would show its files.
  EXPECT_TRUE(OutputNames(home_.root()) == (std::vector<std::string>{"averaged", "bins.psa", "home", "leg 1", "work"}))
      << "nothing written beside the setup";
}

TEST_F(LayerMeanLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  const std::string setup = WriteSetup("bins.psa", out_);
  // The file exists and matches the pattern, so the refusal is about its extension and not about a
  // missing input.
  home_.WriteFile("notes/cast.txt", "not a converted file");
  const std::string module = "Layer Mean";
  ExpectRefused("LayerMeanCmd",
                {MissingSetupFile(module),
                 NoInputFiles(module, setup),
                 {{"/P" + setup, "/I" + (home_.root() / "notes" / "*.txt").string(), "/S"},
                  CommandLineError("/I", module, "Input files must use a '.cnv' extension.\n")},
                 MissingOutputFolder(module, setup)});
}

// Without /S the sheet would wait for a user, so the module must refuse whether or not input files
// are given.
TEST_F(LayerMeanLauncherTest, WithoutADisplayASheetThatWouldWaitSaysNothingWasRun) {
  const std::string setup = WriteSetup("bins.psa", out_);
  const std::string notice = "No window can open without a display, so nothing was run; /S starts the run.\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"/P" + setup}, {"/P" + setup, "/I" + (in_ / "*.cnv").string()}}) {
    const ProcessResult run = RunProgram("LayerMeanCmd", args, work_);
    // Only the notice, after the boxes the module showed on the way.
    EXPECT_TRUE(RefusedWith(run, notice)) << args[0];
    // The first place the notice is found is also the very end of the text, so it appears once and
    // nothing follows it.
    EXPECT_EQ(run.errors.find(notice), run.errors.size() - notice.size()) << args[0];
    EXPECT_TRUE(OutputNames(out_).empty());
  }
  // Same setup and inputs as the second refused command: /S alone makes the difference, and all
  // three files are written.
  const ProcessResult run = RunProgram("LayerMeanCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/S"}, work_);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(OutputNames(out_).size(), 3u);
}

// The same command line is run twice. The setup file and the .ini entry made in between turn the
// refusal into a run.
TEST_F(LayerMeanLauncherTest, WithoutSetupOptionTheIniProgramSetupPathIsUsed) {
  // No entry yet: the module says why it cannot go on, and nothing runs.
  const std::vector<std::string> args = {"/I" + (in_ / "cast02.cnv").string(), "/S"};
  ProcessResult run = RunProgram("LayerMeanCmd", args, work_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.errors,
            "Program Setup File Error: Must terminate the Layer Mean program.\nCannot determine the PSA file because the "
            "INI file is missing.\n");
  EXPECT_TRUE(OutputNames(out_).empty());

  const std::string setup = WriteSetup("remembered.psa", out_);
  // The launcher is a separate process and learns the path only from the .ini file, so the entry
  // must be written before the next run.
  ASSERT_TRUE(WritePrivateProfileString("Layer Mean", "program setup path", setup.c_str(), kSuiteIniName));
  run = RunProgram("LayerMeanCmd", args, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  // With no /O or /A given, the folder and the _set ending come from the setup.
  EXPECT_EQ(OutputNames(out_), (std::vector<std::string>{"cast02_set.cnv"}));
  EXPECT_EQ(BinSizeOf(out_ / "cast02_set.cnv"), "2");
}

}  // namespace
}  // namespace castflow::test
