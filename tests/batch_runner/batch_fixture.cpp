/*
 * Prepares a temporary home with a working folder, starts the runner there as a process, and reads
 * back what the run left: recorded module calls, written files and the resume point. SetUp has to
 * run first, since the batch file, the runs and the work files are all placed through work_.
 * WriteBatch uses the same path each time, so a resume point stored for it lasts into the next run
 * until a test forgets it.
 */
#include "tests/batch_runner/batch_fixture.h"

#include <fstream>

#include "apps/batch_runner/resume_point.h"
#include "framework/module_classes/module_clsids.h"
#include "platform/com/class_registration.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"

namespace castflow::test {

namespace fs = std::filesystem;

void BatchFixture::SetUp() {
  work_ = home_.root() / "work";
  fs::create_directories(work_);
  RegisterRecordingModule(9);
}

void BatchFixture::RegisterRecordingModule(int moduleId) {
  ASSERT_EQ(RegisterClassServer(MODULE_CLSIDS[moduleId], "CRecordingModule", RECORDING_MODULE_FILE), S_OK);
}

std::string BatchFixture::WriteBatch(const std::string& text) { return home_.WriteFile("work/run.bat", text).string(); }

ProcessResult BatchFixture::RunRunner(const std::vector<std::string>& args) {
  return RunProgram("BatchRunner", args, work_);
}

std::vector<std::string> BatchFixture::TakeCalls() {
  const fs::path log = home_.settings() / "module_calls.txt";
  std::vector<std::string> calls;
  std::ifstream in(log);
  // With no log, the loop adds nothing and the remove below does no harm, so the result is empty.
  for (std::string line; std::getline(in, line);) calls.push_back(line);
  in.close();
  fs::remove(log);
  return calls;
}

std::string BatchFixture::StoredResumePoint(const std::string& batch) {
  const std::string section = batch::ResumePointSection(batch.empty() ? (work_ / "run.bat").string() : batch);
  // A section or key that is missing falls back to the values of a completed run.
  return ReadProfileString(section, "path", "run completed", kSuiteIniName) + "|" +
         ReadProfileString(section, "line stopped", "0", kSuiteIniName) + "|" +
         ReadProfileString(section, "file stopped", "0", kSuiteIniName);
}

void BatchFixture::ForgetResumePoint() { EXPECT_TRUE(batch::WriteRunCompleted((work_ / "run.bat").string())); }

bool BatchFixture::WorkFileExists(const std::string& name) const { return fs::exists(work_ / name); }

std::string BatchFixture::WorkFile(const std::string& name) const { return ReadWholeFile(work_ / name); }

}  // namespace castflow::test
