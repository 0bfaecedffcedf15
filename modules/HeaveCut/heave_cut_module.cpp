#include "modules/HeaveCut/heave_cut_module.h"

void CHeaveCut::FillData(SModuleData* data) {
  FillSettings<SHeaveCutSettings>(data);
}

int CHeaveCut::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoHeaveCut(static_cast<SHeaveCutData*>(data));
}
