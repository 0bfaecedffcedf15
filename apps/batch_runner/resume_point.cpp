#include "apps/batch_runner/resume_point.h"

#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/files/file_replacer.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/path_key.h"
#include "platform/settings/settings_directory.h"

namespace castflow::batch {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPointHead = "castflow batch point 1";
// Set in the .ini when the point was also kept beside the batch file: that copy is then
// the one that counts, and its absence means the run was completed, or the point removed,
// from wherever the batch file was run.
constexpr const char* kKeptBeside = "kept beside";

std::optional<ResumePoint> ReadBeside(const std::string& batchPath) {
  std::ifstream in(ResumePointBeside(batchPath), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  std::istringstream lines(text.str());
  std::string head, path;
  ResumePoint point;
  if (!std::getline(lines, head) || head != kPointHead || !std::getline(lines, path) || path != "path\t" + batchPath)
    return std::nullopt;  // another spelling of the path, or no point of this suite
  std::string key;
  if (!(lines >> key >> point.line) || key != "line" || !(lines >> key >> point.file) || key != "file" ||
      point.line < 0)
    return std::nullopt;
  if (point.line == 0) point.file = 0;
  return point;
}

}  // namespace

// One section per batch file, named after its path (a hash: a path may hold characters a
// section name cannot, and section names match without regard to letter case), with the
// path itself stored inside so that the point is never taken for another file's.
std::string ResumePointSection(const std::string& batchPath) { return "Batch " + PathKey(batchPath); }

fs::path ResumePointBeside(const std::string& batchPath) {
  const fs::path batch(batchPath);
  return batch.parent_path() / (".castflow-point." + batch.filename().string());
}

ResumePoint ReadResumePoint(const std::string& batchPath) {
  if (const std::optional<ResumePoint> beside = ReadBeside(batchPath)) return *beside;
  const std::string section = ResumePointSection(batchPath);
  ResumePoint point;
  if (ReadProfileString(section, "path", "run completed", kSuiteIniName) != batchPath) return point;
  if (ReadProfileString(section, kKeptBeside, "0", kSuiteIniName) == "1") return point;
  point.line = ReadProfileInt(section, "line stopped", 0, kSuiteIniName);
  if (point.line < 0) point.line = 0;  // a damaged entry is nothing to resume
  if (point.line != 0) point.file = ReadProfileInt(section, "file stopped", 0, kSuiteIniName);
  return point;
}

bool WriteResumePoint(const std::string& batchPath, int line, int file) {
  auto writeIni = [&](bool keptBeside) {
    return WriteProfileKeys(ResumePointSection(batchPath),
                            {{"path", batchPath},
                             {"line stopped", std::to_string(line)},
                             {"file stopped", std::to_string(file)},
                             {kKeptBeside, keptBeside ? "1" : "0"}},
                            kSuiteIniName);
  };
  // Beside the batch file, the point is found by whoever runs it again, with whatever
  // settings folder (a scheduler and a shell, another user, a service with no HOME). That
  // copy counts, so it is written last: the point moves at one instant, and what a run
  // does right after it (clearing the record of a finished line) follows at once.
  const bool ini = writeIni(true);
  const std::string text = std::string(kPointHead) + "\npath\t" + batchPath + "\nline\t" + std::to_string(line) +
                           "\nfile\t" + std::to_string(file) + "\n";
  if (ReplaceFileContents(ResumePointBeside(batchPath), text)) return true;
  // No copy beside it (a folder that cannot be written): the .ini's counts alone.
  return writeIni(false) && ini;
}

bool WriteRunCompleted(const std::string& batchPath) {
  const bool ini = DeleteProfileSection(ResumePointSection(batchPath), kSuiteIniName);
  const fs::path beside = ResumePointBeside(batchPath);
  if (::unlink(beside.c_str()) == 0) {
    SyncParentDirectory(beside);
    return true;  // the .ini's point, if it stayed, says that the copy beside it counts
  }
  // No copy beside it: the .ini's point alone counted.
  return errno == ENOENT && (ini || ReadResumePoint(batchPath).line == 0);
}

}  // namespace castflow::batch
