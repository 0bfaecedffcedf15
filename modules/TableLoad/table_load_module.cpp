#include "modules/TableLoad/table_load_module.h"

#include "engines/TableLoadCore/table_load.h"
#include "framework/pages/module_sheet_run.h"
#include "modules/TableLoad/table_load_data_page.h"
#include "modules/TableLoad/table_load_file_page.h"

CTableLoad::CTableLoad() { m_pSetup = new CTableLoadPsu; }

CTableLoad::~CTableLoad() {
  delete m_pSetup;
  m_pSetup = nullptr;
}

BOOL CTableLoad::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  CTableLoadFilePage file(this, autoStart, minimized, batch);
  CTableLoadDataPage data(&file);
  castflow::tableload_module::PagesBuilt::Notify(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithDataSetupWarning, false);
}

SModuleData* CTableLoad::CreateData() { return new STableLoadData; }

void CTableLoad::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<STableLoadData*>(data);
  record->ScanIntervalVariable = Setup().ScanIntervalVariable;
  record->ScanIntervalValue = Setup().ScanIntervalValue;
  Assign(record->CalcArray, Setup().CalcArray);
}

int CTableLoad::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoTableLoad(static_cast<STableLoadData*>(data));
}
