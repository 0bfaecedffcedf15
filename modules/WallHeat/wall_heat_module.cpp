#include "modules/WallHeat/wall_heat_module.h"

void CWallHeat::FillData(SModuleData* data) {
  FillSettings<SWallHeatSettings>(data);
}

int CWallHeat::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoWallHeat(static_cast<SWallHeat_Data*>(data));
}
