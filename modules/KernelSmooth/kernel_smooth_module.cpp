#include "modules/KernelSmooth/kernel_smooth_module.h"

#include "engines/KernelSmoothCore/kernel_smooth.h"
#include "framework/pages/module_sheet_run.h"
#include "modules/KernelSmooth/kernel_smooth_data_page.h"
#include "modules/KernelSmooth/kernel_smooth_file_page.h"

CKernelSmooth::CKernelSmooth() { m_pSetup = new CKernelSmoothPsu; }

CKernelSmooth::~CKernelSmooth() {
  delete m_pSetup;
  m_pSetup = nullptr;
}

BOOL CKernelSmooth::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  CKernelSmoothFilePage file(this, autoStart, minimized, batch);
  CKernelSmoothDataPage data(&file);
  castflow::kernelsmooth_module::PagesBuilt::Notify(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithDataSetupWarning);
}

SModuleData* CKernelSmooth::CreateData() { return new SKernelSmoothData; }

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
