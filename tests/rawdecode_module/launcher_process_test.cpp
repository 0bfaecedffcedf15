// RawDecodeCmd as a real process without a display: options in, converted files out,
// the module's errors on standard error and no run after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/rawdecode_module/raw_files.h"
#include "tests/support/launcher_process.h"
#include "tests/support/rename_fault.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

class RawDecodeLauncherTest : public SampleCastFolders {
 protected:
  void SetUp() override {
    MakeFolders("converted", 0);
    for (const char* name : {"stn01.hex", "stn02.hex", "stn03.hex"}) WriteRawCast(in_ / name, 120);
    con_ = (in_ / "stn01.con").string();
  }

  std::string con_;
};

TEST_F(RawDecodeLauncherTest, OptionsConvertEveryFileAndTheLauncherExits) {
  // The setup names no configuration: /C gives it.
  const std::string setup = WriteRawDecodeSetup(home_.root() / "convert.psa", home_.root().string(), home_.root().string());
  const ProcessResult run = RunProgram(
      "RawDecodeCmd", {"/P" + setup, "/C" + con_, "/I" + (in_ / "*.hex").string(), "/O" + out_.string() + "/", "/S"},
      work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "") << "no box was shown";
  EXPECT_EQ(OutputNames(out_), (std::vector<std::string>{"stn01.cnv", "stn02.cnv", "stn03.cnv"}));
  for (const std::string& name : OutputNames(out_)) {
    EXPECT_EQ(CnvRows((out_ / name).string()).size(), 120u) << name;
    EXPECT_EQ(CnvHeaderValue((out_ / name).string(), "name 1"), "t090C: Temperature [ITS-90, deg C]") << name;
  }
}

TEST_F(RawDecodeLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  const std::string setup = WriteRawDecodeSetup(home_.root() / "convert.psa", con_, out_.string());
  home_.WriteFile("notes/cast.txt", "not raw data");
  const std::string module = "Raw Decode";
  const std::string hex = "/I" + (in_ / "*.hex").string();
  const std::string noCon = (home_.root() / "none.con").string();
  const std::string notes = (home_.root() / "notes" / "cast.txt").string();
  const std::string missingDir = (home_.root() / "no such folder").string();
  ExpectRefused("RawDecodeCmd",
                {MissingSetupFile(module),
                 {{"/P" + setup, "/C" + noCon, hex, "/S"}, CommandLineError("/C", module, noCon + " is not a file.\n")},
                 {{"/P" + setup, "/C" + notes, hex, "/S"},
                  CommandLineError("/C", module, notes + " is not a valid instrument configuration file.\n")},
                 {{"/P" + setup, "/C" + con_, "/S"},
                  "Raw Decode: Must specify input files when an instrument configuration is specified.\n"},
                 {{"/P" + setup, "/I" + (home_.root() / "notes" / "*.txt").string(), "/S"},
                  CommandLineError("/I", module, "Input files must use a '.dat' or '.hex' extension.\n")},
                 {{"/P" + setup, hex, "/O" + missingDir, "/S"},
                  CommandLineError("/O", module, missingDir + " is not a directory.\n")}});
}

TEST_F(RawDecodeLauncherTest, ADefaultSetupWritesTheHiddenConversionOptions) {
  // Started without options in a folder without a setup: the default RawDecode.psa is made
  // there, the sheet closes as by Cancel, and the .ini file holds the converter's options.
  const ProcessResult run = RunProgram("RawDecodeCmd", {}, work_);
  EXPECT_EQ(run.exit_code, 1) << "closed as by Cancel: nothing was run";
  EXPECT_TRUE(fs::exists(work_ / "RawDecode.psa")) << run.errors;
  const std::string ini = ReadWholeFile(home_.settings() / "CastflowSuite.ini");
  for (const char* line : {"TDW 76 digiquartz freq stored in=3 bytes", "TDW 76 wrap conductivity freq=no",
                           "TDW 6971 plus volt range=0-5V", "disable serial number check=no", "force 76 to 79=no"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
}

// An output name that leads to the raw file (a link in the output folder, as a user may
// leave one) is refused: the converted file never replaces the raw scans it is made from.
TEST_F(RawDecodeLauncherTest, AnOutputLinkedToItsRawFileIsRefusedAndTheRawFileKept) {
  const std::string setup = WriteRawDecodeSetup(home_.root() / "convert.psa", con_, out_.string());
  const fs::path hex = in_ / "stn01.hex";
  const std::string raw = ReadWholeFile(hex);
  fs::create_symlink(fs::path("..") / in_.filename() / "stn01.hex", out_ / "stn01.cnv");
  const ProcessResult run =
      RunProgram("RawDecodeCmd", {"/P" + setup, "/C" + con_, "/I" + hex.string(), "/O" + out_.string(), "/S"}, work_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("Error, output file " + (out_ / "stn01.cnv").string() + " is the input file "),
            std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("stn01.hex\n"), std::string::npos) << run.errors;
  EXPECT_EQ(ReadWholeFile(hex), raw);
  EXPECT_TRUE(fs::is_symlink(out_ / "stn01.cnv"));
  EXPECT_EQ(OutputNames(out_), std::vector<std::string>{"stn01.cnv"}) << "no temporary file is left";
}

// A cast in a folder of 266 characters and more: the converter's header lines keep to
// the limit every reader holds to, with the file names whole, so the next module reads
// the converted file.
TEST_F(RawDecodeLauncherTest, CastInALongFolderIsReadByTheNextModule) {
  const std::size_t pad = 266 - std::min<std::size_t>(home_.root().string().size() + 2, 200);
  const fs::path deep = home_.root() / std::string(pad / 2, 'a') / std::string(pad - pad / 2, 'b');
  fs::create_directories(deep);
  ASSERT_GE(deep.string().size(), 266u);
  WriteRawCast(deep / "stn01.hex", 120);
  const std::string con = (deep / "stn01.con").string();
  const std::string setup = WriteRawDecodeSetup(home_.root() / "convert.psa", con, deep.string());
  const ProcessResult run = RunProgram(
      "RawDecodeCmd", {"/P" + setup, "/C" + con, "/I" + (deep / "*.hex").string(), "/O" + deep.string(), "/S"}, work_);
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  const std::string cnv = (deep / "stn01.cnv").string();
  const std::string text = ReadWholeFile(cnv);
  const std::size_t at = text.find("# rawdecode_in = ");
  ASSERT_NE(at, std::string::npos);
  const std::string line = text.substr(at, text.find("\r\n", at) - at);
  EXPECT_EQ(line.size(), 512u);
  EXPECT_EQ(line.substr(line.size() - con.size() - 1), " " + con) << "the configuration's path is whole";
  EXPECT_NE(line.find("/stn01.hex "), std::string::npos) << line;

  // Table Dump's own default setup, made by its launcher started without options.
  const fs::path dumpSetup = home_.root() / "dump";
  fs::create_directories(dumpSetup);
  RunProgram("TableDumpCmd", {}, dumpSetup);
  const std::string dump = (dumpSetup / "TableDump.psa").string();
  ASSERT_TRUE(fs::exists(dump));
  const ProcessResult next =
      RunProgram("TableDumpCmd", {"/P" + dump, "/I" + (deep / "*.cnv").string(), "/O" + out_.string(), "/S"}, work_);
  EXPECT_EQ(next.exit_code, 0);
  EXPECT_EQ(next.errors, "") << "no box was shown";
  EXPECT_EQ(OutputNames(out_), (std::vector<std::string>{"stn01.asc", "stn01.hdr"}));
}

// A kill -9 between the renames of a cast's bottle file and its converted file, over an
// earlier conversion's files: the new .ros stands beside the older .cnv until the next run,
// which puts the killed run's .cnv in place from its temporary instead of converting the
// cast again, converts the rest, and leaves every pair from one run and nothing behind.
TEST_F(RawDecodeLauncherTest, AConversionKilledBetweenItsTwoFilesIsFinishedByTheNextRun) {
  for (const char* name : {"stn01.bsr", "stn02.bsr", "stn03.bsr"}) WriteWholeFile(in_ / name, std::string("10, 12\r\n"));
  const auto both = [](CRawDecodePsu& s) {
    s.CreateFile.SetValue(2);       // the .cnv and the .ros
    s.ScanRangeSource.SetValue(2);  // bottles from the .bsr files
  };
  const auto args = [&](const fs::path& out) {
    const std::string setup = WriteRawDecodeSetup(home_.root() / "convert.psa", con_, out.string(), both);
    return std::vector<std::string>{"/P" + setup, "/I" + (in_ / "*.hex").string(), "/O" + out.string(), "/S"};
  };
  // Killed once stn02's bottle file is in place, before its converted file.
  ExpectCutPairFinished({"RawDecodeCmd", args, {true, ".ros", 2}, "stn02.cnv", {"stn01.cnv", "stn01.ros", "stn02.ros"},
                         "stn02.hex"},
                        home_.root() / "reference", out_, work_);
}

}  // namespace
}  // namespace castflow::test
