#include "modules/Buoyancy/buoyancy_module.h"

#include "engines/StabilityCore/buoyancy.h"
#include "framework/pages/module_sheet_run.h"
#include "modules/Buoyancy/buoyancy_data_page.h"
#include "modules/Buoyancy/buoyancy_file_page.h"

CBuoyancy::CBuoyancy() { m_pSetup = new CBuoyancyPsu; }

CBuoyancy::~CBuoyancy() {
  delete m_pSetup;
  m_pSetup = nullptr;
}

BOOL CBuoyancy::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  CBuoyancyFilePage file(this, autoStart, minimized, batch);
  CBuoyancyDataPage data(&file);
  castflow::buoyancy_module::PagesBuilt::Notify(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithoutDataSetupWarning);
}

SModuleData* CBuoyancy::CreateData() { return new SBuoyancyData; }

void CBuoyancy::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SBuoyancyData*>(data);
  const CBuoyancyPsu& setup = Setup();
  record->BuoyancyVariable = setup.BuoyancyVariable;
  record->Latitude = setup.Latitude;
  record->Gravity = setup.Gravity;
  record->WindowSize = setup.WindowSize;
  record->StabilityE_1 = setup.StabilityE_1;
  record->StabilityE_2 = setup.StabilityE_2;
  record->BuoyancyFreq1 = setup.BuoyancyFreq1;
  record->BuoyancyFreq2 = setup.BuoyancyFreq2;
}

int CBuoyancy::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoBuoyancy(static_cast<SBuoyancyData*>(data));
}
