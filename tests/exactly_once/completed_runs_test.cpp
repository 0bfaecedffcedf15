// The instant after a run finished its whole list and before whoever ran it took the run
// as complete: a launcher killed before it exits, a batch runner killed before its point
// moved behind the line. Set up on the record itself (timed kills cannot aim at it), then
// the real programs run.
#include "apps/batch_runner/resume_point.h"
#include "framework/core/run_record.h"
#include "framework/core/setup_fingerprint.h"
#include "modules/LagShift/lag_shift_module.h"
#include "tests/exactly_once/in_place_fixture.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

class CompletedRunsTest : public InPlaceFixture {
 protected:
  void SetUp() override {
    InPlaceFixture::SetUp();
    casts_ = home_.root() / "casts";
    WriteCasts(casts_, 3, 200.0);
    MakeReference(casts_, home_.root() / "reference");
    setup_ = WriteShiftSetup("shift.psa", casts_);
    const ProcessResult once = RunProgram("LagShiftCmd", ShiftArgs(setup_, casts_), work_);
    ASSERT_EQ(once.exit_code, 0) << once.errors;
  }

  // The record a run of the casts leaves when it finished them all and was killed then.
  void LeaveCompletedRecord() const {
    CLagShift module;
    ASSERT_TRUE(module.ReadPsaFile(setup_.c_str(), FALSE));
    const std::string fingerprint = SetupFingerprint(*module.m_pSetup, "");
    std::vector<ListedInput> list;
    for (const char* name : {"cast01.cnv", "cast02.cnv", "cast03.cnv"})
      list.push_back({RecordedPath((casts_ / name).string()), name});
    RunRecord run(setup_, casts_.string());
    std::string problem;
    ASSERT_TRUE(run.Load(&problem)) << problem;
    ASSERT_TRUE(run.Begin(list, fingerprint, {}, &problem)) << problem;
    for (const ListedInput& file : list) {
      RecordEntry entry;
      entry.fingerprint = fingerprint;
      entry.input = entry.output = file.input;
      entry.output_id = *IdentityOf(file.input);
      entry.in_place = true;
      ASSERT_TRUE(run.Note(entry, &problem)) << problem;
    }
    ASSERT_TRUE(run.Complete(list, true, &problem)) << problem;
    ASSERT_TRUE(RecordExists());
  }

  bool RecordExists() const { return fs::exists(RunRecord(setup_, casts_.string()).File()); }

  ::testing::AssertionResult EachShifted(int times) const {
    for (const char* name : {"cast01.cnv", "cast02.cnv", "cast03.cnv"})
      if (TimesShifted(casts_ / name) != times)
        return ::testing::AssertionFailure() << name << " was aligned " << TimesShifted(casts_ / name) << " times";
    return ::testing::AssertionSuccess();
  }

  fs::path casts_;
  std::string setup_;
};

TEST_F(CompletedRunsTest, ALauncherKilledAfterItsLastFileIsResumedBySkippingThem) {
  LeaveCompletedRecord();
  const ProcessResult resumed = RunProgram("LagShiftCmd", ShiftArgs(setup_, casts_), work_);
  EXPECT_EQ(resumed.exit_code, 0) << resumed.errors;
  EXPECT_NE(resumed.errors.find("3 Files Have Already Been Processed"), std::string::npos) << resumed.errors;
  EXPECT_TRUE(EachShiftedOnce(casts_, home_.root() / "reference"));
  EXPECT_FALSE(RecordExists()) << "the resumed run, complete, leaves no record";

  // Run again after that: a new run, which does every file.
  const ProcessResult again = RunProgram("LagShiftCmd", ShiftArgs(setup_, casts_), work_);
  EXPECT_EQ(again.exit_code, 0) << again.errors;
  EXPECT_TRUE(EachShifted(2));
}

TEST_F(CompletedRunsTest, ABatchRunnerKilledAroundTheEndOfALineNeitherRedoesNorLosesIt) {
  const std::string batch = WriteShiftBatch("shift.bat", setup_, casts_);

  // Killed before its point moved behind the line: the line is resumed and skips every file.
  LeaveCompletedRecord();
  ASSERT_TRUE(batch::WriteResumePoint(batch, 1, 4));
  ProcessResult run = RunProgram("BatchRunner", {batch}, work_);
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_TRUE(EachShiftedOnce(casts_, home_.root() / "reference")) << run.errors;
  EXPECT_FALSE(RecordExists());
  EXPECT_EQ(batch::ReadResumePoint(batch).line, 0) << "the batch run completed";

  // Killed after its point moved behind the line, before the line's record was cleared:
  // the resumed run does nothing more, and a later run of the batch file does the line
  // whole, as any new run does.
  LeaveCompletedRecord();
  ASSERT_TRUE(batch::WriteResumePoint(batch, 2, 1));
  run = RunProgram("BatchRunner", {batch}, work_);
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_TRUE(EachShifted(1)) << run.errors;
  run = RunProgram("BatchRunner", {batch}, work_);
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_TRUE(EachShifted(2)) << run.errors;
}

}  // namespace
}  // namespace castflow::test
