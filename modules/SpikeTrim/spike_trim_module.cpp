#include "modules/SpikeTrim/spike_trim_module.h"

void CSpikeTrim::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SSpikeTrimData*>(data);
  const CSpikeTrimPsu& setup = Setup();
  record->StdDevPassOne = setup.StdDevPassOne;
  record->StdDevPassTwo = setup.StdDevPassTwo;
  record->ScansPerBlock = setup.ScansPerBlock;
  record->MinDelta = setup.MinDelta;
  record->ExcludeMarkedBad = setup.ExcludeMarkedBad;
  Assign(record->CalcArray, setup.CalcArray);
  record->SelectArray = setup.SelectArray;
}

int CSpikeTrim::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoSpikeTrim(static_cast<SSpikeTrimData*>(data));
}
