// DeriveCmd as a real process without a display: a generated cast derived with the
// options' setup and configuration, and wrong options refused with the module's text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/cnv/cnv_header.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "modules/Derive/derive_module.h"
#include "platform/equation/seawater.h"
#include "platform/rigsetup/con_samples.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support/launcher_process.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own home with an input folder, an output folder and a working folder, plus
// one cast and a sample configuration. The launcher runs as a separate process, so a test hands it
// everything through files and options and judges it by exit code, error text and output folder.
class DeriveLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The blank in the folder name makes the input path a test of how options with blanks reach
    // the program.
    in_ = home_.root() / "leg 1";
    out_ = home_.root() / "derived";
    work_ = home_.root() / "work";
    for (const fs::path& dir : {in_, out_, work_}) fs::create_directories(dir);
    CnvContent cast;
    cast.columns = {{"prDM", "p"}, {"t090C", "t"}, {"c0S/m", "c"}, {"flag", "f"}};
    cast.interval = "seconds: 0.25";
    // Pressure rises by 0.5 per scan while temperature and conductivity fall steadily, so the
    // expected values of any row follow from its index: row 10 has 5.0, 11.5 and 4.1.
    for (int i = 0; i < 40; ++i) cast.rows.push_back({0.5 * i, 12.0 - 0.05 * i, 4.2 - 0.01 * i, 0.0});
    home_.WriteFile("leg 1/cast01.cnv", CnvText(cast));
    std::string error;
    con_ = (home_.root() / "cast.con").string();
    ASSERT_TRUE(WriteSampleConFile(con_, 8, &error)) << error;
  }

  std::string WriteSetup(bool withVariables = true) {
    if (!withVariables) return WriteSetupOf({});
    return WriteSetupOf({{70, 1}, {15, 53}, {18, 32}});
  }
  // A setup of these variables, by calc id and unit id.
  std::string WriteSetupOf(const std::vector<std::pair<int, int>>& variables) {
    // The module object serves only to write the .psa file, which the launched program reads back
    // through /P. The path is the same on each call, so a later setup replaces an earlier one.
    CDerive writer;
    for (auto [id, unit] : variables) {
      auto calc = CreateCalcObject(id);
      calc->SetUnitID(unit);
      writer.Setup().CalcArray.Add(std::move(calc));
    }
    const std::string path = (home_.root() / "derive.psa").string();
    // ASSERT_TRUE cannot stand here, because it returns without a value and this function returns
    // a string.
    EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
    return path;
  }

  TempHome home_;
  fs::path in_, out_, work_;
  std::string con_;
};

TEST_F(DeriveLauncherTest, OptionsDeriveTheCastAndTheLauncherExits) {
  const std::string setup = WriteSetup();
  const ProcessResult run = RunProgram(
      "DeriveCmd", {"/P" + setup, "/C" + con_, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/S"}, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  ASSERT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01.cnv"}));
  CnvInput in;
  ASSERT_TRUE(in.Open(out_ / "cast01.cnv"));
  CnvHeader header;
  std::string error;
  ASSERT_TRUE(ReadCnvHeader(in, &header, &error)) << error;
  // Four input columns and three derived ones; the derived ones go in before flag, which stays
  // last.
  ASSERT_EQ(header.nquan, 7);
  EXPECT_STREQ(header.variables[3].name, "sal00");
  EXPECT_STREQ(header.variables[5].name, "dz/dtM");
  EXPECT_STREQ(header.variables[6].name, "flag");
  std::vector<double> row(7);
  int scans = 0;
  while (GetValues(row.data(), header.variables.data(), 7, CNV_TEXT_ROWS, in) == 1) {
    // Salinity is computed from temperature on the older IPTS-68 scale, hence the factor 1.00024
    // on the ITS-90 value: row 10 gives 11.5 * 1.00024 = 11.50276.
    const double t = (12.0 - 0.05 * scans) * 1.00024;
    EXPECT_NEAR(row[3], Salinity(4.2 - 0.01 * scans, t, 0.5 * scans), 1e-4) << scans;
    // Four scans at each end are left out, since a rate taken over neighbouring scans has fewer of
    // them there.
    if (scans >= 4 && scans < 36) {
      EXPECT_NEAR(row[5], 2.0, 1e-3) << scans;  // 0.5 dbar per 0.25 s
    }
    ++scans;
  }
  // The loop also ends on a failed read or an empty file, so only this count proves that the whole
  // cast was compared.
  EXPECT_EQ(scans, 40);
}

TEST_F(DeriveLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  const std::string setup = WriteSetup();
  // The folder exists but holds only a .cnv file, so the pattern is valid and matches nothing.
  const std::string none = (in_ / "*.hex").string();
  const std::string head = "Must terminate the Derive program.";
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{"/P" + (home_.root() / "missing.psa").string(), "/S"}, "Command Line Error, '/P' Option: " + head + "\n"},
      {{"/P" + setup, "/C" + con_, "/I" + none, "/S"},
       "Command Line Error, '/I' Option: " + head + "\nNo input files were found using " + none + ".\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult run = RunProgram("DeriveCmd", c.args, work_);
    EXPECT_TRUE(RefusedWith(run, c.expected));
    EXPECT_TRUE(OutputNames(out_).empty());
  }
}

TEST_F(DeriveLauncherTest, VariableWithoutAFormulaIsRefusedAndNothingIsWritten) {
  // Salinity alone would succeed; one variable without a formula must stop the whole run, not just
  // drop its own column.
  const std::string setup = WriteSetupOf({{70, 1}, {1, 29}});  // altimeter height is measured, never derived
  const ProcessResult run = RunProgram(
      "DeriveCmd", {"/P" + setup, "/C" + con_, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/S"}, work_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("Derive Error, did not know how to convert id = 1"), std::string::npos) << run.errors;
  EXPECT_TRUE(OutputNames(out_).empty());
}

TEST_F(DeriveLauncherTest, NothingToDoWithoutADisplayEndsWithoutWaiting) {
  // Apart from the empty variable list, this run has the options of the successful one.
  const std::string setup = WriteSetup(false);
  const ProcessResult run = RunProgram(
      "DeriveCmd", {"/P" + setup, "/C" + con_, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/S"}, work_);
  EXPECT_EQ(run.exit_code, 1) << "the variable dialog it opens closes as by Cancel, and nothing ran";
  EXPECT_NE(run.errors.find("Nothing To Do: Derived variables have not been selected."), std::string::npos)
      << run.errors;
  EXPECT_TRUE(OutputNames(out_).empty());
}

}  // namespace
}  // namespace castflow::test
