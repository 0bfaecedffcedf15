// The sensor alignment module object: served under the module's class id as "CLagShift",
// it owns the module's setup record, shows the module's sheet, and hands each input file
// to the sensor alignment engine.
#pragma once

#include "engines/LagShiftCore/lag_shift.h"
#include "framework/pages/module_shell.h"
#include "modules/LagShift/lag_shift_data_page.h"
#include "modules/LagShift/lag_shift_file_page.h"
#include "modules/LagShift/lag_shift_psu.h"

class CLagShift : public castflow::ModuleShell<CLagShift_Psu, SLagShift_Data, CLagShiftFilePage, CLagShiftDataPage> {
 public:
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
