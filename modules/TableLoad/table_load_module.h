// The text import module object: served under the module's class id as "CTableLoad", it
// owns the module's setup record, shows the module's sheet, and hands each text file to
// the text import engine.
#pragma once

#include "framework/core/module_object.h"
#include "modules/TableLoad/table_load_psu.h"

class CTableLoad : public CCastflow {
 public:
  CTableLoad();
  ~CTableLoad() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  // Text files: the extension "asc", letter case ignored.
  BOOL CheckInputFile(const char* name) override { return CheckInputExtension(name, "asc"); }
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CTableLoadPsu& Setup() { return static_cast<CTableLoadPsu&>(*m_pSetup); }
};
