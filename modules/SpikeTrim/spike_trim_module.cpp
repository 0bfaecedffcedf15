#include "modules/SpikeTrim/spike_trim_module.h"

#include "engines/SpikeTrimCore/spike_trim.h"
#include "framework/pages/module_sheet_run.h"
#include "modules/SpikeTrim/spike_trim_data_page.h"
#include "modules/SpikeTrim/spike_trim_file_page.h"

CSpikeTrim::CSpikeTrim() { m_pSetup = new CSpikeTrimPsu; }

CSpikeTrim::~CSpikeTrim() {
  delete m_pSetup;
  m_pSetup = nullptr;
}

BOOL CSpikeTrim::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  CSpikeTrimFilePage file(this, autoStart, minimized, batch);
  CSpikeTrimDataPage data(&file);
  castflow::spiketrim_module::PagesBuilt::Notify(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithDataSetupWarning);
}

SModuleData* CSpikeTrim::CreateData() { return new SSpikeTrimData; }

void CSpikeTrim::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SSpikeTrimData*>(data);
  const CSpikeTrimPsu& setup = Setup();
  record->StdDevPassOne = setup.StdDevPassOne;
  record->StdDevPassTwo = setup.StdDevPassTwo;
  record->ScansPerBlock = setup.ScansPerBlock;
  record->MinDelta = setup.MinDelta;
  record->ExcludeMarkedBad = setup.ExcludeMarkedBad;
  Assign(record->CalcArray, setup.CalcArray);
  record->SelectArray = setup.SelectArray;
}

int CSpikeTrim::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoSpikeTrim(static_cast<SSpikeTrimData*>(data));
}
