#include "apps/batch_runner/resume_point.h"

#include <vector>

#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"

namespace castflow::batch {
namespace {

constexpr const char* kSection = "Batch";
constexpr const char* kRunCompleted = "run completed";

void Write(const std::string& path, int line, int file) {
  WritePrivateProfileString(kSection, "path", path.c_str(), kSuiteIniName);
  WritePrivateProfileString(kSection, "line stopped", std::to_string(line).c_str(), kSuiteIniName);
  WritePrivateProfileString(kSection, "file stopped", std::to_string(file).c_str(), kSuiteIniName);
}

}  // namespace

ResumePoint ReadResumePoint(const std::string& batchPath) {
  // Room for any path the file system allows, so that a long path is never cut and mistaken.
  std::vector<char> stored(batchPath.size() + 2);
  GetPrivateProfileString(kSection, "path", kRunCompleted, stored.data(), static_cast<DWORD>(stored.size()),
                          kSuiteIniName);
  ResumePoint point;
  if (batchPath != stored.data()) return point;
  point.line = static_cast<int>(GetPrivateProfileInt(kSection, "line stopped", 0, kSuiteIniName));
  if (point.line < 0) point.line = 0;  // a damaged entry is nothing to resume
  if (point.line != 0) point.file = static_cast<int>(GetPrivateProfileInt(kSection, "file stopped", 0, kSuiteIniName));
  return point;
}

void WriteResumePoint(const std::string& batchPath, int line, int file) { Write(batchPath, line, file); }

void WriteResumeFile(int file) {
  WritePrivateProfileString(kSection, "file stopped", std::to_string(file).c_str(), kSuiteIniName);
}

void WriteRunCompleted() { Write(kRunCompleted, 0, 0); }

}  // namespace castflow::batch
