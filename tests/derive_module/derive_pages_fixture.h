// What the tests of the derived-variables module share beyond the module pages fixture: a
// sample instrument configuration in the settings home, small generated casts, and a setup
// on it loaded into the module.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "modules/Derive/derive_data_page.h"
#include "modules/Derive/derive_file_page.h"
#include "modules/Derive/derive_module.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {

using DerivePages = ModulePagesTest<CDerive, CDeriveFilePage, CDeriveDataPage, &derive_module::PagesBuilt::Set>;

class DerivePagesTest : public DerivePages {
 protected:
  DerivePagesTest();

  // A cast of `scans` scans with these columns (short names), interval "seconds: 1".
  static CnvContent Cast(std::initializer_list<const char*> columns, int scans = 6,
                         const std::string& interval = "seconds: 1");
  // A .psa with the sample configuration, listing `inputs` of the home folder, loaded into
  // the module.
  void LoadSetup(const std::vector<std::string>& inputs, const std::function<void(CDerivePsu&)>& adjust = nullptr);

  std::string con_;
};

}  // namespace castflow::test
