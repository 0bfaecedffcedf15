// No run writes over a file it reads: an output that is a link onto a companion of the
// input (the configuration, the bottle log, the scan ranges, the serial numbers) or
// another name of it, or a companion that is a link onto an output, is refused before
// anything is written, and every file is left byte for byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "modules/BottleTally/bottle_tally_module.h"
#include "modules/Derive/derive_module.h"
#include "modules/RawDecode/raw_decode_module.h"
#include "platform/rigsetup/con_samples.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support/launcher_process.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

class CompanionLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    raw_ = home_.root() / "raw";
    cnv_ = home_.root() / "cnv";
    out_ = home_.root() / "out";
    work_ = home_.root() / "work";
    for (const fs::path& dir : {raw_, cnv_, out_, work_}) fs::create_directories(dir);

    // A raw cast with its configuration and bottle log, converted into a bottle file beside
    // it, and a serial number file and scan ranges beside them.
    con_ = raw_ / "stn01.con";
    const ProcessResult raw = RunProgram(
        "rawgen", {"cast", (raw_ / "stn01.hex").string(), "--scans", "2400", "--bottles", "3"}, work_);
    ASSERT_EQ(raw.exit_code, 0) << raw.errors;
    CRawDecode convert;
    CRawDecodePsu& c = convert.Setup();
    c.InstrumentPath = con_.string();
    c.OutputDir = raw_.string();
    c.CreateFile.SetValue(2);
    c.ScanRangeSource.SetValue(1);
    for (auto [id, unit] : std::vector<std::pair<int, int>>{{65, 3}, {81, 6}, {12, 4}, {70, 1}})
      AddVariable(c.CalcArray, id, 0, unit);
    convertSetup_ = (home_.root() / "convert.psa").string();
    ASSERT_TRUE(convert.WritePsaFile(convertSetup_.c_str()));
    const ProcessResult run = RunProgram(
        "RawDecodeCmd", {"/P" + convertSetup_, "/C" + con_.string(), "/I" + (raw_ / "stn01.hex").string(), "/S"},
        work_);
    ASSERT_EQ(run.errors, "");
    ASSERT_TRUE(fs::exists(raw_ / "stn01.ros"));
    ASSERT_TRUE(fs::exists(raw_ / "stn01.bl"));
    home_.WriteFile("raw/stn01.sn", "1 1234\n2 1235\n3 1236\n");
    home_.WriteFile("raw/stn01.bsr", "100, 200\n");

    CBottleTally tally;
    tally.Setup().InstrumentPath = con_.string();
    AddVariable(tally.Setup().DeriveCalcArray, 70, 0, 1);
    tallySetup_ = (home_.root() / "tally.psa").string();
    ASSERT_TRUE(tally.WritePsaFile(tallySetup_.c_str()));

    // A cast to derive from, with its configuration beside it.
    CnvContent cast;
    cast.columns = {{"prDM", "p"}, {"t090C", "t"}, {"c0S/m", "c"}, {"flag", "f"}};
    cast.interval = "seconds: 0.25";
    for (int i = 0; i < 40; ++i) cast.rows.push_back({0.5 * i, 12.0 - 0.05 * i, 4.2 - 0.01 * i, 0.0});
    home_.WriteFile("cnv/cast01.cnv", CnvText(cast));
    deriveCon_ = cnv_ / "cast01.con";
    std::string error;
    ASSERT_TRUE(WriteSampleConFile(deriveCon_.string(), 8, &error)) << error;
    CDerive derive;
    auto salinity = CreateCalcObject(70);
    salinity->SetUnitID(1);
    derive.Setup().CalcArray.Add(std::move(salinity));
    deriveSetup_ = (home_.root() / "derive.psa").string();
    ASSERT_TRUE(derive.WritePsaFile(deriveSetup_.c_str()));
  }

  // Every file below the home folder, read through links, by path.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const fs::path& dir : {raw_, cnv_, out_})
      for (const auto& entry : fs::directory_iterator(dir))
        if (fs::is_regular_file(entry.path())) files[entry.path().string()] = ReadWholeFile(entry.path());
    return files;
  }

  TempHome home_;
  fs::path raw_, cnv_, out_, work_, con_, deriveCon_;
  std::string convertSetup_, tallySetup_, deriveSetup_;
};

TEST_F(CompanionLinkTest, NoOutputReplacesAFileTheRunReadsWhicheverNameIsTheLink) {
  enum class Link { kOutputOntoCompanion, kCompanionOntoOutput, kHardLink };
  struct Case {
    const char* program;
    fs::path output;     // what the run writes
    fs::path companion;  // a file it reads besides its input
    Link link;
  };
  const fs::path bl = raw_ / "stn01.bl";
  const fs::path bsr = raw_ / "stn01.bsr";
  const fs::path sn = raw_ / "stn01.sn";
  const fs::path cnvOut = out_ / "stn01.cnv";
  const fs::path rosOut = out_ / "stn01.ros";
  const fs::path btlOut = out_ / "stn01.btl";
  const fs::path derived = out_ / "cast01.cnv";
  const std::vector<Case> cases = {
      {"RawDecodeCmd", cnvOut, con_, Link::kOutputOntoCompanion},
      {"RawDecodeCmd", cnvOut, con_, Link::kCompanionOntoOutput},
      {"RawDecodeCmd", rosOut, con_, Link::kOutputOntoCompanion},
      {"RawDecodeCmd", rosOut, bl, Link::kOutputOntoCompanion},
      {"RawDecodeCmd", rosOut, bl, Link::kCompanionOntoOutput},
      {"RawDecodeCmd", cnvOut, bl, Link::kCompanionOntoOutput},
      {"RawDecodeCmd", rosOut, bsr, Link::kOutputOntoCompanion},
      {"DeriveCmd", derived, deriveCon_, Link::kOutputOntoCompanion},
      {"DeriveCmd", derived, deriveCon_, Link::kCompanionOntoOutput},
      {"BottleTallyCmd", btlOut, con_, Link::kOutputOntoCompanion},
      {"BottleTallyCmd", btlOut, con_, Link::kCompanionOntoOutput},
      {"BottleTallyCmd", btlOut, bl, Link::kOutputOntoCompanion},
      {"BottleTallyCmd", btlOut, bl, Link::kCompanionOntoOutput},
      {"BottleTallyCmd", btlOut, sn, Link::kOutputOntoCompanion},
      {"BottleTallyCmd", btlOut, sn, Link::kCompanionOntoOutput},
      {"BottleTallyCmd", btlOut, bl, Link::kHardLink},
      {"DeriveCmd", derived, deriveCon_, Link::kHardLink},
  };
  for (const Case& c : cases) {
    const bool outputIsLink = c.link != Link::kCompanionOntoOutput;
    SCOPED_TRACE(std::string(c.program) + ": " + c.output.filename().string() +
                 (c.link == Link::kHardLink ? " = " : outputIsLink ? " -> " : " <- ") + c.companion.filename().string());
    for (const auto& entry : fs::directory_iterator(out_)) fs::remove(entry.path());
    const std::string companionText = ReadWholeFile(c.companion);
    if (c.link == Link::kHardLink) {
      fs::create_hard_link(c.companion, c.output);
    } else if (outputIsLink) {
      fs::create_symlink(c.companion, c.output);
    } else {
      // The companion's bytes live at the output's path; its own name is the link.
      fs::rename(c.companion, c.output);
      fs::create_symlink(c.output, c.companion);
    }
    const std::map<std::string, std::string> before = Snapshot();
    const std::vector<std::string> outputsBefore = OutputNames(out_);

    std::vector<std::string> args;
    if (std::string(c.program) == "RawDecodeCmd")
      args = {"/P" + convertSetup_, "/C" + con_.string(), "/I" + (raw_ / "stn01.hex").string()};
    else if (std::string(c.program) == "DeriveCmd")
      args = {"/P" + deriveSetup_, "/C" + deriveCon_.string(), "/I" + (cnv_ / "cast01.cnv").string()};
    else
      args = {"/P" + tallySetup_, "/C" + con_.string(), "/I" + (raw_ / "stn01.ros").string()};
    args.insert(args.end(), {"/O" + out_.string(), "/S"});
    const ProcessResult run = RunProgram(c.program, args, work_);

    EXPECT_NE(run.exit_code, 0);
    const std::string message =
        "Error, output file " + c.output.string() + " is the input file " + c.companion.string();
    EXPECT_NE(run.errors.find(message), std::string::npos) << run.errors;
    const std::map<std::string, std::string> after = Snapshot();
    for (const auto& [path, text] : before) {
      const auto found = after.find(path);
      EXPECT_TRUE(found != after.end() && found->second == text) << path << " changed";
    }
    EXPECT_EQ(after.size(), before.size()) << "no file added";
    EXPECT_EQ(OutputNames(out_), outputsBefore) << "no output and no temporary file left";

    // Back as it was for the next case.
    if (outputIsLink) {
      fs::remove(c.output);
    } else {
      fs::remove(c.companion);
      fs::rename(c.output, c.companion);
    }
    EXPECT_EQ(ReadWholeFile(c.companion), companionText);
  }
}

}  // namespace
}  // namespace castflow::test
