#include "modules/Buoyancy/buoyancy_module.h"

void CBuoyancy::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SBuoyancyData*>(data);
  const CBuoyancyPsu& setup = Setup();
  record->BuoyancyVariable = setup.BuoyancyVariable;
  record->Latitude = setup.Latitude;
  record->Gravity = setup.Gravity;
  record->WindowSize = setup.WindowSize;
  record->StabilityE_1 = setup.StabilityE_1;
  record->StabilityE_2 = setup.StabilityE_2;
  record->BuoyancyFreq1 = setup.BuoyancyFreq1;
  record->BuoyancyFreq2 = setup.BuoyancyFreq2;
}

int CBuoyancy::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoBuoyancy(static_cast<SBuoyancyData*>(data));
}
