// The module's launcher as a real process without a display: options in, the header and
// table files out, errors on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/TableDump/table_dump_module.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support/launcher_process.h"
#include "tests/support/sample_cast_folders.h"
#include "tests/tabledump_module/small_cast.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// Adds one small cast with known numbers to the sample folders. It is written under "leg 1" and
// read back through in_, so the two have to name the same folder.
class TableDumpLauncherTest : public SampleCastFolders {
 protected:
  void SetUp() override {
    MakeFolders("text", 0);
    home_.WriteFile("leg 1/cast1.cnv", SmallCast({"prDM", "t090C", "flag"}));
  }

  // A program setup of the module: a first column, tab-separated.
  std::string WriteSetup() {
    // A separate module object writes the file, and the launcher gets it only through /P.
    // FirstColumnValue is left unset here, so the ST01 in the table can come only from the /X
    // option.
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
  // Each row is the first column, then pressure, temperature and flag, tab-separated and without
  // padding. No label line stands on top, since the setup keeps the default label mode.
  EXPECT_EQ(ReadWholeFile(out_ / "cast1.asc"),
            "ST01\t1.000\t1.0000\t0.0000e+00\r\nST01\t2.000\t2.0000\t0.0000e+00\r\nST01\t3.000\t3.0000\t0.0000e+00\r\n");
  // The header file must equal the start of the input byte for byte, so the cast is cut to the
  // header file's own length before comparing.
  EXPECT_EQ(ReadWholeFile(out_ / "cast1.hdr"), ReadWholeFile(in_ / "cast1.cnv").substr(0, ReadWholeFile(out_ / "cast1.hdr").size()));
}

TEST_F(TableDumpLauncherTest, InputFilesMustBeConvertedFiles) {
  // The file exists and matches the /I mask, so what gets refused is its extension.
  home_.WriteFile("leg 1/cast1.ros", "not a converted file");
  const ProcessResult run = RunProgram(
      "TableDumpCmd", {"/P" + WriteSetup(), "/I" + (in_ / "*.ros").string(), "/O" + out_.string(), "/S"}, work_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.errors,
            "Command Line Error, '/I' Option: Must terminate the Table Dump program.\nInput files must use a '.cnv' "
            "extension.\n");
  EXPECT_TRUE(OutputNames(out_).empty());
}

// A file that fails leaves no output of either kind, and no output replaces its input,
// whatever name or link leads the output to it.
TEST_F(TableDumpLauncherTest, AFileThatFailsLeavesNoOutputAndItsInputAsItWas) {
  struct Case {
    const char* what;
    std::string input;           // the cast's text
    const char* link;            // an output name in out_ made a link to the input, or null
    std::string error;           // the end of the message on standard error
  };
  std::string damaged = SmallCast();
  // rfind lands on the last 11-character field holding 2.0000, the temperature of the second scan,
  // hence "scan 2" in the message. The replacement is as long, so the row keeps its width.
  damaged.replace(damaged.rfind("     2.0000"), 11, "     2.0x00");
  // The link cases leave the message empty because it names a path that is built in the loop.
  // 2147483647 is the largest 32-bit int, where adding even one to the column count would
  // overflow.
  const Case cases[] = {
      {".asc a link to the input", SmallCast(), "cast1.asc", ""},
      {".hdr a link to the input", SmallCast(), "cast1.hdr", ""},
      {"a damaged row", damaged, nullptr, "Error, damaged data row at scan 2 in "},
      {"a million columns", WideHeaderText(1000000, 1000000), nullptr,
       "Input File Error: Header entry 'nquan' exceeds the limit of 100000 columns in cast1.cnv.\n"},
      {"the int limit", WideHeaderText(2147483647, 3), nullptr,
       "Input File Error: Header entry 'nquan' exceeds the limit of 100000 columns in cast1.cnv.\n"},
      {"a NUL in a header line", std::string(SmallCast()).replace(2, 1, 1, '\0'), nullptr,
       "Input File Error: Header line 1 holds a NUL byte in cast1.cnv.\n"},
  };
  const std::string setup = WriteSetup();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // fs::remove deletes a link itself and not its target. A link left from the round before would
    // spoil the list of outputs checked below.
    for (const std::string& name : OutputNames(out_)) fs::remove(out_ / name);
    const fs::path input = home_.WriteFile("leg 1/cast1.cnv", c.input);
    std::string error = c.error;
    if (c.link != nullptr) {
      fs::create_symlink(input, out_ / c.link);
      error = "Error, output file " + (out_ / c.link).string() + " is the input file ";
    }
    const ProcessResult run =
        RunProgram("TableDumpCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string(), "/S"}, work_);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.errors.find(error), std::string::npos) << run.errors.substr(0, 2000);
    EXPECT_LT(run.errors.size(), 2000u) << "messages quote no whole header";
    // Writing through the link would show here as a changed input.
    EXPECT_EQ(ReadWholeFile(input), c.input);
    if (c.link != nullptr) {
      // A real file put in place of the link fails too: the name must still be a link.
      EXPECT_TRUE(fs::is_symlink(out_ / c.link));
      EXPECT_EQ(OutputNames(out_), std::vector<std::string>{c.link});
    } else {
      EXPECT_TRUE(OutputNames(out_).empty());
    }
  }
}

}  // namespace
}  // namespace castflow::test
