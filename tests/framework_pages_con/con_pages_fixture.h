// What the tests of the instrument-configuration pages share: a fresh settings home and
// working directory, the box and file dialog scripts, sample .con files, small .cnv
// files, program setup files of the test module, and running its sheet with steps that
// act on its pages once it is up. The configuration dialog is replaced by an edit the
// test gives (the dialog itself has its own tests); the .con file dialogs are the real
// ones, answered by the file dialog script.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/pages/module_prop_sheet.h"
#include "platform/rigsetup_ui/config_dialogs_ui.h"
#include "tests/framework_pages_con/con_test_module.h"
#include "tests/support_ui/sheet_fixture.h"

namespace castflow::test {

// The real .con file dialogs; the configuration dialog applies `edit` and answers `accept`.
class ScriptedConfigEdit : public InstrumentConfigDialogs {
 public:
  ScriptedConfigEdit();
  ~ScriptedConfigEdit() override;
  bool EditConfiguration(CCTD& ctd, const std::string& path) override;

  std::function<void(CCTD&)> edit;
  bool accept = true;
  bool realDialog = false;  // show the suite's configuration dialog instead
  int shown = 0;

 private:
  ConfigDialogs* previous_;
};

// A control of a template window (a dialog that a page opened) found from its window.
QWidget* ControlOfWindow(QWidget* window, int id);

class ConPagesTest : public SheetFixture {
 protected:
  ConPagesTest();
  ~ConPagesTest() override;

  std::string Path(const std::string& relative) const { return (home_.root() / relative).string(); }
  // A sample configuration of the instrument type at root()/relative.
  std::string WriteCon(const std::string& relative, int instrumentType = 2500);
  std::string WriteCnv(const std::string& relative);
  // A .psa of the test module; the path of the .con (or a directory), the inputs.
  std::string WriteSetup(const std::string& relative, const std::string& instrumentPath, const std::string& inputDir,
                         const std::vector<std::string>& inputs, const std::string& outputDir, int match = 0);

  // Runs the sheet; `steps` act on the pages once it is up and should close it.
  BOOL RunSheet(std::function<void()> steps, BOOL autoStart = FALSE);

  CModulePropSheet& Sheet() { return *file_->GetModuleSheet(); }
  CConTestFilePage& File() { return *file_; }

  ScriptedConfigEdit configEdit_;
  CConTestModule* module_ = nullptr;
  // The module's answer to CheckInstrumentConfig (TRUE when not set), and every reason
  // it was asked with, in order.
  std::function<BOOL(int)> answer_;
  std::vector<int> reasons_;

 private:
  CConTestFilePage* file_ = nullptr;
};

}  // namespace castflow::test
