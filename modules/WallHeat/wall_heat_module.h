// The cell thermal correction module object: served under the module's class id as
// "CWallHeat", it owns the module's setup record, shows the module's sheet, and hands
// each input file to the thermal correction engine.
#pragma once

#include "engines/WallHeatCore/wall_heat.h"
#include "framework/pages/module_shell.h"
#include "modules/WallHeat/wall_heat_data_page.h"
#include "modules/WallHeat/wall_heat_file_page.h"
#include "modules/WallHeat/wall_heat_psu.h"

class CWallHeat : public castflow::ModuleShell<CWallHeat_Psu, SWallHeat_Data, CWallHeatFilePage, CWallHeatDataPage,
                                               castflow::SheetOptions::kWithoutDataSetupWarning> {
 public:
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
