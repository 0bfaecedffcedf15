#include "modules/LagShift/lag_shift_module.h"

#include "engines/LagShiftCore/lag_shift.h"
#include "framework/pages/module_sheet_run.h"
#include "modules/LagShift/lag_shift_data_page.h"
#include "modules/LagShift/lag_shift_file_page.h"

CLagShift::CLagShift() { m_pSetup = new CLagShift_Psu; }

CLagShift::~CLagShift() {
  delete m_pSetup;
  m_pSetup = nullptr;
}

BOOL CLagShift::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  CLagShiftFilePage file(this, autoStart, minimized, batch);
  CLagShiftDataPage data(&file);
  castflow::lagshift_module::PagesBuilt::Notify(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithDataSetupWarning);
}

SModuleData* CLagShift::CreateData() { return new SLagShift_Data; }

void CLagShift::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SLagShift_Data*>(data);
  Assign(record->CalcArray, Setup().CalcArray);
  record->AdvanceValues = Setup().AdvanceValues;
}

int CLagShift::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoLagShift(static_cast<SLagShift_Data*>(data));
}
