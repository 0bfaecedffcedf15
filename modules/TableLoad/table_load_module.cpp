/*
 * Copies the column names into the engine's record, then runs the engine on one input file per
 * call.
 */
#include "modules/TableLoad/table_load_module.h"

void CTableLoad::FillData(SModuleData* data) {
  Assign(FillSettings<STableLoadSettings>(data)->CalcArray, Setup().CalcArray);
}

int CTableLoad::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoTableLoad(static_cast<STableLoadData*>(data));
}
