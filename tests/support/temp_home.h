// A fresh settings directory and scratch folder for one test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace castflow::test {

// Creates a unique temporary directory, points CASTFLOW_HOME at its "home" subfolder
// for the lifetime of the object, and removes everything afterwards.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& root() const { return root_; }        // scratch space for files
  const std::filesystem::path& settings() const { return settings_; }  // CASTFLOW_HOME
  // Writes `content` to root()/relative (creating folders) and returns the full path.
  std::filesystem::path WriteFile(const std::string& relative, const std::string& content) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path settings_;
  std::string previous_home_;
  bool had_previous_home_ = false;
};

// The whole content of a file, bytes as they are.
std::string ReadWholeFile(const std::filesystem::path& path);
// Writes `content` to `path` as it is, replacing the file.
void WriteWholeFile(const std::filesystem::path& path, const std::string& content);
void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& content);

}  // namespace castflow::test
