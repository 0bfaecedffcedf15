// The window smoothing module object: served under the module's class id as
// "CKernelSmooth", it owns the module's setup record, shows the module's sheet, and hands
// each input file to the window smoothing engine.
#pragma once

#include "framework/core/module_object.h"
#include "modules/KernelSmooth/kernel_smooth_psu.h"

class CKernelSmooth : public CCastflow {
 public:
  CKernelSmooth();
  ~CKernelSmooth() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CKernelSmoothPsu& Setup() { return static_cast<CKernelSmoothPsu&>(*m_pSetup); }
};
