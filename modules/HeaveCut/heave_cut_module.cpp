#include "modules/HeaveCut/heave_cut_module.h"

#include "engines/HeaveCutCore/heave_cut.h"
#include "framework/pages/module_sheet_run.h"
#include "modules/HeaveCut/heave_cut_data_page.h"
#include "modules/HeaveCut/heave_cut_file_page.h"

CHeaveCut::CHeaveCut() { m_pSetup = new CHeaveCutPsu; }

CHeaveCut::~CHeaveCut() {
  delete m_pSetup;
  m_pSetup = nullptr;
}

BOOL CHeaveCut::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  CHeaveCutFilePage file(this, autoStart, minimized, batch);
  CHeaveCutDataPage data(&file);
  castflow::heavecut_module::PagesBuilt::Notify(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithoutDataSetupWarning);
}

SModuleData* CHeaveCut::CreateData() { return new SHeaveCutData; }

void CHeaveCut::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SHeaveCutData*>(data);
  const CHeaveCutPsu& s = Setup();
  record->MinVelocityType = s.MinVelocityType;
  record->MinCTD_Velocity = s.MinCTD_Velocity;
  record->TimeWindowSize = s.TimeWindowSize;
  record->PercentMeanSpeed = s.PercentMeanSpeed;
  record->SurfaceSoakDepth = s.SurfaceSoakDepth;
  record->SurfaceSoakDepthMin = s.SurfaceSoakDepthMin;
  record->SurfaceSoakDepthMax = s.SurfaceSoakDepthMax;
  record->RemoveSurfaceSoak = s.RemoveSurfaceSoak;
  record->UseDeckPressure = s.UseDeckPressure;
  record->ExcludeMarkedBad = s.ExcludeMarkedBad;
}

int CHeaveCut::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoHeaveCut(static_cast<SHeaveCutData*>(data));
}
