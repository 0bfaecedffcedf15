// What the tests of the module's pages share: a fresh settings home and working folder,
// the box and file dialog scripts, small bottle files, a configuration and setups, and
// the module's sheet run with steps that act on its pages once it is up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/pages/module_prop_sheet.h"
#include "modules/BottleTally/bottle_tally_data_page.h"
#include "modules/BottleTally/bottle_tally_file_page.h"
#include "modules/BottleTally/bottle_tally_module.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support_ui/sheet_fixture.h"

namespace castflow::test {

// A bottle file of these columns (short names), two bottles of two scans.
CnvContent BottleFile(const std::vector<std::string>& names);
// Pressure, temperature, conductivity, salinity, bottles fired and flag.
std::vector<std::string> UsualColumns();

class BottleTallyPagesTest : public SheetFixture {
 protected:
  BottleTallyPagesTest();
  ~BottleTallyPagesTest() override;

  std::string WriteRos(const std::string& relative, const std::vector<std::string>& names = UsualColumns());
  // A .psa with the sample configuration, listing `inputs` of `inputDir`, its data setup
  // changed by `adjust`; loaded into the module as a launcher would.
  std::string WriteSetup(const std::string& relative, const std::string& inputDir,
                         const std::vector<std::string>& inputs,
                         const std::function<void(CBottleTallyPsu&)>& adjust = nullptr);

  // Runs the sheet; `steps` act on the pages once it is up and should close it.
  BOOL RunSheet(std::function<void()> steps, BOOL autoStart = FALSE);

  CModulePropSheet& Sheet() { return *file_->GetModuleSheet(); }
  CBottleTallyFilePage& File() { return *file_; }
  CBottleTallyDataPage& Data() { return *data_; }
  CBottleTallyPsu& Psu() { return module_->Setup(); }

  CBottleTally* module_ = nullptr;
  std::string con_;

 private:
  CBottleTallyFilePage* file_ = nullptr;
  CBottleTallyDataPage* data_ = nullptr;
};

}  // namespace castflow::test
