// What the tests of the module's pages share: a fresh settings home and working folder,
// the box and file dialog scripts, small .cnv files and setups, and the module's sheet run
// with steps that act on its pages once it is up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modules/LayerMean/layer_mean_data_page.h"
#include "modules/LayerMean/layer_mean_file_page.h"
#include "modules/LayerMean/layer_mean_module.h"
#include "framework/pages/module_prop_sheet.h"
#include "tests/layermean_module/cnv_files.h"
#include "tests/support_ui/sheet_fixture.h"

namespace castflow::test {

class LayerMeanPagesTest : public SheetFixture {
 protected:
  LayerMeanPagesTest();
  ~LayerMeanPagesTest() override;

  std::string WriteCnv(const std::string& relative, const SmallCnv& cnv = ShortCast());
  // A .psa listing `inputs` of `inputDir`, its data setup changed by `adjust`; loaded into
  // the module as a launcher would when `load` is set.
  std::string WriteSetup(const std::string& relative, const std::string& inputDir,
                         const std::vector<std::string>& inputs, const std::string& outputDir,
                         const std::function<void(CLayerMeanPsu&)>& adjust = nullptr, bool load = true);

  // Runs the sheet; `steps` act on the pages once it is up and should close it (or let it
  // close itself). A sheet still up five seconds later fails the test.
  BOOL RunSheet(std::function<void()> steps, BOOL autoStart = FALSE);

  CModulePropSheet& Sheet() { return *file_->GetModuleSheet(); }
  CLayerMeanFilePage& File() { return *file_; }
  CLayerMeanDataPage& Data() { return *data_; }
  CLayerMeanPsu& Psu() { return module_->Setup(); }

  // The entries of a drop-down list of a page.
  static std::vector<std::string> Entries(const castflow::ui::DialogWindow& page, int id);
  // Chooses entry `text` of a drop-down list as the user does.
  static void Choose(castflow::ui::DialogWindow& page, int id, const std::string& text);
  // Leaves the Data Setup page for the File Setup page; false when the page refused.
  bool LeaveDataPage();

  CLayerMean* module_ = nullptr;

 private:
  CLayerMeanFilePage* file_ = nullptr;
  CLayerMeanDataPage* data_ = nullptr;
};

}  // namespace castflow::test
