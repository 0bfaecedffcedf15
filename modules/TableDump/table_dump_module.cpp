#include "modules/TableDump/table_dump_module.h"

void CTableDump::FillData(SModuleData* data) {
  STableDumpData* record = FillSettings<STableDumpSettings>(data);
  const CTableDumpPsu& setup = Setup();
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
