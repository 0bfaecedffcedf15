// The text import module object: served under the module's class id as "CTableLoad", it
// owns the module's setup record, shows the module's sheet, and hands each text file to
// the text import engine.
#pragma once

#include "engines/TableLoadCore/table_load.h"
#include "framework/pages/module_shell.h"
#include "modules/TableLoad/table_load_data_page.h"
#include "modules/TableLoad/table_load_file_page.h"
#include "modules/TableLoad/table_load_psu.h"

class CTableLoad : public castflow::ModuleShell<CTableLoadPsu, STableLoadData, CTableLoadFilePage, CTableLoadDataPage,
                                                castflow::SheetOptions::kWithDataSetupWarning, false> {
 public:
  // Text files: the extension "asc", letter case ignored.
  BOOL CheckInputFile(const char* name) override { return CheckInputExtension(name, "asc"); }
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
