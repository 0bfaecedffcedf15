// Runs that must do exactly what they report, as real programs without a display: files
// done earlier are skipped only for the list they were done in, a single input file gets
// its own output name, a split leaves no half of an earlier cast, and a file whose lines
// end without CR is refused for that reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "modules/LayerMean/layer_mean_module.h"
#include "modules/Split/split_module.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support/cnv_read.h"
#include "tests/support/launcher_process.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

class RunOutcomeTest : public SampleCastFolders {
 protected:
  // "leg 1" holds cast01..03; "leg2" three other casts, cast04..06.
  void SetUp() override {
    MakeFolders("out", 3, 30.0);
    leg2_ = home_.root() / "leg2";
    fs::create_directories(leg2_);
    for (int station = 4; station <= 6; ++station) {
      sample::CastOptions options;
      options.station = station;
      options.max_pressure = 30.0;
      std::string error;
      ASSERT_TRUE(sample::WriteSampleCast((leg2_ / ("cast0" + std::to_string(station) + ".cnv")).string(), options, &error))
          << error;
    }
  }

  // The Layer Mean setup of a run over the casts of "leg 1" that stopped at `lastProcessed`,
  // with `outputFile` as its output file name.
  std::string LayerMeanSetup(const std::vector<std::string>& inputs, int lastProcessed,
                             const std::string& outputFile = "") {
    return WriteLauncherSetup<CLayerMean>("bins.psa", [&](CLayerMeanPsu& setup) {
      setup.InputDir = in_.string();
      for (const std::string& name : inputs) setup.InputFileArray.Add(name);
      setup.LastProcessed = lastProcessed;
      setup.OutputFile = outputFile;
    });
  }

  // A run of `program`, with the arguments `prepare` gives after it set up what happened
  // earlier, and what the run must leave.
  struct Case {
    const char* what;
    std::string program;
    std::function<std::vector<std::string>()> prepare;
    int exitCode;
    std::vector<std::string> outputs;  // the output folder afterwards
    std::string errors;                // standard error, whole (or how it begins)
    bool errorsBeginOnly = false;      // the launcher may add its own last line
  };

  void Check(const Case& c) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(out_)) fs::remove_all(entry.path());
    const std::vector<std::string> args = c.prepare();
    const ProcessResult run = RunProgram(c.program, args, work_);
    EXPECT_EQ(run.exit_code, c.exitCode) << run.errors;
    EXPECT_EQ(OutputNames(out_), c.outputs);
    EXPECT_EQ(c.errorsBeginOnly ? run.errors.substr(0, c.errors.size()) : run.errors, c.errors);
  }

  fs::path leg2_;
};

TEST_F(RunOutcomeTest, EachRunDoesWhatItReports) {
  const std::vector<std::string> leg1 = {"cast01.cnv", "cast02.cnv", "cast03.cnv"};
  const std::vector<std::string> leg2Outputs = {"cast04.cnv", "cast05.cnv", "cast06.cnv"};
  const std::string leg2All = "/I" + (leg2_ / "*.cnv").string();
  const std::string out = "/O" + out_.string();

  // A downcast without upcast, under the name of a cast split before.
  const fs::path downOnly = home_.root() / "down" / "cast01.cnv";
  CnvContent down;
  down.columns = PressureTemperatureFlag();
  for (int scan = 0; scan < 10; ++scan) down.rows.push_back({1.0 + scan, 12.0 - 0.1 * scan, 0.0});
  fs::create_directories(downOnly.parent_path());
  WriteWholeFile(downOnly, CnvText(down));
  const std::string splitSetup = WriteLauncherSetup<CSplit>("split.psa", [](CSplitPsu&) {});
  const auto splitBothHalves = [&] {
    const ProcessResult first = RunProgram("SplitCmd", {"/P" + splitSetup, "/I" + (in_ / "cast01.cnv").string(), "/S"}, work_);
    ASSERT_EQ(first.exit_code, 0) << first.errors;
    ASSERT_EQ(OutputNames(out_), (std::vector<std::string>{"dcast01.cnv", "ucast01.cnv"}));
  };

  // A cast whose lines end with a line feed alone.
  const fs::path lf = home_.root() / "lf" / "cast01.cnv";
  fs::create_directories(lf.parent_path());
  std::string text = ReadWholeFile(in_ / "cast01.cnv");
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  WriteWholeFile(lf, text);

  const std::vector<Case> cases = {
      {"other casts than those of a run that stopped at its second file", "LayerMeanCmd",
       [&] { return std::vector<std::string>{"/P" + LayerMeanSetup(leg1, 1), leg2All, "/S"}; }, 0, leg2Outputs, ""},
      {"the same from a new batch file", "BatchRunner",
       [&] {
         home_.WriteFile("work/run.bat", "LayerMean /P" + LayerMeanSetup(leg1, 1) + " " + leg2All + " " + out + "\n");
         return std::vector<std::string>{"run.bat"};
       },
       0, leg2Outputs, ""},
      {"one other cast than the one whose output name was stored", "LayerMeanCmd",
       [&] {
         return std::vector<std::string>{"/P" + LayerMeanSetup({"cast01.cnv"}, 0, "cast01.cnv"),
                                         "/I" + (leg2_ / "cast05.cnv").string(), "/S"};
       },
       0, {"cast05.cnv"}, ""},
      {"one other cast, named by /F", "LayerMeanCmd",
       [&] {
         return std::vector<std::string>{"/P" + LayerMeanSetup({"cast01.cnv"}, 0, "cast01.cnv"),
                                         "/I" + (leg2_ / "cast05.cnv").string(), "/Fnamed.cnv", "/S"};
       },
       0, {"named.cnv"}, ""},
      {"a split without upcast after one with both halves", "SplitCmd",
       [&] {
         splitBothHalves();
         return std::vector<std::string>{"/P" + splitSetup, "/I" + downOnly.string(), "/S"};
       },
       0, {"dcast01.cnv"}, "Split: cast01.cnv has no upcast: the earlier ucast01.cnv was removed\n"},
      {"lines ended by LF alone", "LayerMeanCmd",
       [&] { return std::vector<std::string>{"/P" + LayerMeanSetup(leg1, 0), "/I" + lf.string(), "/S"}; }, 1, {},
       "Input File Error: Header line ends without CR: header lines must end with CR LF in cast01.cnv.\n"
       "Input File List Is Invalid: Input file selections will be cleared.\n",
       true},
      {"an output folder whose name ends in a blank, shown as given", "LayerMeanCmd",
       [&] {
         fs::create_directories(home_.root() / "results ");
         return std::vector<std::string>{"/P" + LayerMeanSetup(leg1, 0), "/O" + (home_.root() / "results ").string(),
                                         "/S"};
       },
       1, {}, "Output Directory Not Found: \"" + (home_.root() / "results ").string() + "\" cannot be found.\n", true},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace
}  // namespace castflow::test
