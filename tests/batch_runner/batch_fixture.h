// What the batch runner tests share: a temporary settings home with the recording module
// registered, a working folder, the batch file, and the runner run as a real process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/launcher_process.h"
#include "tests/support/temp_home.h"

namespace castflow::test {

class BatchFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  // Registers the recording module for the class of module `moduleId` (9 or 6).
  void RegisterRecordingModule(int moduleId);
  // Writes the batch file "run.bat" in the working folder; returns its full path.
  std::string WriteBatch(const std::string& text);
  // Runs BatchRunner in the working folder.
  ProcessResult RunRunner(const std::vector<std::string>& args);
  // The recording module's calls since the last look (each "Name args"), then forgotten.
  std::vector<std::string> TakeCalls();
  // The stored point of `batch` (default: the batch file WriteBatch writes):
  // "path|line stopped|file stopped", "run completed|0|0" when there is none.
  std::string StoredResumePoint(const std::string& batch = "");
  // Removes the point of the batch file, so that its next run asks nothing.
  void ForgetResumePoint();
  bool WorkFileExists(const std::string& name) const;
  std::string WorkFile(const std::string& name) const;

  TempHome home_;
  std::filesystem::path work_;
};

}  // namespace castflow::test
