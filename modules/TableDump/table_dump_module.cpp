#include "modules/TableDump/table_dump_module.h"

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
