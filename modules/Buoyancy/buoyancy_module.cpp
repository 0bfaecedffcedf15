#include "modules/Buoyancy/buoyancy_module.h"

void CBuoyancy::FillData(SModuleData* data) {
  FillSettings<SBuoyancySettings>(data);
}

int CBuoyancy::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoBuoyancy(static_cast<SBuoyancyData*>(data));
}
