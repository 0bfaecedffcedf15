#include "modules/HeaveCut/heave_cut_module.h"

void CHeaveCut::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SHeaveCutData*>(data);
  const CHeaveCutPsu& s = Setup();
  record->MinVelocityType = s.MinVelocityType;
  record->MinCTD_Velocity = s.MinCTD_Velocity;
  record->TimeWindowSize = s.TimeWindowSize;
  record->PercentMeanSpeed = s.PercentMeanSpeed;
  record->SurfaceSoakDepth = s.SurfaceSoakDepth;
  record->SurfaceSoakDepthMin = s.SurfaceSoakDepthMin;
  record->SurfaceSoakDepthMax = s.SurfaceSoakDepthMax;
  record->RemoveSurfaceSoak = s.RemoveSurfaceSoak;
  record->UseDeckPressure = s.UseDeckPressure;
  record->ExcludeMarkedBad = s.ExcludeMarkedBad;
}

int CHeaveCut::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoHeaveCut(static_cast<SHeaveCutData*>(data));
}
