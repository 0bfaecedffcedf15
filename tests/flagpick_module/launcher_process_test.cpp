// FlagPickCmd as a real process without a display: the marks of a cast that rawgen
// generated become its .bsr, and RawDecodeCmd, taking its scan ranges from that file,
// writes a bottle file holding exactly the marked ranges.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "modules/RawDecode/raw_decode_module.h"
#include "tests/bottletally_module/pages_fixture.h"
#include "tests/support/cnv_read.h"
#include "tests/support/launcher_process.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// Both tests share one setup file and two directories: cast_ holds the marks and receives the
// .bsr, and work_ is handed to each program run. The setup lists no input files, so the tests name
// them with /I.
class FlagPickLauncherTest : public ::testing::Test {
 protected:
  // The directories come first because the setup text contains the path of cast_. Its offset of -5
  // and duration of 10 determine the ranges that the tests expect.
  void SetUp() override {
    cast_ = home_.root() / "cast";
    work_ = home_.root() / "work";
    for (const fs::path& dir : {cast_, work_}) fs::create_directories(dir);
    // The scan marking module's setup, written out as its .psa (this program links the
    // instrument-configuration build of the framework, which the converter needs).
    setup_ = home_.WriteFile("marks.psa",
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Flag_Pick>\n"
                             "\t<Version value=\"1.0\" />\n\t<ServerName value=\"Flag Pick\" />\n"
                             "\t<InputDir value=\"" + cast_.string() + "\" />\n"
                             "\t<InputFileArray size=\"0\" GrowBy=\"10\" />\n"
                             "\t<OutputDir value=\"" + cast_.string() + "\" />\n"
                             "\t<NameAppend value=\"\" />\n\t<OutputFile value=\"\" />\n"
                             "\t<LastProcessed value=\"0\" />\n\t<Offset value=\"-5\" />\n"
                             "\t<Duration value=\"10\" />\n</Flag_Pick>\n")
                 .string();
  }

  TempHome home_;
  fs::path cast_, work_;
  std::string setup_;
};

// Each step feeds the next: the generated cast, its marks, the .bsr made from them, then the
// conversion that reads it. The steps in between are asserted, since a later one would only fail
// in a more confusing way.
TEST_F(FlagPickLauncherTest, MarksBecomeTheScanRangesOfTheBottleFile) {
  const ProcessResult raw = RunProgram("rawgen", {"cast", (cast_ / "stn01.hex").string(), "--scans", "2400"}, work_);
  ASSERT_EQ(raw.exit_code, 0) << raw.errors;
  // The marks stand in descending scan order, while the .bsr is expected in ascending order. Mark
  // 500 becomes 495 to 505 and mark 1500 becomes 1495 to 1505, both well inside the 2400 scans
  // asked for.
  home_.WriteFile("cast/stn01.mrk", "* marks of station 1\r\n2, 1500, 10:35:05\r\n1, 500, 10:32:05\r\n");
  const ProcessResult marks =
      RunProgram("FlagPickCmd", {"/P" + setup_, "/I" + (cast_ / "*.mrk").string(), "/O" + cast_.string(), "/S"}, work_);
  EXPECT_EQ(marks.exit_code, 0);
  EXPECT_EQ(marks.errors, "");
  ASSERT_EQ(ReadWholeFile(cast_ / "stn01.bsr"), " 495, 505\r\n 1495, 1505\r\n");

  // The converter's setup is filled in here through the module's own classes and saved as a .psa,
  // so that the separate process can load it with /P.
  CRawDecode convert;
  CRawDecodePsu& c = convert.Setup();
  const std::string con = (cast_ / "stn01.con").string();
  c.InstrumentPath = con;
  c.OutputDir = cast_.string();
  c.CreateFile.SetValue(1);
  c.ScanRangeSource.SetValue(2);  // the .bsr file
  for (auto [id, unit] : std::vector<std::pair<int, int>>{{65, 3}, {81, 6}}) AddVariable(c.CalcArray, id, 0, unit);
  const std::string convertSetup = (home_.root() / "convert.psa").string();
  ASSERT_TRUE(convert.WritePsaFile(convertSetup.c_str()));
  const ProcessResult run =
      RunProgram("RawDecodeCmd", {"/P" + convertSetup, "/C" + con, "/I" + (cast_ / "*.hex").string(), "/S"}, work_);
  ASSERT_EQ(run.errors, "");
  std::set<long> scans;
  // The value at index 2 of each row is taken as the scan number, so a change to the output
  // columns may move it. The set ignores order and repeats: it proves which scans were written,
  // not how often.
  for (const auto& row : CnvRows((cast_ / "stn01.ros").string())) scans.insert(static_cast<long>(row.at(2)));
  std::set<long> expected;
  // Both ends of a range count, so a duration of 10 yields 11 scans, and the two ranges 22.
  for (long s = 495; s <= 505; ++s) expected.insert(s);
  for (long s = 1495; s <= 1505; ++s) expected.insert(s);
  EXPECT_EQ(scans, expected);
}

// Two kinds of failure share exit code 1: a mark file with an unreadable line, and an /I option
// refused on the command line.
TEST_F(FlagPickLauncherTest, BadMarksFailTheFileAndWrongOptionsRunNothing) {
  home_.WriteFile("cast/stn01.mrk", "1, 500\nbottle two\n");
  const ProcessResult bad =
      RunProgram("FlagPickCmd", {"/P" + setup_, "/I" + (cast_ / "*.mrk").string(), "/O" + cast_.string(), "/S"}, work_);
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(bad.errors.find("Error, line 2 is not a scan mark in "), std::string::npos) << bad.errors;
  EXPECT_FALSE(fs::exists(cast_ / "stn01.bsr"));

  // The pattern asks for .cnv files instead of .mrk files, and the message must name the /I
  // option.
  const ProcessResult wrong =
      RunProgram("FlagPickCmd", {"/P" + setup_, "/I" + (cast_ / "*.cnv").string(), "/S"}, work_);
  EXPECT_EQ(wrong.exit_code, 1);
  EXPECT_NE(wrong.errors.find("Command Line Error, '/I' Option: Must terminate the Flag Pick program."),
            std::string::npos)
      << wrong.errors;
}

}  // namespace
}  // namespace castflow::test
