// The window smoothing module object: served under the module's class id as
// "CKernelSmooth", it owns the module's setup record, shows the module's sheet, and hands
// each input file to the window smoothing engine.
#pragma once

#include "engines/KernelSmoothCore/kernel_smooth.h"
#include "framework/pages/module_shell.h"
#include "modules/KernelSmooth/kernel_smooth_data_page.h"
#include "modules/KernelSmooth/kernel_smooth_file_page.h"
#include "modules/KernelSmooth/kernel_smooth_psu.h"

class CKernelSmooth
    : public castflow::ModuleShell<CKernelSmoothPsu, SKernelSmoothData, CKernelSmoothFilePage, CKernelSmoothDataPage> {
 public:
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
