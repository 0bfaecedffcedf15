/*
 * Writes small cast and setup files under the test's home directory and runs the test module's
 * sheet with steps that act on its pages. The constructor creates the module and installs a global
 * callback; when a sheet builds its pages, the callback stores their addresses for the fixture's
 * accessors. Setup files come from a separate module, so module_ changes only when a test loads or
 * edits it.
 */
#include "tests/framework_pages/pages_fixture.h"

#include <fstream>

#include "framework/core/module_names.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"

namespace castflow::test {

std::string CnvText(const std::vector<std::string>& variables, const std::string& engine) {
  std::string text = "* Castflow test cast\r\n";
  if (!engine.empty()) text += "* engine: " + engine + "\r\n";
  text += "# nquan = " + std::to_string(variables.size()) + "\r\n";
  text += "# nvalues = 2\r\n# units = specified\r\n";
  // Names are numbered from 0, so the default list gives "# name 0 = prDM: variable 0" and "# name
  // 1 = t090C: variable 1", matching nquan = 2.
  for (std::size_t i = 0; i < variables.size(); ++i)
    text += "# name " + std::to_string(i) + " = " + variables[i] + ": variable " + std::to_string(i) + "\r\n";
  text += "# interval = seconds: 0.0416667\r\n# start_time = Jan 01 2026 00:00:00\r\n";
  text += "# bad_flag = -9.990e-29\r\n# file_type = ascii\r\n*END*\r\n";
  text += "      1.000     10.000\r\n      2.000     10.500\r\n";
  return text;
}

PagesTest::PagesTest() {
  module_ = new CPagesTestModule;
  g_OnPagesBuilt = [this](CPagesTestFilePage& file, CPagesTestDataPage& data) {
    file_ = &file;
    data_ = &data;
  };
}

PagesTest::~PagesTest() {
  // The callback captures this fixture, so it is cleared before the fixture's memory goes away.
  g_OnPagesBuilt = nullptr;
  module_->ExternalRelease();
}

std::string PagesTest::WriteCnv(const std::string& relative, const std::vector<std::string>& variables,
                                const std::string& engine) {
  return home_.WriteFile(relative, CnvText(variables, engine)).string();
}

std::string PagesTest::WriteSetup(const std::string& relative, const std::string& inputDir,
                                  const std::vector<std::string>& inputs, const std::string& outputDir,
                                  int lastProcessed) {
  CPagesTestModule writer;
  writer.Setup().InputDir = inputDir;
  for (const std::string& name : inputs) writer.Setup().InputFileArray.Add(name);
  writer.Setup().OutputDir = outputDir;
  writer.Setup().LastProcessed = lastProcessed;
  const std::string path = Path(relative);
  // The parent may not exist yet, as with "setups/cast.psa"; a directory already there is no
  // error.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Not a fatal check, because ASSERT macros cannot be used in a function that returns a value.
  EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
  return path;
}

void PagesTest::WriteIniSetupPath(const std::string& path) {
  WritePrivateProfileString("Layer Mean", "program setup path", path.c_str(), kSuiteIniName);
}

std::string PagesTest::IniValue(const std::string& key) {
  // The default tells an absent key from one stored with an empty value.
  return ReadProfileString("Layer Mean", key, "<missing>", kSuiteIniName);
}

BOOL PagesTest::RunSheet(std::function<void()> steps, BOOL autoStart, BOOL minimized, BOOL batch) {
  // The steps are registered first because Run does not return until the sheet has closed.
  WhenSheetUp(std::move(steps));
  return module_->Run(autoStart, minimized, batch);
}

}  // namespace castflow::test
