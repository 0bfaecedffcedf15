// The buoyancy module object: served under the module's class id as "CBuoyancy", it owns
// the module's setup record, shows the module's sheet, and hands each input file to the
// buoyancy engine.
#pragma once

#include "framework/core/module_object.h"
#include "modules/Buoyancy/buoyancy_psu.h"

class CBuoyancy : public CCastflow {
 public:
  CBuoyancy();
  ~CBuoyancy() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CBuoyancyPsu& Setup() { return static_cast<CBuoyancyPsu&>(*m_pSetup); }
};
