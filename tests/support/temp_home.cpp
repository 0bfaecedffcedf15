/*
 * Gives a test its own scratch folder with a settings folder inside, published through
 * CASTFLOW_HOME, and reads and writes whole files as raw bytes. The variable is shared by the
 * whole process, so objects that overlap must be destroyed in the reverse order of their creation
 * to restore it.
 */
#include "tests/support/temp_home.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace castflow::test {

TempHome::TempHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "castflow-test-XXXXXX").string();
  // mkdtemp overwrites the six X in place, so pattern holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
  root_ = pattern;
  settings_ = root_ / "home";
  std::filesystem::create_directories(settings_);
  if (const char* old = std::getenv("CASTFLOW_HOME")) {
    previous_home_ = old;
    // Kept apart from the value, since a variable set to an empty text differs from an unset one.
    had_previous_home_ = true;
  }
  setenv("CASTFLOW_HOME", settings_.c_str(), 1);
}

TempHome::~TempHome() {
  if (had_previous_home_) {
    setenv("CASTFLOW_HOME", previous_home_.c_str(), 1);
  } else {
    unsetenv("CASTFLOW_HOME");
  }
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root_, ec);
}

std::filesystem::path TempHome::WriteFile(const std::string& relative, const std::string& content) const {
  std::filesystem::path path = root_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return path;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty text.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& content) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()), content.size());
}

}  // namespace castflow::test
