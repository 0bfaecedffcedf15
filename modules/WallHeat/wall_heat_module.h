// The cell thermal correction module object: served under the module's class id as
// "CWallHeat", it owns the module's setup record, shows the module's sheet, and hands
// each input file to the thermal correction engine.
#pragma once

#include "framework/core/module_object.h"
#include "modules/WallHeat/wall_heat_psu.h"

class CWallHeat : public CCastflow {
 public:
  CWallHeat();
  ~CWallHeat() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CWallHeat_Psu& Setup() { return static_cast<CWallHeat_Psu&>(*m_pSetup); }
};
