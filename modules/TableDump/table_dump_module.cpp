#include "modules/TableDump/table_dump_module.h"

#include "engines/TableDumpCore/table_dump.h"
#include "framework/pages/module_sheet_run.h"
#include "modules/TableDump/table_dump_data_page.h"
#include "modules/TableDump/table_dump_file_page.h"

CTableDump::CTableDump() { m_pSetup = new CTableDumpPsu; }

CTableDump::~CTableDump() {
  delete m_pSetup;
  m_pSetup = nullptr;
}

BOOL CTableDump::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  CTableDumpFilePage file(this, autoStart, minimized, batch);
  CTableDumpDataPage data(&file);
  castflow::tabledump_module::PagesBuilt::Notify(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithDataSetupWarning);
}

SModuleData* CTableDump::CreateData() { return new STableDumpData; }

void CTableDump::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<STableDumpData*>(data);
  const CTableDumpPsu& setup = Setup();
  record->HeaderFile = setup.HeaderFile;
  record->DataFile = setup.DataFile;
  record->ExcludedMarkedBad = setup.ExcludedMarkedBad;
  record->LinesPerPage = setup.LinesPerPage;
  record->LabelColumns = setup.LabelColumns;
  record->ColumnSeparator = setup.ColumnSeparator;
  record->JulianDaysConvFmt = setup.JulianDaysConvFmt;
  record->AddFirstColumn = setup.AddFirstColumn;
  record->ConvertTime = setup.ConvertTime;
  record->FirstColumnName = setup.FirstColumnName;
  record->FirstColumnValue = setup.FirstColumnValue;
  record->ReplaceBadFlag = setup.ReplaceBadFlag;
  record->BadFlagValue = setup.BadFlagValue;
  Assign(record->CalcArray, setup.CalcArray);
  record->SelectArray = setup.SelectArray;
  record->HdrPath.clear();
  record->AscPath.clear();
}

int CTableDump::ProcessFile(SModuleData* data, int index) {
  auto* record = static_cast<STableDumpData*>(data);
  // One stem for both files: the output directory, the output file or input name without
  // its extension, and the name append.
  record->OutputPath = m_pSetup->GetOutputStem(index);
  record->HdrPath.clear();
  record->AscPath.clear();
  // A declined overwrite of either file skips the whole input file; "No" in the overwrite
  // question picks another name.
  if (record->HeaderFile) {
    std::string path = record->OutputPath + ".hdr";
    if (!ConfirmOverwrite(path)) return 1;
    record->HdrPath = path;
  }
  if (record->DataFile) {
    std::string path = record->OutputPath + ".asc";
    if (!ConfirmOverwrite(path)) return 1;
    record->AscPath = path;
  }
  record->InputPath = m_pSetup->GetInputFilePath(index);
  return DoTableDump(record);
}
