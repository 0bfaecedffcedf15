// BottleTallyCmd as a real process without a display, on a cast that rawgen generated
// with a bottle log and RawDecodeCmd converted into a bottle file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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

// SetUp runs the chain up to the bottle file, so the tests only have to run BottleTallyCmd: rawgen
// writes the raw cast, RawDecodeCmd converts it, and a tally setup is saved to setup_. Results go
// to a folder of their own, so whatever appears in out_ came from the tested run.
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
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with half a
    // cast.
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
    // Adds the minimum and maximum lines, which makes four lines a bottle; the count of 12 lines
    // in the second test rests on it.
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
  // The log is not among the options given, so its path as the third name shows that the program
  // found stn01.bl itself.
  EXPECT_NE(text.find("# bottletally_in = " + (cast_ / "stn01.ros").string() + " " + con_ + " " +
                      (cast_ / "stn01.bl").string() + "\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("    Bottle        Date      Sal00  Sigma-t00"), std::string::npos);
  // The leading line break ties the match to the start of a line. Six blanks and one digit fill
  // the 7 character position column, so the pattern suits positions of one digit only.
  for (int position = 1; position <= 4; ++position)
    EXPECT_NE(text.find("\r\n      " + std::to_string(position) + "    Dec 16 2026"), std::string::npos) << position;
  std::size_t blocks = 0;
  for (std::size_t at = text.find(" (avg)\r\n"); at != std::string::npos; at = text.find(" (avg)\r\n", at + 1)) ++blocks;
  EXPECT_EQ(blocks, 4u);
  EXPECT_NE(text.find(" (max)\r\n"), std::string::npos);
}

// A bottle file whose first bottle was left out (its scans skipped in the conversion):
// each block is named and timed by its own bottle's line of the log, never by its place
// in the file.
TEST_F(BottleTallyLauncherTest, ABottleFileWithoutItsFirstBottleKeepsEachBottlesLogLine) {
  const fs::path ros = cast_ / "stn01.ros";
  std::string text = ReadWholeFile(ros);
  const std::size_t rows = text.find("*END*\r\n") + 7;
  std::string kept;
  long count = 0;
  for (std::size_t at = rows; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::string row = text.substr(at, end - at);
    // Bottles fired is the last column but the flag, 11 characters each.
    ASSERT_GE(row.size(), 22u);
    // In a row of 66 characters this reads characters 44 to 54 and leaves 55 to 65 to the flag.
    // Rows with a count of 1 are the first bottle's and are dropped; the others are kept
    // unchanged.
    if (std::stod(row.substr(row.size() - 22, 11)) != 1.0) {
      kept += row + "\r\n";
      ++count;
    }
    at = end + 2;
  }
  ASSERT_GT(count, 0);
  // The header's row count has to agree with the rows that are left. Only its digits are replaced:
  // 12 is the length of the search text, and the header from the first non-digit up to the data is
  // copied as it was.
  const std::size_t nvalues = text.find("# nvalues = ");
  const std::size_t digits = text.find_first_not_of("0123456789", nvalues + 12);
  text = text.substr(0, nvalues + 12) + std::to_string(count) + text.substr(digits, rows - digits) + kept;
  // Binary mode keeps the line breaks as they are, and the temporary stream closes at the end of
  // the statement, so the file is complete before the program opens it.
  std::ofstream(ros, std::ios::binary) << text;

  // The log's firing lines: bottle number, position and time.
  std::vector<std::vector<std::string>> firings;
  std::istringstream log(ReadWholeFile(cast_ / "stn01.bl"));
  std::string line;
  std::getline(log, line);
  while (std::getline(log, line)) {
    std::istringstream fields(line);
    std::string bottle, position, month, day, year, time;
    // Splitting at blanks leaves the separators on the fields: the bottle reads as "2,", and the
    // last character is cut from the time here and from the position below.
    fields >> bottle >> position >> month >> day >> year >> time;
    firings.push_back({bottle, position, time.substr(0, time.size() - 1)});
  }
  ASSERT_EQ(firings.size(), 4u);

  const ProcessResult run = RunProgram(
      "BottleTallyCmd", {"/P" + setup_, "/C" + con_, "/I" + ros.string(), "/O" + out_.string(), "/S"}, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  // After the column heads, four lines a bottle: averages, deviations, minimums, maximums.
  const std::string btl = ReadWholeFile(out_ / "stn01.btl");
  std::vector<std::string> lines;
  // Here at stands on the line break before the next line, so the text starts at at + 2. The loop
  // ends at the file's last line break, where at + 2 equals the size.
  for (std::size_t at = btl.find("\r\n", btl.find("  Position        Time")); at + 2 < btl.size();) {
    const std::size_t end = btl.find("\r\n", at + 2);
    lines.push_back(btl.substr(at + 2, end - at - 2));
    at = end;
  }
  ASSERT_EQ(lines.size(), 12u);
  for (int bottle = 2; bottle <= 4; ++bottle) {
    SCOPED_TRACE("bottle " + std::to_string(bottle));
    const auto& f = firings[static_cast<std::size_t>(bottle - 1)];
    ASSERT_EQ(f[0], std::to_string(bottle) + ",");
    const std::string position = f[1].substr(0, f[1].size() - 1);
    const std::size_t block = 4 * static_cast<std::size_t>(bottle - 2);
    EXPECT_EQ(lines[block].substr(0, 11), std::string(7 - position.size(), ' ') + position + "    ");
    EXPECT_EQ(lines[block + 1].substr(0, 22), std::string(22 - f[2].size(), ' ') + f[2]);
  }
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
