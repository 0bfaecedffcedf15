// The module's launcher as a real process without a display: options in, the header and
// table files out, errors on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/TableDump/table_dump_module.h"
#include "tests/support/launcher_process.h"
#include "tests/support/sample_cast_folders.h"
#include "tests/tabledump_module/small_cast.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

class TableDumpLauncherTest : public SampleCastFolders {
 protected:
  void SetUp() override {
    MakeFolders("text", 0);
    home_.WriteFile("leg 1/cast1.cnv", SmallCast({"prDM", "t090C", "flag"}));
  }

  // A program setup of the module: a first column, tab-separated.
  std::string WriteSetup() {
    CTableDump writer;
    writer.Setup().AddFirstColumn = 1;
    writer.Setup().FirstColumnName = "Station";
    writer.Setup().ColumnSeparator.SetValue(SEPARATOR_TAB);
    const std::string path = (home_.root() / "dump.psa").string();
    EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
    return path;
  }
};

TEST_F(TableDumpLauncherTest, OptionsWriteTheHeaderAndTheTable) {
  const ProcessResult run =
      RunProgram("TableDumpCmd",
                 {"/P" + WriteSetup(), "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/S",
                  "/Xtabledump:first_column_value=ST01"},
                 work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "") << "no box was shown";
  EXPECT_EQ(OutputNames(out_), (std::vector<std::string>{"cast1.asc", "cast1.hdr"}));
  EXPECT_EQ(ReadWholeFile(out_ / "cast1.asc"),
            "ST01\t1.000\t1.0000\t0.0000e+00\r\nST01\t2.000\t2.0000\t0.0000e+00\r\nST01\t3.000\t3.0000\t0.0000e+00\r\n");
  EXPECT_EQ(ReadWholeFile(out_ / "cast1.hdr"), ReadWholeFile(in_ / "cast1.cnv").substr(0, ReadWholeFile(out_ / "cast1.hdr").size()));
}

TEST_F(TableDumpLauncherTest, InputFilesMustBeConvertedFiles) {
  home_.WriteFile("leg 1/cast1.ros", "not a converted file");
  const ProcessResult run = RunProgram(
      "TableDumpCmd", {"/P" + WriteSetup(), "/I" + (in_ / "*.ros").string(), "/O" + out_.string(), "/S"}, work_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.errors,
            "Command Line Error, '/I' Option: Must terminate the Table Dump program.\nInput files must use a '.cnv' "
            "extension.\n");
  EXPECT_TRUE(OutputNames(out_).empty());
}

}  // namespace
}  // namespace castflow::test
