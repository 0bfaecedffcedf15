// The text output module object: served under the module's class id as "CTableDump", it
// owns the module's setup record, shows the module's sheet, and hands each input file to
// the text output engine.
#pragma once

#include "framework/core/module_object.h"
#include "modules/TableDump/table_dump_psu.h"

class CTableDump : public CCastflow {
 public:
  CTableDump();
  ~CTableDump() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CTableDumpPsu& Setup() { return static_cast<CTableDumpPsu&>(*m_pSetup); }
};
