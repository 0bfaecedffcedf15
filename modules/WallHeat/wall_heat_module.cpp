#include "modules/WallHeat/wall_heat_module.h"

void CWallHeat::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SWallHeat_Data*>(data);
  const CWallHeat_Psu& setup = Setup();
  for (int i = 0; i < 2; ++i) {
    record->Correct[i] = setup.Correct[i];
    record->TempSensor[i] = setup.TempSensor[i];
    record->Alpha[i] = setup.Alpha[i];
    record->Tau[i] = setup.Tau[i];
  }
}

int CWallHeat::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoWallHeat(static_cast<SWallHeat_Data*>(data));
}
