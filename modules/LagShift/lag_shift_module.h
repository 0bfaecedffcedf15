// The sensor alignment module object: served under the module's class id as "CLagShift",
// it owns the module's setup record, shows the module's sheet, and hands each input file
// to the sensor alignment engine.
#pragma once

#include "framework/core/module_object.h"
#include "modules/LagShift/lag_shift_psu.h"

class CLagShift : public CCastflow {
 public:
  CLagShift();
  ~CLagShift() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CLagShift_Psu& Setup() { return static_cast<CLagShift_Psu&>(*m_pSetup); }
};
