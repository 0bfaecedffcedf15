// What the page tests share: a fresh settings home and working directory, the box and
// file dialog scripts, the test module, small .cnv files, and running the module's sheet
// with steps that act on its pages once it is up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/pages/module_prop_sheet.h"
#include "tests/framework_pages/test_module/pages_test_module.h"
#include "tests/support_ui/sheet_fixture.h"

namespace castflow::test {

// A .cnv file with these variables (short names) and, when given, an engine line.
std::string CnvText(const std::vector<std::string>& variables = {"prDM", "t090C"}, const std::string& engine = "");

// The names of a list, for comparisons.
inline std::vector<std::string> Names(const CExStringArray& list) { return {list.begin(), list.end()}; }

class PagesTest : public SheetFixture {
 protected:
  PagesTest();
  ~PagesTest() override;

  // Writes root()/relative as a .cnv file and returns its full path.
  std::string WriteCnv(const std::string& relative, const std::vector<std::string>& variables = {"prDM", "t090C"},
                       const std::string& engine = "");
  std::string Path(const std::string& relative) const { return (home_.root() / relative).string(); }
  // Writes a valid .psa for the test module and returns its path.
  std::string WriteSetup(const std::string& relative, const std::string& inputDir,
                         const std::vector<std::string>& inputs, const std::string& outputDir, int lastProcessed = 0);
  void WriteIniSetupPath(const std::string& path);
  std::string IniValue(const std::string& key);

  // Runs the sheet; `steps` act on the pages once the sheet is up and should close it
  // (or let it close itself). A sheet still up five seconds later fails the test.
  BOOL RunSheet(std::function<void()> steps, BOOL autoStart = FALSE, BOOL minimized = FALSE, BOOL batch = FALSE);

  CModulePropSheet& Sheet() { return *file_->GetModuleSheet(); }
  CPagesTestFilePage& File() { return *file_; }
  CPagesTestDataPage& Data() { return *data_; }

  CPagesTestModule* module_ = nullptr;

 private:
  CPagesTestFilePage* file_ = nullptr;
  CPagesTestDataPage* data_ = nullptr;
};

}  // namespace castflow::test
