/*
 * Fills the engine's data from the stored settings and runs the bin averaging on one file at a
 * time.
 */
#include "modules/LayerMean/layer_mean_module.h"

void CLayerMean::FillData(SModuleData* data) {
  FillSettings<SLayerMeanSettings>(data);
}

int CLayerMean::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoLayerMean(static_cast<SLayerMeanData*>(data));
}
