// BottleTallyCmd as a real process without a display, on a cast that rawgen generated
// with a bottle log and RawDecodeCmd converted into a bottle file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/BottleTally/bottle_tally_module.h"
#include "modules/RawDecode/raw_decode_module.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/launcher_process.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

class BottleTallyLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cast_ = home_.root() / "cast";
    out_ = home_.root() / "summary";
    work_ = home_.root() / "work";
    for (const fs::path& dir : {cast_, out_, work_}) fs::create_directories(dir);
    con_ = (cast_ / "stn01.con").string();
    const ProcessResult raw = RunProgram(
        "rawgen", {"cast", (cast_ / "stn01.hex").string(), "--scans", "2400", "--bottles", "4"}, work_);
    ASSERT_EQ(raw.exit_code, 0) << raw.errors;

    // Conversion into a .cnv and a .ros beside the raw file, scan ranges from the log.
    CRawDecode convert;
    CRawDecodePsu& c = convert.Setup();
    c.InstrumentPath = con_;
    c.OutputDir = cast_.string();
    c.CreateFile.SetValue(2);
    c.ScanRangeSource.SetValue(1);
    for (auto [id, unit] : std::vector<std::pair<int, int>>{{65, 3}, {81, 6}, {12, 4}, {70, 1}}) AddVariable(c.CalcArray, id, 0, unit);
    const std::string convertSetup = (home_.root() / "convert.psa").string();
    ASSERT_TRUE(convert.WritePsaFile(convertSetup.c_str()));
    const ProcessResult run = RunProgram(
        "RawDecodeCmd", {"/P" + convertSetup, "/C" + con_, "/I" + (cast_ / "*.hex").string(), "/S"}, work_);
    ASSERT_EQ(run.errors, "");
    ASSERT_TRUE(fs::exists(cast_ / "stn01.ros"));

    CBottleTally tally;
    CBottleTallyPsu& t = tally.Setup();
    t.InstrumentPath = con_;
    t.OutputMinMaxValues = 1;
    AddVariable(t.DeriveCalcArray, 70, 0, 1);
    AddVariable(t.DeriveCalcArray, 15, 0, 54);
    setup_ = (home_.root() / "tally.psa").string();
    ASSERT_TRUE(tally.WritePsaFile(setup_.c_str()));
  }

  TempHome home_;
  fs::path cast_, out_, work_;
  std::string con_, setup_;
};

TEST_F(BottleTallyLauncherTest, OneBlockPerFiringOfTheLog) {
  const ProcessResult run = RunProgram(
      "BottleTallyCmd", {"/P" + setup_, "/C" + con_, "/I" + (cast_ / "*.ros").string(), "/O" + out_.string(), "/S"},
      work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "") << "no box was shown";
  ASSERT_EQ(OutputNames(out_), std::vector<std::string>{"stn01.btl"});
  const std::string text = ReadWholeFile(out_ / "stn01.btl");
  EXPECT_NE(text.find("# bottletally_in = " + (cast_ / "stn01.ros").string() + " " + con_ + " " +
                      (cast_ / "stn01.bl").string() + "\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("    Bottle        Date      Sal00  Sigma-t00"), std::string::npos);
  for (int position = 1; position <= 4; ++position)
    EXPECT_NE(text.find("\r\n      " + std::to_string(position) + "    Dec 16 2026"), std::string::npos) << position;
  std::size_t blocks = 0;
  for (std::size_t at = text.find(" (avg)\r\n"); at != std::string::npos; at = text.find(" (avg)\r\n", at + 1)) ++blocks;
  EXPECT_EQ(blocks, 4u);
  EXPECT_NE(text.find(" (max)\r\n"), std::string::npos);
}

TEST_F(BottleTallyLauncherTest, ConvertedFilesAreRefusedAndNothingIsWritten) {
  const ProcessResult run = RunProgram(
      "BottleTallyCmd", {"/P" + setup_, "/C" + con_, "/I" + (cast_ / "*.cnv").string(), "/O" + out_.string(), "/S"},
      work_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("Command Line Error, '/I' Option: Must terminate the Bottle Summary program.\nInput files "
                            "must use a '.ros' extension."),
            std::string::npos)
      << run.errors;
  EXPECT_TRUE(OutputNames(out_).empty());
}

}  // namespace
}  // namespace castflow::test
