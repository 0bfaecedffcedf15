// What the tests of the module's pages share: a fresh settings home and working folder,
// the box and file dialog scripts, small .cnv files and setups, and the module's sheet run
// with steps that act on its pages once it is up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/pages/module_prop_sheet.h"
#include "modules/TableDump/table_dump_data_page.h"
#include "modules/TableDump/table_dump_file_page.h"
#include "modules/TableDump/table_dump_module.h"
#include "tests/support_ui/sheet_fixture.h"

namespace castflow::test {

class TableDumpPagesTest : public SheetFixture {
 protected:
  TableDumpPagesTest();
  ~TableDumpPagesTest() override;

  std::string WriteCnv(const std::string& relative, const std::vector<std::string>& columns = {"prDM", "t090C",
                                                                                                   "flag"});
  // A .psa listing `inputs` of `inputDir`, its data setup changed by `adjust`; loaded into
  // the module as a launcher would when `load` is set.
  std::string WriteSetup(const std::string& relative, const std::string& inputDir,
                         const std::vector<std::string>& inputs, const std::string& outputDir,
                         const std::function<void(CTableDumpPsu&)>& adjust = nullptr, bool load = true);

  // Runs the sheet; `steps` act on the pages once it is up and should close it (or let it
  // close itself). A sheet still up five seconds later fails the test.
  BOOL RunSheet(std::function<void()> steps, BOOL autoStart = FALSE);

  CModulePropSheet& Sheet() { return *file_->GetModuleSheet(); }
  CTableDumpFilePage& File() { return *file_; }
  CTableDumpDataPage& Data() { return *data_; }
  CTableDumpPsu& Psu() { return module_->Setup(); }

  // Chooses entry `text` of a drop-down list as the user does.
  static void Choose(castflow::ui::DialogWindow& page, int id, const std::string& text);
  // Leaves the Data Setup page for the File Setup page; false when the page refused.
  bool LeaveDataPage();

  CTableDump* module_ = nullptr;

 private:
  CTableDumpFilePage* file_ = nullptr;
  CTableDumpDataPage* data_ = nullptr;
};

}  // namespace castflow::test
