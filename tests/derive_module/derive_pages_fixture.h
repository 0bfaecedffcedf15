// What the tests of the derived-variables module share: a settings home with a sample
// instrument configuration, small generated .cnv files, a setup loaded into the module,
// and the module's sheet run with steps that act on its pages once it is up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/pages/module_prop_sheet.h"
#include "modules/Derive/derive_data_page.h"
#include "modules/Derive/derive_file_page.h"
#include "modules/Derive/derive_module.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support_ui/sheet_fixture.h"

namespace castflow::test {

class DerivePagesTest : public SheetFixture {
 protected:
  DerivePagesTest();
  ~DerivePagesTest() override;

  // A cast of `scans` scans with these columns (short names), interval "seconds: 1".
  static CnvContent Cast(std::initializer_list<const char*> columns, int scans = 6,
                         const std::string& interval = "seconds: 1");
  std::string WriteCnv(const std::string& relative, const CnvContent& content);
  // A .psa with the sample configuration, listing `inputs` of the home folder, loaded into
  // the module.
  void LoadSetup(const std::vector<std::string>& inputs, const std::function<void(CDerivePsu&)>& adjust = nullptr);

  BOOL RunSheet(std::function<void()> steps, BOOL autoStart = FALSE);

  CModulePropSheet& Sheet() { return *file_->GetModuleSheet(); }
  CDeriveFilePage& File() { return *file_; }
  CDeriveDataPage& Data() { return *data_; }
  CDerivePsu& Psu() { return module_->Setup(); }

  CDerive* module_ = nullptr;
  std::string con_;

 private:
  CDeriveFilePage* file_ = nullptr;
  CDeriveDataPage* data_ = nullptr;
};

}  // namespace castflow::test
