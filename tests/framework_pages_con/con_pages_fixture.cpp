/*
 * Builds the surroundings of the page tests: sample files on disk, a module, and a hook that
 * reaches the pages while the sheet runs. The module's Run calls the hook with its File Setup
 * page; the fixture keeps a pointer to it and routes the page's configuration question through
 * reasons_ and answer_. RunSheet then lets the test's steps work on that page.
 */
#include "tests/framework_pages_con/con_pages_fixture.h"

#include <filesystem>

#include <QWidget>

#include "platform/profile/private_profile.h"
#include "platform/rigsetup/con_samples.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {

// Qt searches nested children too. Those without the id property are skipped before their id is
// read; the first match is returned, or null if there is none.
QWidget* ControlOfWindow(QWidget* window, int id) {
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (child->property("castflow_control_id").isValid() && castflow::ui::DialogWindow::ControlIdOf(child) == id) {
      return child;
    }
  }
  return nullptr;
}

// Installs itself and remembers the dialogs it replaces, which the destructor puts back.
ScriptedConfigEdit::ScriptedConfigEdit() { previous_ = SetConfigDialogs(this); }

ScriptedConfigEdit::~ScriptedConfigEdit() { SetConfigDialogs(previous_); }

// The edit is applied to ctd even when accept is false, so a test can check that a cancelled
// change is dropped. With realDialog set, edit and accept are not used.
bool ScriptedConfigEdit::EditConfiguration(CCTD& ctd, const std::string& path) {
  ++shown;
  if (realDialog) return InstrumentConfigDialogs::EditConfiguration(ctd, path);
  if (edit) edit(ctd);
  return accept;
}

namespace {

// The header's counts have to match the rest: two quantities for the two name lines, two values
// for the two data rows.
std::string CnvText() {
  return "* Castflow test cast\r\n# nquan = 2\r\n# nvalues = 2\r\n# units = specified\r\n"
         "# name 0 = prDM: Pressure, Digiquartz [db]\r\n# name 1 = t090C: Temperature [ITS-90, deg C]\r\n"
         "# interval = seconds: 0.0416667\r\n# start_time = Jan 01 2026 00:00:00\r\n"
         "# bad_flag = -9.990e-29\r\n# file_type = ascii\r\n*END*\r\n"
         "      1.000     10.000\r\n      2.000     10.500\r\n";
}

}  // namespace

ConPagesTest::ConPagesTest() {
  module_ = new CConTestModule;
  g_OnConPagesBuilt = [this](CConTestFilePage& file) {
    // The page is a local of Run, so this pointer, and with it File() and Sheet(), is valid only
    // while the sheet runs.
    file_ = &file;
    file.m_Answer = [this](int reason) {
      // Recorded before answering, so refused questions are listed too.
      reasons_.push_back(reason);
      return answer_ ? answer_(reason) : TRUE;
    };
  };
}

ConPagesTest::~ConPagesTest() {
  // The hook captures this fixture and must not outlive it.
  g_OnConPagesBuilt = nullptr;
  module_->ExternalRelease();
}

std::string ConPagesTest::WriteCon(const std::string& relative, int instrumentType) {
  const std::string path = Path(relative);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::string error;
  EXPECT_TRUE(WriteSampleConFile(path, instrumentType, &error)) << error;
  return path;
}

std::string ConPagesTest::WriteCnv(const std::string& relative) { return home_.WriteFile(relative, CnvText()).string(); }

std::string ConPagesTest::WriteSetup(const std::string& relative, const std::string& instrumentPath,
                                     const std::string& inputDir, const std::vector<std::string>& inputs,
                                     const std::string& outputDir, int match) {
  // A separate module writes the file, so module_ knows nothing of the setup until the test loads
  // it.
  CConTestModule writer;
  writer.Setup().InstrumentPath = instrumentPath;
  writer.Setup().InstrumentMatch = match;
  writer.Setup().InputDir = inputDir;
  for (const std::string& name : inputs) writer.Setup().InputFileArray.Add(name);
  writer.Setup().OutputDir = outputDir;
  const std::string path = Path(relative);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
  return path;
}

BOOL ConPagesTest::RunSheet(std::function<void()> steps, BOOL autoStart) {
  // Registered first, because Run returns only after the sheet has closed.
  WhenSheetUp(std::move(steps));
  return module_->Run(autoStart, FALSE, FALSE);
}

}  // namespace castflow::test
