// The loop editing module object: served under the module's class id as "CHeaveCut", it owns
// the module's setup record, shows the module's sheet, and hands each input file to the
// loop editing engine.
#pragma once

#include "engines/HeaveCutCore/heave_cut.h"
#include "framework/pages/module_shell.h"
#include "modules/HeaveCut/heave_cut_data_page.h"
#include "modules/HeaveCut/heave_cut_file_page.h"
#include "modules/HeaveCut/heave_cut_psu.h"

class CHeaveCut : public castflow::ModuleShell<CHeaveCutPsu, SHeaveCutData, CHeaveCutFilePage, CHeaveCutDataPage,
                                               castflow::SheetOptions::kWithoutDataSetupWarning> {
 public:
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
