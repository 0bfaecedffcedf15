#include "modules/KernelSmooth/kernel_smooth_module.h"

void CKernelSmooth::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SKernelSmoothData*>(data);
  const CKernelSmoothPsu& setup = Setup();
  record->ExcludeMarkedBad = setup.ExcludeMarkedBad;
  Assign(record->CalcArray, setup.CalcArray);
  record->FilterParams = setup.FilterParams;
}

int CKernelSmooth::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoKernelSmooth(static_cast<SKernelSmoothData*>(data));
}
