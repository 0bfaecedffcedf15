// The record of finished files in the situations users meet: a module that changes the
// columns of the casts it writes onto, two lists of one setup in one folder, a damaged or
// unwritable record, a setup copied elsewhere, finished casts renamed or replaced, two
// runners of one batch file, no settings folder at all. Judged by the header lines each
// real run adds to the casts.
#include <signal.h>
#include <sys/stat.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "apps/batch_runner/resume_point.h"
#include "framework/core/run_record.h"
#include "modules/Buoyancy/buoyancy_module.h"
#include "modules/LayerMean/layer_mean_module.h"
#include "modules/TableDump/table_dump_module.h"
#include "platform/settings/path_key.h"
#include "tests/exactly_once/in_place_fixture.h"
#include "tests/support/cnv_read.h"
#include "tests/support/psa_text.h"
#include "tests/support/rename_fault.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// Its modification time set an hour back, as `touch -d` or a backup tool that restores times does.
void Touch(const fs::path& file) { fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1)); }

// `file` rewritten onto itself (same inode, same size) with the byte at `at` changed.
void ChangeByteAt(const fs::path& file, std::size_t at) {
  std::string text = ReadWholeFile(file);
  text[at] = text[at] == '1' ? '2' : '1';
  WriteWholeFile(file, text);
}

class RecordCasesTest : public InPlaceFixture {
 protected:
  void SetUp() override {
    InPlaceFixture::SetUp();
    pristine_ = home_.root() / "pristine";
    casts_ = home_.root() / "casts";
    WriteCasts(pristine_, 6, 1000.0);
    fs::copy(pristine_, casts_);
    setup_ = WriteShiftSetup("shift.psa", casts_);
  }

  std::vector<std::string> Shift(const std::string& pattern, const fs::path& out) const {
    return {"/P" + setup_, "/I" + (casts_ / pattern).string(), "/O" + out.string(), "/S"};
  }

  // Runs `program` until it ends with status 0 (at most three times); the last result.
  ProcessResult RunToTheEnd(const std::string& program, const std::vector<std::string>& args) const {
    ProcessResult run;
    for (int attempt = 0; attempt < 3 && run.exit_code != 0; ++attempt) run = RunProgram(program, args, work_);
    return run;
  }

  ::testing::AssertionResult EachCast(const std::string& header, int times) const {
    for (const std::string& name : VisibleNames(casts_)) {
      if (CountOf(casts_ / name, header) != times)
        return ::testing::AssertionFailure() << name << " holds " << CountOf(casts_ / name, header) << " times "
                                             << header;
    }
    return ::testing::AssertionSuccess();
  }

  fs::path RecordFile() const { return RunRecord(setup_, casts_.string()).File(); }

  // An automatic in-place run of the default Wall Heat setup (it writes "# wallheat_in = "
  // into each cast).
  std::vector<std::string> Heat() const {
    EXPECT_EQ(RunProgram("WallHeatCmd", {}, work_).exit_code, 1);  // writes WallHeat.psa there
    return {"/P" + (work_ / "WallHeat.psa").string(), "/I" + (casts_ / "*.cnv").string(), "/O" + casts_.string(), "/S"};
  }

  // A batch file `name` that aligns the casts in place, then runs the line `keyword` `args`
  // over them; its path.
  std::string WriteChain(const std::string& name, const std::string& keyword, const std::vector<std::string>& args) const {
    std::string chain;
    for (const auto& [word, options] : {std::pair{std::string("LagShift"), Shift("*.cnv", casts_)}, std::pair{keyword, args}}) {
      chain += word;
      for (const std::string& option : options)
        if (option != "/S") chain += " " + option;
      chain += "\n";
    }
    return home_.WriteFile("work/" + name, chain).string();
  }

  fs::path pristine_, casts_;
  std::string setup_;
};

TEST_F(RecordCasesTest, AModuleThatAddsColumnsInPlaceIsResumedOverTheCastsStillToDo) {
  // The first cast, done, has columns the others have not yet: the check of the list
  // compares the casts still to do, and the run that resumes completes the list.
  const std::string setup = (home_.root() / "buoyancy.psa").string();
  WriteChangedPsa<CBuoyancy>(setup, [&](auto& psu) {
    psu.BuoyancyFreq1 = 1;
    psu.WindowSize = 4.0;
    psu.OutputDir = casts_.string();
  });
  const std::vector<std::string> args = {"/P" + setup, "/I" + (casts_ / "*.cnv").string(), "/O" + casts_.string(), "/S"};
  for (int signal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(signal == SIGTERM ? "stopped" : "killed");
    fs::remove_all(casts_);
    fs::copy(pristine_, casts_);
    EndOnceDone("BuoyancyCmd", args, casts_ / "cast01.cnv", casts_ / "cast06.cnv", signal, "# buoyancy_window = ");
    const ProcessResult resumed = RunToTheEnd("BuoyancyCmd", args);
    EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
    EXPECT_EQ(resumed.errors.find("gone"), std::string::npos) << resumed.errors;
    EXPECT_TRUE(EachCast("# buoyancy_window = ", 1)) << resumed.errors;
    EXPECT_FALSE(fs::exists(RunRecord(setup, casts_.string()).File())) << "a completed run leaves no record";
  }
}

TEST_F(RecordCasesTest, TwoSetupsInPlaceOverOneFolderEachDoEveryCastOnce) {
  // The second setup rewrites casts the first one finished: they still hold the first
  // one's work, so its next run skips them; and a column the second adds changes nothing
  // in how the first aligns them.
  const std::vector<std::string> shift = Shift("*.cnv", casts_);
  const std::string stability = (home_.root() / "buoyancy.psa").string();
  WriteChangedPsa<CBuoyancy>(stability, [&](auto& psu) {
    psu.BuoyancyFreq1 = 1;
    psu.WindowSize = 4.0;
    psu.OutputDir = casts_.string();
  });
  const struct Second {
    const char* keyword;
    std::vector<std::string> args;
    const char* header;
  } seconds[] = {
      {"WallHeat", Heat(), "# wallheat_in = "},
      {"Buoyancy", {"/P" + stability, "/I" + (casts_ / "*.cnv").string(), "/O" + casts_.string(), "/S"},
       "# buoyancy_window = "},
  };
  const std::string whole = ReadWholeFile(pristine_ / "cast03.cnv");
  for (const Second& second : seconds) {
    const std::string batch = WriteChain("chain.bat", second.keyword, second.args);
    const std::string program = std::string(second.keyword) + "Cmd";
    struct Case {
      const char* what;
      std::function<void()> run;
    } cases[] = {
        {"a batch file chaining both, run again once a cast it left out is mended",
         [&] {
           WriteWholeFile(casts_ / "cast03.cnv", whole.substr(0, whole.size() - 7));
           const ProcessResult first = RunProgram("BatchRunner", {batch}, work_);
           EXPECT_EQ(first.exit_code, 1) << first.errors;
           EXPECT_EQ(CountOf(casts_ / "cast03.cnv", "# lagshift_in = "), 0) << first.errors;
           WriteWholeFile(casts_ / "cast03.cnv", whole);
           const ProcessResult again = RunProgram("BatchRunner", {batch}, work_);
           EXPECT_EQ(again.exit_code, 0) << again.errors;
         }},
        {"the first killed, the second run over the folder, the first resumed",
         [&] {
           EndOnceDone("LagShiftCmd", shift, casts_ / "cast01.cnv", casts_ / "cast06.cnv", SIGKILL);
           const ProcessResult other = RunProgram(program, second.args, work_);
           EXPECT_EQ(other.exit_code, 0) << other.errors;
           const ProcessResult resumed = RunToTheEnd("LagShiftCmd", shift);
           EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
         }},
        {"the first killed, its cast touched before and after the second run, the first resumed",
         [&] {
           EndOnceDone("LagShiftCmd", shift, casts_ / "cast01.cnv", casts_ / "cast06.cnv", SIGKILL);
           Touch(casts_ / "cast01.cnv");
           const ProcessResult other = RunProgram(program, second.args, work_);
           EXPECT_EQ(other.exit_code, 0) << other.errors;
           Touch(casts_ / "cast01.cnv");
           const ProcessResult resumed = RunToTheEnd("LagShiftCmd", shift);
           EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
         }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(second.keyword) + " second, " + c.what);
      fs::remove_all(casts_);
      fs::copy(pristine_, casts_);
      c.run();
      EXPECT_TRUE(EachCast("# lagshift_in = ", 1));
      EXPECT_TRUE(EachCast(second.header, 1));
      EXPECT_EQ(VisibleNames(casts_).size(), OutputNames(casts_).size()) << "every run completed: no record is left";
    }
  }
}

TEST_F(RecordCasesTest, TwoListsOfOneSetupInOneFolderKeepTheirOwnFinishedFiles) {
  WriteCasts(pristine_, 3, 100.0, 10);  // cast10 .. cast12, a second list
  fs::remove_all(casts_);
  fs::copy(pristine_, casts_);
  for (int signal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(signal == SIGTERM ? "first list stopped" : "first list killed");
    fs::remove_all(casts_);
    fs::copy(pristine_, casts_);
    EndOnceDone("LagShiftCmd", Shift("cast0*.cnv", casts_), casts_ / "cast01.cnv", casts_ / "cast06.cnv", signal);
    const ProcessResult other = RunProgram("LagShiftCmd", Shift("cast1*.cnv", casts_), work_);
    EXPECT_EQ(other.exit_code, 0) << other.errors;
    const ProcessResult resumed = RunToTheEnd("LagShiftCmd", Shift("cast0*.cnv", casts_));
    EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
    EXPECT_TRUE(EachCast("# lagshift_in = ", 1)) << other.errors << resumed.errors;
    EXPECT_FALSE(fs::exists(RecordFile()));
  }
}

TEST_F(RecordCasesTest, ASetupEditedAfterItsRunWroteOntoTheCastsIsRefusedUntilPutBack) {
  // Aligned again with another advance, the finished casts would be shifted by both.
  EndOnceDone("LagShiftCmd", Shift("*.cnv", casts_), casts_ / "cast01.cnv", casts_ / "cast06.cnv", SIGKILL);
  const std::string stored = ReadWholeFile(setup_);
  ReplaceInFile(setup_, "value=\"0.073\"", "value=\"0.05\"");
  ASSERT_NE(ReadWholeFile(setup_), stored);
  std::vector<int> before;
  for (const std::string& name : OutputNames(pristine_)) before.push_back(TimesShifted(casts_ / name));
  const ProcessResult refused = RunProgram("LagShiftCmd", Shift("*.cnv", casts_), work_);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.errors.find("changed since a run of it that was stopped wrote cast01.cnv"), std::string::npos)
      << refused.errors;
  std::vector<int> after;
  for (const std::string& name : OutputNames(pristine_)) after.push_back(TimesShifted(casts_ / name));
  EXPECT_EQ(after, before) << "nothing is processed";

  WriteWholeFile(setup_, stored);
  const ProcessResult resumed = RunToTheEnd("LagShiftCmd", Shift("*.cnv", casts_));
  EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
  EXPECT_TRUE(EachCast("# lagshift_in = ", 1)) << resumed.errors;
}

TEST_F(RecordCasesTest, AMendedCastWithChangedSettingsMakesEveryCastNewWork) {
  // A run that left out one cast (cut inside its last row) keeps the casts it finished; the
  // user mends the cast and changes the bin size: every cast is averaged again at the new size.
  const fs::path averaged = home_.root() / "averaged";
  fs::create_directories(averaged);
  const std::string setup = (home_.root() / "average.psa").string();
  auto writeSetup = [&](double binSize) {
    WriteChangedPsa<CLayerMean>(setup, [&](auto& psu) {
      psu.BinSize = binSize;
      psu.OutputDir = averaged.string();
    });
  };
  const std::vector<std::string> args = {"/P" + setup, "/I" + (casts_ / "*.cnv").string(), "/O" + averaged.string(),
                                         "/S"};
  const std::string whole = ReadWholeFile(casts_ / "cast03.cnv");
  WriteWholeFile(casts_ / "cast03.cnv", whole.substr(0, whole.size() - 7));
  writeSetup(1.0);
  const ProcessResult first = RunProgram("LayerMeanCmd", args, work_);
  EXPECT_EQ(first.exit_code, 1) << first.errors;
  EXPECT_EQ(VisibleNames(averaged).size(), 5u);

  WriteWholeFile(casts_ / "cast03.cnv", whole);
  writeSetup(10.0);
  const ProcessResult mended = RunProgram("LayerMeanCmd", args, work_);
  EXPECT_EQ(mended.exit_code, 0) << mended.errors;
  ASSERT_EQ(VisibleNames(averaged).size(), 6u);
  for (const std::string& name : VisibleNames(averaged)) {
    EXPECT_EQ(CountOf(averaged / name, "# layermean_binsize = 10"), 1) << name << mended.errors;
    EXPECT_EQ(CountOf(averaged / name, "# layermean_binsize = 1\r"), 0) << name;
  }
  EXPECT_FALSE(fs::exists(RunRecord(setup, averaged.string()).File())) << "a completed run leaves no record";
}

TEST_F(RecordCasesTest, AMendedCastAloneIsDoneNextWhateverFilesACastIsWrittenTo) {
  // A run that left out one cast (cut inside its last row) keeps the casts it finished,
  // whether a cast's output is one file or a pair (Table Dump's .hdr and .asc); the user
  // mends the cast and runs the same setup again: only that cast is done.
  const fs::path out = home_.root() / "out";
  const std::string average = (home_.root() / "average.psa").string();
  WriteChangedPsa<CLayerMean>(average, [](auto&) {});
  const std::string dump = (home_.root() / "dump.psa").string();
  WriteChangedPsa<CTableDump>(dump, [](auto&) {});
  const std::string whole = ReadWholeFile(casts_ / "cast03.cnv");
  for (const auto& [program, setup] : {std::pair{"LayerMeanCmd", average}, std::pair{"TableDumpCmd", dump}}) {
    SCOPED_TRACE(program);
    fs::remove_all(out);
    fs::create_directories(out);
    const std::vector<std::string> args = {"/P" + setup, "/I" + (casts_ / "*.cnv").string(), "/O" + out.string(), "/S"};
    WriteWholeFile(casts_ / "cast03.cnv", whole.substr(0, whole.size() - 7));
    const ProcessResult first = RunProgram(program, args, work_);
    EXPECT_EQ(first.exit_code, 1) << first.errors;
    std::map<std::string, fs::file_time_type> made;
    for (const std::string& name : VisibleNames(out)) made[name] = fs::last_write_time(out / name);

    WriteWholeFile(casts_ / "cast03.cnv", whole);
    const ProcessResult mended = RunProgram(program, args, work_);
    EXPECT_EQ(mended.exit_code, 0) << mended.errors;
    EXPECT_NE(mended.errors.find("5 files finished earlier by this setup are skipped"), std::string::npos)
        << mended.errors;
    EXPECT_EQ(VisibleNames(out).size(), made.size() / 5 * 6) << "every cast's output is there";
    for (const auto& [name, time] : made) EXPECT_EQ(fs::last_write_time(out / name), time) << name << " was made again";
    EXPECT_FALSE(fs::exists(RunRecord(setup, out.string()).File())) << "a completed run leaves no record";
  }
}

TEST_F(RecordCasesTest, ARecordThatCannotBeReadOrWrittenRefusesTheRunAndNamesIt) {
  struct Case {
    const char* what;
    void (*damage)(const fs::path& record);
    const char* reason;
  } cases[] = {
      {"emptied", [](const fs::path& r) { WriteWholeFile(r, ""); }, "cannot be read: it is empty"},
      {"cut in half",
       [](const fs::path& r) {
         const std::string text = ReadWholeFile(r);
         WriteWholeFile(r, text.substr(0, text.size() / 2));
       },
       "cannot be read: it is cut short"},
      {"garbage", [](const fs::path& r) { WriteWholeFile(r, "\x01\x02 not a record\nsum\t0\n"); },
       "cannot be read: its checksum does not match"},
      {"a folder in its place",
       [](const fs::path& r) {
         fs::remove(r);
         fs::create_directories(r / "in the way");
       },
       "cannot be read: it is not a plain file"},
      {"a link to nothing in its place",
       [](const fs::path& r) {
         fs::remove(r);
         fs::create_symlink(r.parent_path() / "gone" / "record", r);
       },
       "cannot be read: it is a link to a file that is not there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(casts_);
    fs::copy(pristine_, casts_);
    KillOncePutInPlace("LagShiftCmd", Shift("*.cnv", casts_), "cast01.cnv");
    ASSERT_TRUE(fs::exists(RecordFile()));
    c.damage(RecordFile());
    std::vector<int> before;
    for (const std::string& name : OutputNames(pristine_)) before.push_back(TimesShifted(casts_ / name));
    const ProcessResult refused = RunProgram("LagShiftCmd", Shift("*.cnv", casts_), work_);
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.errors.find("The record of finished files " + RecordFile().string() + " " + c.reason),
              std::string::npos)
        << refused.errors;
    EXPECT_NE(refused.errors.find("nothing was processed. To start over, remove that file"), std::string::npos);
    std::vector<int> after;
    for (const std::string& name : OutputNames(pristine_)) after.push_back(TimesShifted(casts_ / name));
    EXPECT_EQ(after, before) << "nothing is done while the record cannot be kept";
    fs::remove_all(RecordFile());
  }
}

TEST_F(RecordCasesTest, TheRecordNeedsNoSettingsFolder) {
  // A service's environment: no CASTFLOW_HOME, HOME or XDG_CONFIG_HOME. The record is kept
  // with the output all the same, and a killed run is resumed exactly.
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  } saved[] = {{"CASTFLOW_HOME", {}}, {"HOME", {}}, {"XDG_CONFIG_HOME", {}}};
  for (Saved& s : saved) {
    if (const char* v = std::getenv(s.name)) s.value = v;
    ::unsetenv(s.name);
  }
  KillOncePutInPlace("LagShiftCmd", Shift("*.cnv", casts_), "cast01.cnv");
  const ProcessResult resumed = RunToTheEnd("LagShiftCmd", Shift("*.cnv", casts_));
  for (const Saved& s : saved)
    if (s.value) ::setenv(s.name, s.value->c_str(), 1);
  EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
  EXPECT_TRUE(EachCast("# lagshift_in = ", 1)) << resumed.errors;
}

// The settings variables of this process, put back when it goes.
class SettingsEnvironment {
 public:
  SettingsEnvironment() {
    for (Saved& s : saved_)
      if (const char* v = std::getenv(s.name)) s.value = v;
  }
  ~SettingsEnvironment() {
    for (const Saved& s : saved_) {
      if (s.value) ::setenv(s.name, s.value->c_str(), 1);
      else ::unsetenv(s.name);
    }
  }
  // Programs started from now on use the settings folder `home`, or none at all.
  void Use(const std::optional<fs::path>& home) {
    for (const Saved& s : saved_) ::unsetenv(s.name);
    if (home) ::setenv("CASTFLOW_HOME", home->c_str(), 1);
  }

 private:
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  } saved_[3] = {{"CASTFLOW_HOME", {}}, {"HOME", {}}, {"XDG_CONFIG_HOME", {}}};
};

TEST_F(RecordCasesTest, ABatchRunIsResumedAtItsLineWhateverTheSettingsFolder) {
  // A scheduler and a shell, sudo, a service: the run that resumes may see another settings
  // folder than the one that was stopped, or none. It still resumes at the stopped line:
  // started over, it would align every cast a second time.
  const std::string batch = WriteChain("chain.bat", "WallHeat", Heat());
  const fs::path other = home_.root() / "other_home";
  fs::create_directories(other);
  struct Case {
    const char* what;
    std::optional<fs::path> killed, resumed;  // the settings folder of each run
  } cases[] = {
      {"resumed with another settings folder", home_.settings(), other},
      {"with no settings folder at all", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(casts_);
    fs::copy(pristine_, casts_);
    SettingsEnvironment environment;
    environment.Use(c.killed);
    // Killed right after the second line put its first cast in place.
    const ProcessResult killed = RunWithRenameFault("BatchRunner", {batch}, work_, {true, "cast01.cnv", 2, SIGKILL});
    ASSERT_NE(killed.exit_code, 0) << killed.errors;
    ASSERT_EQ(CountOf(casts_ / "cast01.cnv", "# wallheat_in = "), 1) << killed.errors;
    ASSERT_EQ(CountOf(casts_ / "cast06.cnv", "# wallheat_in = "), 0) << killed.errors;
    environment.Use(c.resumed);
    const ProcessResult resumed = RunToTheEnd("BatchRunner", {batch});
    EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
    EXPECT_NE(resumed.errors.find("resume processing from line 2"), std::string::npos) << resumed.errors;
    EXPECT_TRUE(EachCast("# lagshift_in = ", 1)) << resumed.errors;
    EXPECT_TRUE(EachCast("# wallheat_in = ", 1)) << resumed.errors;
    EXPECT_FALSE(fs::exists(batch::ResumePointBeside(batch))) << "the run completed: no point is left";
  }
}

TEST_F(RecordCasesTest, ACountOfFilesDoneWithNoRecordBehindItSkipsNothing) {
  // A setup saved by a run that was stopped, copied, and run over the same casts into an
  // empty folder: the count in it is not used, and the run says so.
  const fs::path out = home_.root() / "out";
  // As a run over the casts that stopped at its fourth saves it: its list and its count.
  std::string list = "<InputFileArray size=\"6\" GrowBy=\"10\">";
  for (int i = 0; i < 6; ++i)
    list += "<ArrayItem index=\"" + std::to_string(i) + "\" value=\"cast0" + std::to_string(i + 1) + ".cnv\" />";
  ReplaceInFile(setup_, "<InputFileArray size=\"0\" GrowBy=\"10\" />", list + "</InputFileArray>");
  ReplaceInFile(setup_, "<LastProcessed value=\"0\"", "<LastProcessed value=\"3\"");
  std::string text = ReadWholeFile(setup_);
  const std::size_t dirAt = text.find("<InputDir value=\"") + 17;
  text.replace(dirAt, text.find('"', dirAt) - dirAt, casts_.string());
  WriteWholeFile(setup_, text);
  ASSERT_NE(ReadWholeFile(setup_).find("cast06.cnv"), std::string::npos);
  const fs::path copy = home_.root() / "copy.psa";
  const std::vector<std::string> args = {"/P" + copy.string(), "/I" + (casts_ / "*.cnv").string(), "/O" + out.string()};
  const std::string batch = home_.WriteFile("work/copy.bat", "LagShift " + args[0] + " " + args[1] + " " + args[2] + "\n");
  struct Case {
    const char* what;
    std::string program;
    std::vector<std::string> args;
  } cases[] = {{"launcher", "LagShiftCmd", {args[0], args[1], args[2], "/S"}}, {"batch line", "BatchRunner", {batch}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out);
    fs::create_directories(out);
    fs::copy_file(setup_, copy, fs::copy_options::overwrite_existing);
    const ProcessResult run = RunProgram(c.program, c.args, work_);
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_NE(run.errors.find("done is not backed by a record of finished files in " + out.string() +
                              ", so every file is processed"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(VisibleNames(out).size(), 6u);
    for (const std::string& name : VisibleNames(out)) EXPECT_EQ(TimesShifted(out / name), 1) << name;
  }
}

TEST_F(RecordCasesTest, AFinishedCastRenamedOrTouchedIsSkippedAndOneChangedIsDone) {
  // A cast written onto itself is known by its identity, or, once only its modification
  // time changed, by its header (up to "*END*", which holds the alignment's own lines): a
  // changed header is new work, aligned again; a change below the header, same size, is
  // the user's edit of an aligned cast, which aligned again would be shifted twice.
  struct Case {
    const char* what;
    int signal;  // how the run that aligned cast01 ended
    void (*change)(const fs::path& casts, const fs::path& pristine);
    int times;            // the alignments cast01 then holds
    const char* skipped;  // how the resumed run names it skipped; none when it is done
  } cases[] = {
      {"renamed", SIGKILL,
       [](const fs::path& casts, const fs::path&) { fs::rename(casts / "cast01.cnv", casts / "first.cnv"); }, 1,
       "skipped (first.cnv)"},
      {"replaced by the cast as it came", SIGKILL,
       [](const fs::path& casts, const fs::path& pristine) {
         fs::copy_file(pristine / "cast01.cnv", casts / "cast01.cnv", fs::copy_options::overwrite_existing);
       },
       1, nullptr},
      {"touched after a kill", SIGKILL, [](const fs::path& casts, const fs::path&) { Touch(casts / "cast01.cnv"); }, 1,
       "skipped (cast01.cnv)"},
      {"touched after a stop", SIGTERM, [](const fs::path& casts, const fs::path&) { Touch(casts / "cast01.cnv"); }, 1,
       "skipped (cast01.cnv)"},
      {"touched, then renamed", SIGKILL,
       [](const fs::path& casts, const fs::path&) {
         Touch(casts / "cast01.cnv");
         fs::rename(casts / "cast01.cnv", casts / "first.cnv");
       },
       1, "skipped (first.cnv)"},
      {"a digit of its last row changed, same size, touched", SIGKILL,
       [](const fs::path& casts, const fs::path&) {
         const fs::path cast = casts / "cast01.cnv";
         ChangeByteAt(cast, ReadWholeFile(cast).find_last_of("0123456789"));
         Touch(cast);
       },
       1, "skipped (cast01.cnv)"},
      {"a header line changed, same size, touched", SIGKILL,
       [](const fs::path& casts, const fs::path&) {
         const fs::path cast = casts / "cast01.cnv";
         ChangeByteAt(cast, ReadWholeFile(cast).find("# lagshift_advance = ") + 2);
         Touch(cast);
       },
       2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(casts_);
    fs::copy(pristine_, casts_);
    EndOnceDone("LagShiftCmd", Shift("*.cnv", casts_), casts_ / "cast01.cnv", casts_ / "cast06.cnv", c.signal);
    c.change(casts_, pristine_);
    const ProcessResult resumed = RunToTheEnd("LagShiftCmd", Shift("*.cnv", casts_));
    EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
    for (const std::string& name : VisibleNames(casts_)) {
      const bool first = name == "cast01.cnv" || name == "first.cnv";
      EXPECT_EQ(TimesShifted(casts_ / name), first ? c.times : 1) << name << resumed.errors;
    }
    if (c.skipped != nullptr) EXPECT_NE(resumed.errors.find(c.skipped), std::string::npos) << resumed.errors;
    else EXPECT_EQ(resumed.errors.find("finished earlier by this setup"), std::string::npos) << resumed.errors;
    EXPECT_FALSE(fs::exists(RecordFile())) << "a completed run leaves no record";
  }
}

TEST_F(RecordCasesTest, ATouchedCastKnownByItsHeaderIsNotedWithItsNewTime) {
  // Killed twice: the second run skipped the touched cast by its header and wrote its new
  // identity (with that header's digest) into the record, so the third knows it at once.
  KillOncePutInPlace("LagShiftCmd", Shift("*.cnv", casts_), "cast01.cnv");
  Touch(casts_ / "cast01.cnv");
  struct stat touched {};
  ASSERT_EQ(::stat((casts_ / "cast01.cnv").c_str(), &touched), 0);
  KillOncePutInPlace("LagShiftCmd", Shift("*.cnv", casts_), "cast02.cnv");
  const std::string identity = std::to_string(touched.st_dev) + "\t" + std::to_string(touched.st_ino) + "\t" +
                               std::to_string(touched.st_size) + "\t" +
                               std::to_string(touched.st_mtim.tv_sec * 1000000000LL + touched.st_mtim.tv_nsec);
  EXPECT_NE(ReadWholeFile(RecordFile()).find("\nlater\t" + identity + "\t"), std::string::npos)
      << ReadWholeFile(RecordFile());
  const ProcessResult resumed = RunToTheEnd("LagShiftCmd", Shift("*.cnv", casts_));
  EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
  EXPECT_TRUE(EachCast("# lagshift_in = ", 1)) << resumed.errors;
}

TEST_F(RecordCasesTest, ARecordWithoutHeaderDigestsIsStillRead) {
  // As written before in-place entries noted their output's header: the entry's last field
  // gone, the checksum made again. The finished cast is skipped by its identity.
  KillOncePutInPlace("LagShiftCmd", Shift("*.cnv", casts_), "cast01.cnv");
  std::string text = ReadWholeFile(RecordFile());
  const std::size_t entry = text.find("\nfile\t");
  ASSERT_NE(entry, std::string::npos) << text;
  const std::size_t end = text.find('\n', entry + 1);
  const std::size_t lastTab = text.rfind('\t', end);
  ASSERT_EQ(end - lastTab - 1, 16u) << "the entry ends with its header digest: " << text;
  text.erase(lastTab, end - lastTab);
  const std::size_t sum = text.rfind("sum\t");
  text = text.substr(0, sum) + "sum\t" + PathKey(text.substr(0, sum)) + "\n";
  WriteWholeFile(RecordFile(), text);
  const ProcessResult resumed = RunToTheEnd("LagShiftCmd", Shift("*.cnv", casts_));
  EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
  EXPECT_NE(resumed.errors.find("skipped (cast01.cnv)"), std::string::npos) << resumed.errors;
  EXPECT_TRUE(EachCast("# lagshift_in = ", 1)) << resumed.errors;
}

TEST_F(RecordCasesTest, ASecondRunnerOfTheSameBatchFileIsRefusedAndWritesNothing) {
  const std::string batch = WriteShiftBatch("shift.bat", setup_, casts_);
  StartedProgram first = HoldOncePutInPlace("BatchRunner", {batch}, "cast01.cnv");
  ASSERT_TRUE(WaitUntilStopped(first.pid));
  const batch::ResumePoint held = batch::ReadResumePoint(batch);
  const ProcessResult second = RunProgram("BatchRunner", {batch}, work_);
  const batch::ResumePoint after = batch::ReadResumePoint(batch);
  kill(first.pid, SIGCONT);
  const ProcessResult ended = FinishProgram(first);
  EXPECT_EQ(second.exit_code, 1);
  EXPECT_NE(second.errors.find("the batch file is in use by another run; nothing was run"), std::string::npos)
      << second.errors;
  EXPECT_EQ(after.line, held.line);
  EXPECT_EQ(after.file, held.file);
  EXPECT_EQ(ended.exit_code, 0) << ended.errors;
  EXPECT_EQ(batch::ReadResumePoint(batch).line, 0) << "the first run completed; nothing is left to resume";
  EXPECT_TRUE(EachCast("# lagshift_in = ", 1));
}

}  // namespace
}  // namespace castflow::test
