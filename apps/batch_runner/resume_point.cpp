#include "apps/batch_runner/resume_point.h"

#include "platform/profile/private_profile.h"
#include "platform/settings/path_key.h"
#include "platform/settings/settings_directory.h"

namespace castflow::batch {

// One section per batch file, named after its path (a hash: a path may hold characters a
// section name cannot, and section names match without regard to letter case), with the
// path itself stored inside so that the point is never taken for another file's.
std::string ResumePointSection(const std::string& batchPath) { return "Batch " + PathKey(batchPath); }

ResumePoint ReadResumePoint(const std::string& batchPath) {
  const std::string section = ResumePointSection(batchPath);
  ResumePoint point;
  if (ReadProfileString(section, "path", "run completed", kSuiteIniName) != batchPath) return point;
  point.line = ReadProfileInt(section, "line stopped", 0, kSuiteIniName);
  if (point.line < 0) point.line = 0;  // a damaged entry is nothing to resume
  if (point.line != 0) point.file = ReadProfileInt(section, "file stopped", 0, kSuiteIniName);
  return point;
}

bool WriteResumePoint(const std::string& batchPath, int line, int file) {
  return WriteProfileKeys(
      ResumePointSection(batchPath),
      {{"path", batchPath}, {"line stopped", std::to_string(line)}, {"file stopped", std::to_string(file)}},
      kSuiteIniName);
}

bool WriteRunCompleted(const std::string& batchPath) {
  return DeleteProfileSection(ResumePointSection(batchPath), kSuiteIniName);
}

}  // namespace castflow::batch
