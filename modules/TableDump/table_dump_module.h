// The text output module object: served under the module's class id as "CTableDump", it
// owns the module's setup record, shows the module's sheet, and hands each input file to
// the text output engine.
#pragma once

#include "engines/TableDumpCore/table_dump.h"
#include "framework/pages/module_shell.h"
#include "modules/TableDump/table_dump_data_page.h"
#include "modules/TableDump/table_dump_file_page.h"
#include "modules/TableDump/table_dump_psu.h"

class CTableDump : public castflow::ModuleShell<CTableDumpPsu, STableDumpData, CTableDumpFilePage, CTableDumpDataPage> {
 public:
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
