#include "modules/LayerMean/layer_mean_module.h"

#include "engines/LayerMeanCore/layer_mean.h"
#include "framework/pages/module_sheet_run.h"
#include "modules/LayerMean/layer_mean_data_page.h"
#include "modules/LayerMean/layer_mean_file_page.h"

CLayerMean::CLayerMean() { m_pSetup = new CLayerMeanPsu; }

CLayerMean::~CLayerMean() {
  delete m_pSetup;
  m_pSetup = nullptr;
}

BOOL CLayerMean::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  CLayerMeanFilePage file(this, autoStart, minimized, batch);
  CLayerMeanDataPage data(&file);
  castflow::layermean_module::PagesBuilt::Notify(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithoutDataSetupWarning);
}

SModuleData* CLayerMean::CreateData() { return new SLayerMeanData; }

void CLayerMean::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SLayerMeanData*>(data);
  const CLayerMeanPsu& setup = Setup();
  record->BinType = setup.BinType;
  record->BinSize = setup.BinSize;
  record->IncludeNumberScans = setup.IncludeNumberScans;
  record->ExcludeMarkedBad = setup.ExcludeMarkedBad;
  record->ScansToSkip = setup.ScansToSkip;
  record->CastToProcess = setup.CastToProcess;
  record->IncludeSurfaceBin = setup.IncludeSurfaceBin;
  record->SurfaceBinMinVal = setup.SurfaceBinMinVal;
  record->SurfaceBinMaxVal = setup.SurfaceBinMaxVal;
  record->SurfaceBinVal = setup.SurfaceBinVal;
}

int CLayerMean::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoLayerMean(static_cast<SLayerMeanData*>(data));
}
