#include "modules/LayerMean/layer_mean_module.h"

void CLayerMean::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SLayerMeanData*>(data);
  const CLayerMeanPsu& setup = Setup();
  record->BinType = setup.BinType;
  record->BinSize = setup.BinSize;
  record->IncludeNumberScans = setup.IncludeNumberScans;
  record->ExcludeMarkedBad = setup.ExcludeMarkedBad;
  record->ScansToSkip = setup.ScansToSkip;
  record->CastToProcess = setup.CastToProcess;
  record->IncludeSurfaceBin = setup.IncludeSurfaceBin;
  record->SurfaceBinMinVal = setup.SurfaceBinMinVal;
  record->SurfaceBinMaxVal = setup.SurfaceBinMaxVal;
  record->SurfaceBinVal = setup.SurfaceBinVal;
}

int CLayerMean::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoLayerMean(static_cast<SLayerMeanData*>(data));
}
