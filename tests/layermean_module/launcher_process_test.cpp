// The module's launcher as a real process without a display: options in, files out,
// errors on standard error, and the program setup remembered in the suite .ini file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "modules/LayerMean/layer_mean_module.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"
#include "tools/sample_cast/sample_cast.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

struct ProcessResult {
  int exit_code = -1;     // -1: did not end by itself
  std::string errors;     // standard error, without the toolkit's own notices
};

// Notices of the window toolkit on a machine without a display ("QStandardPaths: ...",
// "qt.qpa.fonts: ...", the offscreen platform's size hints); not the program's output.
bool IsToolkitNotice(const std::string& line) {
  if (line.rfind("qt.", 0) == 0 || line.rfind("This plugin does not support", 0) == 0) return true;
  const std::size_t colon = line.find(':');
  return line.size() > 2 && line[0] == 'Q' && std::isupper(static_cast<unsigned char>(line[1])) &&
         colon != std::string::npos && line.find(' ') > colon;
}

// Runs `program` from the build with `args` (each one argument, as a shell would pass a
// quoted value) without a display, in `workDir`; ends it after a minute.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& workDir) {
  const std::string path = std::string(std::getenv("CASTFLOW_BIN")) + "/" + program;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    dup2(pipeFds[1], STDERR_FILENO);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    if (chdir(workDir.c_str()) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  std::string raw;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd fd{pipeFds[0], POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[512];
    const ssize_t n = read(pipeFds[0], chunk, sizeof chunk);
    if (n <= 0) break;
    raw.append(chunk, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  if (timedOut) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);

  ProcessResult result;
  result.exit_code = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(raw);
  std::string line;
  while (std::getline(lines, line))
    if (!IsToolkitNotice(line)) result.errors += line + "\n";
  return result;
}

class LayerMeanLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    in_ = home_.root() / "leg 1";  // blanks in a path reach the module as one value
    out_ = home_.root() / "averaged";
    work_ = home_.root() / "work";
    for (const fs::path& dir : {in_, out_, work_}) fs::create_directories(dir);
    for (int station = 1; station <= 3; ++station) {
      sample::CastOptions options;
      options.station = station;
      options.max_pressure = 40.0;
      std::string error;
      ASSERT_TRUE(sample::WriteSampleCast((in_ / ("cast0" + std::to_string(station) + ".cnv")).string(), options, &error))
          << error;
    }
  }

  // A program setup of the module with 2 dbar bins and the name append "_set", writing into `outputDir`.
  std::string WriteSetup(const std::string& name, const fs::path& outputDir) {
    CLayerMean writer;
    writer.Setup().BinSize = 2.0;
    writer.Setup().NameAppend = "_set";
    writer.Setup().OutputDir = outputDir.string();
    const std::string path = (home_.root() / name).string();
    EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
    return path;
  }

  std::vector<std::string> OutputNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string BinSizeOf(const fs::path& file) {
    const std::string text = ReadWholeFile(file);
    const std::size_t at = text.find("# layermean_binsize = ");
    return at == std::string::npos ? "<missing>" : text.substr(at + 22, text.find('\r', at) - at - 22);
  }

  TempHome home_;
  fs::path in_, out_, work_;
};

TEST_F(LayerMeanLauncherTest, OptionsProcessEveryFileAndTheLauncherExits) {
  const std::string setup = WriteSetup("bins.psa", home_.root());
  const ProcessResult run = RunProgram(
      "LayerMeanCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out_.string() + "/", "/A_avg", "/S"}, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "") << "no box was shown";
  EXPECT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01_avg.cnv", "cast02_avg.cnv", "cast03_avg.cnv"}));
  for (const std::string& name : OutputNames(out_)) EXPECT_EQ(BinSizeOf(out_ / name), "2") << name;
  EXPECT_TRUE(OutputNames(home_.root()) == (std::vector<std::string>{"averaged", "bins.psa", "home", "leg 1", "work"}))
      << "nothing written beside the setup";
}

TEST_F(LayerMeanLauncherTest, WrongOptionsShowTheModulesTextAndRunNothing) {
  const std::string setup = WriteSetup("bins.psa", out_);
  home_.WriteFile("notes/cast.txt", "not a converted file");
  const std::string none = (in_ / "*.hex").string();
  const std::string missingDir = (home_.root() / "no such folder").string();
  const std::string head = "Must terminate the Layer Mean program.";
  struct Case {
    std::vector<std::string> args;
    std::string expected;  // the last box, "caption: text"
  } cases[] = {
      {{"/P" + (home_.root() / "missing.psa").string(), "/S"}, "Command Line Error, '/P' Option: " + head + "\n"},
      {{"/P" + setup, "/I" + none, "/S"}, "Command Line Error, '/I' Option: " + head + "\nNo input files were found using " + none + ".\n"},
      {{"/P" + setup, "/I" + (home_.root() / "notes" / "*.txt").string(), "/S"},
       "Command Line Error, '/I' Option: " + head + "\nInput files must use a '.cnv' extension.\n"},
      {{"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + missingDir, "/S"},
       "Command Line Error, '/O' Option: " + head + "\n" + missingDir + " is not a directory.\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult run = RunProgram("LayerMeanCmd", c.args, work_);
    EXPECT_EQ(run.exit_code, 0) << c.args[0];
    ASSERT_GE(run.errors.size(), c.expected.size()) << run.errors;
    EXPECT_EQ(run.errors.substr(run.errors.size() - c.expected.size()), c.expected) << run.errors;
    EXPECT_TRUE(OutputNames(out_).empty()) << "no run after " << c.expected;
  }
}

TEST_F(LayerMeanLauncherTest, WithoutSetupOptionTheIniProgramSetupPathIsUsed) {
  // No entry yet: the module says why it cannot go on, and nothing runs.
  const std::vector<std::string> args = {"/I" + (in_ / "cast02.cnv").string(), "/S"};
  ProcessResult run = RunProgram("LayerMeanCmd", args, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors,
            "Program Setup File Error: Must terminate the Layer Mean program.\nCannot determine the PSA file because the "
            "INI file is missing.\n");
  EXPECT_TRUE(OutputNames(out_).empty());

  const std::string setup = WriteSetup("remembered.psa", out_);
  ASSERT_TRUE(WritePrivateProfileString("Layer Mean", "program setup path", setup.c_str(), kSuiteIniName));
  run = RunProgram("LayerMeanCmd", args, work_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(OutputNames(out_), (std::vector<std::string>{"cast02_set.cnv"}));
  EXPECT_EQ(BinSizeOf(out_ / "cast02_set.cnv"), "2");
}

}  // namespace
}  // namespace castflow::test
