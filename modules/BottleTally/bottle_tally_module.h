// The bottle summary module object: served under the module's class id as "CBottleTally",
// it owns the module's setup record, shows the module's sheet, and hands each bottle file
// (.ros) to the bottle summary engine, which writes a .btl.
#pragma once

#include "engines/BottleTallyCore/bottle_tally.h"
#include "framework/pages/module_shell.h"
#include "modules/BottleTally/bottle_tally_data_page.h"
#include "modules/BottleTally/bottle_tally_file_page.h"
#include "modules/BottleTally/bottle_tally_psu.h"

class CBottleTally
    : public castflow::ModuleShell<CBottleTallyPsu, SBottleTallyData, CBottleTallyFilePage, CBottleTallyDataPage> {
 public:
  // Bottle files only: the extension "ros".
  BOOL CheckInputFile(const char* name) override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
