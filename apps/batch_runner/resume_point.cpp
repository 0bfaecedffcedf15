#include "apps/batch_runner/resume_point.h"

#include <cstdio>

#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"

namespace castflow::batch {

// One section per batch file, named after its path (a hash: a path may hold characters a
// section name cannot, and section names match without regard to letter case), with the
// path itself stored inside so that the point is never taken for another file's.
std::string ResumePointSection(const std::string& batchPath) {
  unsigned long long hash = 1469598103934665603ull;
  for (unsigned char c : batchPath) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[32];
  std::snprintf(text, sizeof text, "Batch %016llx", hash);
  return text;
}

ResumePoint ReadResumePoint(const std::string& batchPath) {
  const std::string section = ResumePointSection(batchPath);
  ResumePoint point;
  if (ReadProfileString(section, "path", "run completed", kSuiteIniName) != batchPath) return point;
  point.line = ReadProfileInt(section, "line stopped", 0, kSuiteIniName);
  if (point.line < 0) point.line = 0;  // a damaged entry is nothing to resume
  if (point.line != 0) point.file = ReadProfileInt(section, "file stopped", 0, kSuiteIniName);
  return point;
}

void WriteResumePoint(const std::string& batchPath, int line, int file) {
  WriteProfileKeys(ResumePointSection(batchPath),
                   {{"path", batchPath}, {"line stopped", std::to_string(line)}, {"file stopped", std::to_string(file)}},
                   kSuiteIniName);
}

void WriteRunCompleted(const std::string& batchPath) { DeleteProfileSection(ResumePointSection(batchPath), kSuiteIniName); }

}  // namespace castflow::batch
