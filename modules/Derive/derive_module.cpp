#include "modules/Derive/derive_module.h"

#include "engines/ExtraVarsCore/derive.h"
#include "framework/pages/module_sheet_run.h"
#include "modules/Derive/derive_data_page.h"
#include "modules/Derive/derive_file_page.h"

CDerive::CDerive() { m_pSetup = new CDerivePsu; }

CDerive::~CDerive() {
  delete m_pSetup;
  m_pSetup = nullptr;
}

BOOL CDerive::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  CDeriveFilePage file(this, autoStart, minimized, batch);
  CDeriveDataPage data(&file);
  castflow::derive_module::PagesBuilt::Notify(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithDataSetupWarning);
}

SModuleData* CDerive::CreateData() { return new SDeriveData; }

void CDerive::FillData(SModuleData* data) {
  FillBaseData(data);
  Assign(static_cast<SDeriveData*>(data)->CalcArray, Setup().CalcArray);
}

int CDerive::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;  // skipped (or the run was cancelled)
  return DoDerive(static_cast<SDeriveData*>(data));
}
