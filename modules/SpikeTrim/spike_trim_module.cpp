/*
 * Copies the setup's settings, variables and select flags into the engine's data record, and runs
 * the engine on a file once its paths are taken.
 */
#include "modules/SpikeTrim/spike_trim_module.h"

void CSpikeTrim::FillData(SModuleData* data) {
  SSpikeTrimData* record = FillSettings<SSpikeTrimSettings>(data);
  const CSpikeTrimPsu& setup = Setup();
  Assign(record->CalcArray, setup.CalcArray);
  record->SelectArray = setup.SelectArray;
}

int CSpikeTrim::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoSpikeTrim(static_cast<SSpikeTrimData*>(data));
}
