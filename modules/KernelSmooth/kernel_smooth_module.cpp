/*
 * Copies the setup's options, variables and filters into the engine's data record and runs the
 * engine for each file whose paths could be taken.
 */
#include "modules/KernelSmooth/kernel_smooth_module.h"

void CKernelSmooth::FillData(SModuleData* data) {
  SKernelSmoothData* record = FillSettings<SKernelSmoothSettings>(data);
  const CKernelSmoothPsu& setup = Setup();
  Assign(record->CalcArray, setup.CalcArray);
  record->FilterParams = setup.FilterParams;
}

int CKernelSmooth::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoKernelSmooth(static_cast<SKernelSmoothData*>(data));
}
