// The fixture of the tests of one module's pages: the module object, its pages reached
// through the module's pages-built hook, input files and program setups written (the setups
// loaded as a launcher would), and the module's sheet run with steps that act on its pages
// once it is up.
#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/pages/file_prop_page.h"
#include "framework/pages/module_prop_sheet.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/support_ui/sheet_fixture.h"

namespace castflow::test {

// TModule: the module object (with Setup()); SetHook installs the module's pages-built
// hook (nullptr removes it).
template <class TModule, class TFilePage, class TDataPage,
          void (*SetHook)(std::function<void(TFilePage&, TDataPage&)>)>
class ModulePagesTest : public SheetFixture {
 protected:
  using Psu = std::remove_reference_t<decltype(std::declval<TModule&>().Setup())>;

  ModulePagesTest() {
    module_ = new TModule;
    SetHook([this](TFilePage& file, TDataPage& data) {
      file_ = &file;
      data_ = &data;
    });
  }
  ~ModulePagesTest() override {
    SetHook(nullptr);
    module_->ExternalRelease();
  }

  // A .cnv file of `text` in the settings home; its full path.
  std::string WriteCnv(const std::string& relative, const std::string& text) {
    return home_.WriteFile(relative, text).string();
  }

  // A .cnv file whose columns have these short names, two scans of 1.0: for checks that
  // look only at which variables a header names. Its full path.
  std::string WriteCast(const std::string& relative, const std::vector<std::string>& names) {
    return WriteCnv(relative, CnvText(NamedColumns(names)));
  }

  // A .psa listing `inputs` of `inputDir`, its data setup changed by `adjust`; loaded into
  // the module as a launcher would when `load` is set.
  std::string WriteSetup(const std::string& relative, const std::string& inputDir,
                         const std::vector<std::string>& inputs, const std::string& outputDir,
                         const std::function<void(Psu&)>& adjust = nullptr, bool load = true) {
    TModule writer;
    writer.Setup().InputDir = inputDir;
    for (const std::string& name : inputs) writer.Setup().InputFileArray.Add(name);
    writer.Setup().OutputDir = outputDir;
    if (adjust) adjust(writer.Setup());
    const std::filesystem::path path = home_.root() / relative;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
    if (load) {
      EXPECT_EQ(module_->LoadProgramSetup(path.c_str(), TRUE), 1);
    }
    return path.string();
  }

  // Runs the sheet; `steps` act on the pages once it is up and should close it (or let it
  // close itself). A sheet still up five seconds later fails the test.
  BOOL RunSheet(std::function<void()> steps, BOOL autoStart = FALSE) {
    WhenSheetUp(std::move(steps));
    return module_->Run(autoStart, FALSE, FALSE);
  }

  // Runs the sheet, starts processing from it and closes it once processing is complete.
  void RunToTheEnd() {
    RunSheet([&] {
      Sheet().ClickButton(IDC_START_PROCESS);
      EXPECT_TRUE(ProcessEventsUntil([&] { return File().GetDlgItemText(IDC_STATUS) == "Processing complete"; }))
          << File().GetDlgItemText(IDC_STATUS);
      ASSERT_TRUE(ProcessEventsUntil([&] { return !module_->IsProcessing() && !File().IsBusy(); }));
      Sheet().PressButton(IDCANCEL);
    });
  }

  // Starts processing from the sheet with no output variable chosen: the "Nothing To Do"
  // box says `notice`, the output variable choice opens (it is closed at once), the Data
  // Setup page is active and nothing runs. Whether the choice opened.
  bool StartOpensTheVariableChoice(const std::string& notice) {
    bool dialogOpened = false;
    RunSheet([&] {
      boxes_.Expect("Nothing To Do", notice);
      WhenModal([&](QWidget* dialog) {
        dialogOpened = dialog->windowTitle() == "Select Output Variables";
        dialog->close();
      });
      Sheet().ClickButton(IDC_START_PROCESS);
      EXPECT_TRUE(ProcessEventsUntil([&] { return dialogOpened; }));
      EXPECT_EQ(Sheet().GetActivePage(), &Data());
      EXPECT_FALSE(module_->IsProcessing());
      Sheet().PressButton(IDCANCEL);
    });
    return dialogOpened;
  }

  // Leaves the Data Setup page for the File Setup page; false when the page refused.
  bool LeaveDataPage() { return Sheet().SetActivePage(0) != FALSE; }

  CModulePropSheet& Sheet() { return *file_->GetModuleSheet(); }
  TFilePage& File() { return *file_; }
  TDataPage& Data() { return *data_; }
  Psu& ModuleSetup() { return module_->Setup(); }

  TModule* module_ = nullptr;

 private:
  TFilePage* file_ = nullptr;
  TDataPage* data_ = nullptr;
};

}  // namespace castflow::test
