// The buoyancy module object: served under the module's class id as "CBuoyancy", it owns
// the module's setup record, shows the module's sheet, and hands each input file to the
// buoyancy engine.
#pragma once

#include "engines/StabilityCore/buoyancy.h"
#include "framework/pages/module_shell.h"
#include "modules/Buoyancy/buoyancy_data_page.h"
#include "modules/Buoyancy/buoyancy_file_page.h"
#include "modules/Buoyancy/buoyancy_psu.h"

class CBuoyancy : public castflow::ModuleShell<CBuoyancyPsu, SBuoyancyData, CBuoyancyFilePage, CBuoyancyDataPage,
                                               castflow::SheetOptions::kWithoutDataSetupWarning> {
 public:
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
