// What the tests of the module's pages share beyond the module pages fixture: small bottle
// files, a sample instrument configuration in the settings home, and setups on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "modules/BottleTally/bottle_tally_data_page.h"
#include "modules/BottleTally/bottle_tally_file_page.h"
#include "modules/BottleTally/bottle_tally_module.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {

// A bottle file of these columns (short names), two bottles of two scans.
CnvContent BottleFile(const std::vector<std::string>& names);
// Pressure, temperature, conductivity, salinity, bottles fired and flag.
std::vector<std::string> UsualColumns();

using BottleTallyPages = ModulePagesTest<CBottleTally, CBottleTallyFilePage, CBottleTallyDataPage,
                                         &bottletally_module::PagesBuilt::Set>;

class BottleTallyPagesTest : public BottleTallyPages {
 protected:
  BottleTallyPagesTest();

  std::string WriteRos(const std::string& relative, const std::vector<std::string>& names = UsualColumns());
  // A .psa with the sample configuration, listing `inputs` of `inputDir` and writing there,
  // its data setup changed by `adjust`; loaded into the module as a launcher would.
  std::string WriteSetup(const std::string& relative, const std::string& inputDir,
                         const std::vector<std::string>& inputs,
                         const std::function<void(CBottleTallyPsu&)>& adjust = nullptr);

  std::string con_;
};

}  // namespace castflow::test
