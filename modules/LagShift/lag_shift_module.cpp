/*
 * Copies the variables and their advances into the engine's data record, then runs the engine for
 * each file whose paths could be taken.
 */
#include "modules/LagShift/lag_shift_module.h"

void CLagShift::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SLagShift_Data*>(data);
  Assign(record->CalcArray, Setup().CalcArray);
  record->AdvanceValues = Setup().AdvanceValues;
}

int CLagShift::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoLagShift(static_cast<SLagShift_Data*>(data));
}
