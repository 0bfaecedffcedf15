/*
 * Copies the chosen variables into the run's data, then derives each file unless TakeFilePaths
 * turns it down.
 */
#include "modules/Derive/derive_module.h"

void CDerive::FillData(SModuleData* data) {
  FillBaseData(data);
  Assign(static_cast<SDeriveData*>(data)->CalcArray, Setup().CalcArray);
}

int CDerive::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoDerive(static_cast<SDeriveData*>(data));
}
