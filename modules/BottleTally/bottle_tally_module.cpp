/*
 * Connects the bottle summary to the module run: it accepts .ros input, copies the setup into the
 * data record, and processes one file at a time into a .btl output.
 */
#include "modules/BottleTally/bottle_tally_module.h"

BOOL CBottleTally::CheckInputFile(const char* name) { return CheckInputExtension(name, "ros"); }

void CBottleTally::FillData(SModuleData* data) {
  SBottleTallyData* record = FillSettings<SBottleTallySettings>(data);
  const CBottleTallyPsu& setup = Setup();
  Assign(record->AverageCalcArray, setup.AverageCalcArray);
  // One flag for each averaged variable, whatever the length of the setup's own flag array.
  record->SelectArray.assign(static_cast<std::size_t>(setup.AverageCalcArray.GetSize()), 0);
  for (int i = 0; i < setup.AverageCalcArray.GetSize(); ++i)
    record->SelectArray[static_cast<std::size_t>(i)] = setup.IsSelected(i) ? 1 : 0;
  Assign(record->DeriveCalcArray, setup.DeriveCalcArray);
}

int CBottleTally::ProcessFile(SModuleData* data, int index) {
  data->OutputPath = m_pSetup->GetOutputFilePath(index, "btl");
  if (!ConfirmOverwrite(data->OutputPath)) return 1;  // skipped (or the run was cancelled)
  data->InputPath = m_pSetup->GetInputFilePath(index);
  // The cast requires data to be the SBottleTallyData record that FillData filled.
  return DoBottleTally(static_cast<SBottleTallyData*>(data));
}
