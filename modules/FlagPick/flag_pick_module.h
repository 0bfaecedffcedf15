// The scan marking module object: served under the module's class id as "CFlagPick", it
// owns the module's setup record, shows the module's sheet, and hands each scan mark file
// to the scan marking engine.
#pragma once

#include "engines/FlagPickCore/flag_pick.h"
#include "framework/pages/module_shell.h"
#include "modules/FlagPick/flag_pick_data_page.h"
#include "modules/FlagPick/flag_pick_file_page.h"
#include "modules/FlagPick/flag_pick_psu.h"

class CFlagPick : public castflow::ModuleShell<CFlagPickPsu, SFlagPickData, CFlagPickFilePage, CFlagPickDataPage,
                                               castflow::SheetOptions::kWithoutDataSetupWarning, false> {
 public:
  // Scan mark files: the extension "mrk", letter case ignored.
  BOOL CheckInputFile(const char* name) override { return CheckInputExtension(name, "mrk"); }
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
