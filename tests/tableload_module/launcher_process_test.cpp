// TableLoadCmd as a real process without a display: text files in, converted files out,
// and wrong options refused without a run.
#include <gtest/gtest.h>

#include <filesystem>

#include "modules/TableLoad/table_load_module.h"
#include "tests/support/cnv_read.h"
#include "tests/support/launcher_process.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// Runs TableLoadCmd as a child process on two small text files and compares the .cnv files it
// leaves, or the exit code and error text when it refuses its options. The fixture creates the
// three directories, both inputs and a .psa setup saved through the module's own writer, so the
// tests differ only in the options they pass.
class TableLoadLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    in_ = home_.root() / "text in";
    out_ = home_.root() / "out";
    work_ = home_.root() / "work";
    for (const fs::path& dir : {in_, out_, work_}) fs::create_directories(dir);
    home_.WriteFile("text in/st1.asc", "PrDM T090C\r\n1.0 20.5\r\n2.0 20.25\r\n");
    home_.WriteFile("text in/st2.asc", "3.0;19.5\r\n");
    CTableLoad writer;
    // Two names, because every data line of both inputs holds two numbers.
    for (auto [id, unit] : {std::pair{65, 3}, std::pair{81, 6}}) {
      auto calc = CreateCalcObject(id);
      calc->SetUnitID(unit);
      writer.Setup().CalcArray.Add(std::move(calc));
    }
    // These two settings come back in the first test as the header value "decibars: 1".
    writer.Setup().ScanIntervalVariable.SetValue(1);
    writer.Setup().ScanIntervalValue = 1.0;
    setup_ = (home_.root() / "load.psa").string();
    ASSERT_TRUE(writer.WritePsaFile(setup_.c_str()));
  }

  TempHome home_;
  fs::path in_, out_, work_;
  std::string setup_;
};

TEST_F(TableLoadLauncherTest, TextFilesBecomeConvertedFiles) {
  // The input directory has a blank in its name, so the /I text must reach the program as one
  // argument.
  const ProcessResult run = RunProgram(
      "TableLoadCmd", {"/P" + setup_, "/I" + (in_ / "*.asc").string(), "/O" + out_.string(), "/A_t", "/S"}, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  ASSERT_EQ(OutputNames(out_), (std::vector<std::string>{"st1_t.cnv", "st2_t.cnv"}));
  const std::string first = (out_ / "st1_t.cnv").string();
  // The line "PrDM T090C" gives no row. The third value, 0.0, has no counterpart in the text: the
  // conversion adds it to each row.
  EXPECT_EQ(CnvRows(first), (std::vector<std::vector<double>>{{1.0, 20.5, 0.0}, {2.0, 20.25, 0.0}}));
  EXPECT_EQ(CnvHeaderValue(first, "interval"), "decibars: 1");
  EXPECT_EQ(CnvHeaderValue(first, "tableload_in"), (in_ / "st1.asc").string());
  EXPECT_EQ(CnvRows((out_ / "st2_t.cnv").string()), (std::vector<std::vector<double>>{{3.0, 19.5, 0.0}}));
}

TEST_F(TableLoadLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  const ProcessResult run =
      RunProgram("TableLoadCmd", {"/P" + setup_, "/I" + (in_ / "*.cnv").string(), "/S"}, work_);
  // The same setup file runs cleanly above, so what is refused here is the /I pattern ending in
  // .cnv.
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("Command Line Error, '/I' Option: Must terminate the Table Load program."),
            std::string::npos)
      << run.errors;
  EXPECT_TRUE(OutputNames(out_).empty());
}

}  // namespace
}  // namespace castflow::test
