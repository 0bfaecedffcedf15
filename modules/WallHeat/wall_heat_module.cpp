#include "modules/WallHeat/wall_heat_module.h"

#include "engines/WallHeatCore/wall_heat.h"
#include "framework/pages/module_sheet_run.h"
#include "modules/WallHeat/wall_heat_data_page.h"
#include "modules/WallHeat/wall_heat_file_page.h"

CWallHeat::CWallHeat() { m_pSetup = new CWallHeat_Psu; }

CWallHeat::~CWallHeat() {
  delete m_pSetup;
  m_pSetup = nullptr;
}

BOOL CWallHeat::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  CWallHeatFilePage file(this, autoStart, minimized, batch);
  CWallHeatDataPage data(&file);
  castflow::wallheat_module::PagesBuilt::Notify(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithoutDataSetupWarning);
}

SModuleData* CWallHeat::CreateData() { return new SWallHeat_Data; }

void CWallHeat::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SWallHeat_Data*>(data);
  const CWallHeat_Psu& setup = Setup();
  for (int i = 0; i < 2; ++i) {
    record->Correct[i] = setup.Correct[i];
    record->TempSensor[i] = setup.TempSensor[i];
    record->Alpha[i] = setup.Alpha[i];
    record->Tau[i] = setup.Tau[i];
  }
}

int CWallHeat::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoWallHeat(static_cast<SWallHeat_Data*>(data));
}
